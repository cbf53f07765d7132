// The modal message box: a message and one OK button.
#pragma once

#include <string_view>

namespace corvane::ui {

class Form;

// Shows `text` over `owner` until the user presses OK. The box is titled with
// the program's name, the name of its executable.
void ShowMessage(Form& owner, std::string_view text);

}  // namespace corvane::ui
