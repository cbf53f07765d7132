// The modal message box: an error, what it was about, and one OK button.
#pragma once

#include <string_view>

namespace corvane::ui {

class Form;

// Shows `text` over `owner`, with `detail` (what and why) below it, until
// the user presses OK. The box is an error message, titled with the
// program's name.
void ShowMessage(Form& owner, std::string_view text, std::string_view detail = {});

// The box for a file that a command could not read or write: `text`, and
// below it the file's name as the desktop shows it and the reason, as the
// shell says them.
void ShowFileError(Form& owner, std::string_view text, std::string_view fileName,
                   std::string_view reason);

// The same box for something the user should know that is no error.
void ShowNote(Form& owner, std::string_view text);
// The note with a second button beside OK, captioned `action` ("&" before
// its access key): true when the user pressed it.
bool ShowNote(Form& owner, std::string_view text, std::string_view action);

}  // namespace corvane::ui
