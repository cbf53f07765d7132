// The exit statuses of the program's commands, one meaning each; --help
// lists them.
#pragma once

namespace corvane::cli {

// Exit statuses of the commands, one meaning each.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFileError = 1;
inline constexpr int ExitUsageError = 2;
inline constexpr int ExitChipDiffers = 3;  // --verify: the chip read is not the work's image
// --verify: it differs only where the teleprinter does not read or send, so
// the teleprinter sends the work's answerback.
inline constexpr int ExitSendsWork = 4;
// --plan: the chip read cannot take the work in any way; nothing is written.
inline constexpr int ExitNoPlan = 5;
// --check found something.
inline constexpr int ExitFindings = 6;
// --wru-id: the telex program's notation has no form for a symbol of the
// work; nothing is printed or written.
inline constexpr int ExitCannotSay = 7;

}  // namespace corvane::cli
