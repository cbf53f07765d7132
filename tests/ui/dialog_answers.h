// Answers the modal dialogs that a command opens, as a user would, from a
// timeout callback that runs inside the dialogs' own loops: one step per
// dialog, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace corvane::ui {
class Button;
class Form;
}  // namespace corvane::ui

namespace corvane::test {

struct Step {
    enum class Kind {
        Choose,
        Cancel,
        Replace,
        KeepOld,
        DismissMessage,
        PressButton,
        PrintToFile,
        CancelPrint
    };
    Kind kind;
    std::string folder;   // Choose: the folder to go to
    std::string name;     // Choose: the name typed (save dialog, UTF-8) or picked (open dialog);
                          // PressButton: the button's caption as shown;
                          // PrintToFile: the file's path, empty for the one proposed
    std::string filter;   // Choose: the filter to pick first; empty keeps the dialog's
    std::string paper{};  // PrintToFile: a paper name such as "na_letter"; empty keeps the dialog's
    bool landscape = false;
};

// In a file dialog: go to `folder`, let it load, give `name` and accept.
Step Choose(std::string folder, std::string name, std::string filter = "");
// Cancel the file dialog.
Step CancelDialog();
// The question whether to replace an existing file: yes, or no.
Step ReplaceFile();
Step KeepOldFile();
// Press OK in the program's message box.
Step DismissMessage();
// Click the message box's button whose caption shows as `caption` (its
// access key's underline left out).
Step PressButton(std::string caption);
// In the print dialog: pick the printer "Print to File", the paper (a PWG
// name such as "iso_a4") and orientation, the file (empty: the proposed one)
// as PDF, and print.
Step PrintToFile(std::string path = "", std::string paper = "", bool landscape = false);
// Cancel the print dialog.
Step CancelPrint();

// A filter of a file dialog: its name, and the files of the folder that the
// dialog opened in that it shows, sorted.
struct SeenFilter {
    std::string name;
    std::vector<std::string> shows;
    friend bool operator==(const SeenFilter&, const SeenFilter&) = default;
};

// A dialog as the test found it.
struct SeenDialog {
    std::string title;
    std::string folder;                // a file dialog: the folder it opened in
    std::string proposed;              // a save dialog: the name in its name box; the print
                                       // dialog: the path of the file proposed
    std::vector<SeenFilter> filters;   // a file dialog: the filters offered
    std::string text;                  // a message box or question: its text
    std::string detail;                // and the text under it (its secondary text)
    std::vector<std::string> buttons;  // a message box: its buttons' captions, left to right
                                       // (GTK 2 shows OK as its stock item, "gtk-ok")
};

class DialogAnswers {
public:
    explicit DialogAnswers(std::vector<Step> steps);
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    // Every step was taken and no other dialog showed up.
    bool Finished() const;
    // What went wrong otherwise (a dialog that never came, or one that was
    // not expected: the answers then cancel every dialog, so that no test
    // ever hangs).
    std::string Problem() const;
    const std::vector<SeenDialog>& Seen() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Handles every event that is waiting, then returns.
void HandlePendingEvents();

// Runs an entry of the form's main menu as the menu does, with its dialogs
// answered by `steps`; gives what the dialogs showed. A step not taken, or a
// dialog not expected, fails the test.
std::vector<SeenDialog> RunMenuEntry(const ui::Form& form, const char* item,
                                     std::vector<Step> steps = {});

// Clicks a button, with its dialogs answered by `steps`, as RunMenuEntry
// runs an entry.
std::vector<SeenDialog> ClickButton(const ui::Button& button, std::vector<Step> steps = {});

}  // namespace corvane::test
