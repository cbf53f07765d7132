// A window of text: a read-only memo over a Dismiss button, which, as
// Escape does, hides the window for its next use. The manual and the checks'
// window are each one.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/memo.h"
#include "translation.h"

namespace corvane {

class TTextWindow : public ui::Form {
public:
    ui::Memo& Memo1;
    ui::Button& Button1;

    // Dismiss, or Escape: hides the window, which stays for its next use.
    void Button1Click();

protected:
    // Created hidden, from a layout of TextWindowLayout's.
    explicit TTextWindow(const ui::FormDef& layout);

    // Replaces the text by `lines`, one a line, and puts the reading at the
    // top.
    void SetLines(const std::vector<std::string>& lines);
};

// A text window's two controls, `width` wide at the design resolution: the
// memo, `memoHeight` high, that a screen reader calls `memoName` (null: by
// its text), over the Dismiss button.
constexpr std::array<ui::ControlDef, 2> TextWindowControls(int width, int memoHeight,
                                                           const char* memoName) {
    return {{{.kind = ui::ControlKind::Memo,
              .name = "Memo1",
              .align = ui::Align::alTop,
              .bounds = {0, 0, width, memoHeight},
              .accessibleName = memoName,
              .readOnly = true,
              .tabOrder = 0},
             {.kind = ui::ControlKind::Button,
              .name = "Button1",
              .align = ui::Align::alBottom,
              .bounds = {0, memoHeight + 7, width, 50},
              .caption = N_("Dismiss"),
              .cancel = true,
              .tabOrder = 1,
              .onClick = ui::On<&TTextWindow::Button1Click>}}};
}

// A text window's layout, named `name` and titled `caption`, with the
// controls above (`controls`, as wide as the window).
constexpr ui::FormDef TextWindowLayout(const char* name, const char* caption,
                                       std::span<const ui::ControlDef, 2> controls) {
    return {.name = name,
            .caption = caption,
            .clientWidth = controls[1].bounds.Width,
            .clientHeight = controls[1].bounds.Top + controls[1].bounds.Height,
            .font = {"Sans", 21, false},
            .controls = controls};
}

}  // namespace corvane
