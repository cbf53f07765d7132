// The desktop's clipboard, the one that Ctrl+C and Ctrl+V use, as text.
#pragma once

#include <string>
#include <string_view>

namespace corvane::ui {

// The clipboard's text (UTF-8); empty when it holds none.
std::string ClipboardText();

// Puts `text` on the clipboard for other programs to paste.
void SetClipboardText(std::string_view text);

}  // namespace corvane::ui
