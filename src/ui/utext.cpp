/*
 * Binds a text window's memo and Dismiss button to the controls its layout names, and replaces the
 * text or hides the window.
 */
#include "utext.h"

namespace corvane {

TTextWindow::TTextWindow(const ui::FormDef& layout)
    : Form(layout), Memo1(Find<ui::Memo>("Memo1")), Button1(Find<ui::Button>("Button1")) {}

void TTextWindow::SetLines(const std::vector<std::string>& lines) {
    Memo1.Lines.Clear();
    for (const std::string& line : lines) Memo1.Lines.Add(line);
    Memo1.SetSelStart(0);
}

void TTextWindow::Button1Click() { Hide(); }

}  // namespace corvane
