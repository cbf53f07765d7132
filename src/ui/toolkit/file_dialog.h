// The open and save dialogs: the desktop's file chooser, run modally over a
// form, with filters, a proposed file name and a default extension.
#pragma once

#include <string>
#include <string_view>

#include "component.h"

namespace corvane::ui {

class Form;

// A file dialog as a form declares it, its title and filter marked with N_()
// and shown translated; a handler may change any setting before it runs the
// dialog, giving texts already translated.
struct FileDialogDef {
    const char* name = "";
    const char* title = "";
    const char* initialDir = ".";  // the folder shown first; "." is the working directory
    const char* defaultExt = "";   // such as ".bin"
    // Alternating descriptions and patterns: "BIN files|*.bin|All files|*.*".
    // Several patterns of one entry are separated by ";".
    const char* filter = "";
    bool overwritePrompt = false;  // a save dialog asks before replacing a file
};

class FileDialog : public Component {
public:
    std::string Title;
    std::string InitialDir;
    // Added to a chosen name that has no extension of its own; the save
    // dialog's question about replacing a file is asked about the final name.
    std::string DefaultExt;
    std::string Filter;
    bool OverwritePrompt;
    // Before Execute, the name proposed in InitialDir; after Execute chose a
    // file, its full path. In the file system's encoding, which need not be
    // UTF-8: use it as it is to open the file, and DisplayFileName to show it.
    std::string FileName;

    // Runs the dialog modally; true when the user chose a file.
    bool Execute();

protected:
    FileDialog(const FileDialogDef& def, Form& owner, bool save);

private:
    Form& owner_;
    bool save_;
};

class OpenDialog : public FileDialog {
public:
    OpenDialog(const FileDialogDef& def, Form& owner) : FileDialog(def, owner, false) {}
};

class SaveDialog : public FileDialog {
public:
    SaveDialog(const FileDialogDef& def, Form& owner) : FileDialog(def, owner, true) {}
};

// A file name in the file system's encoding as valid UTF-8, for a dialog's
// name box: bytes that cannot be converted show as U+FFFD.
std::string EditableFileName(std::string_view fileName);

// The same for titles and messages, with its control characters escaped
// (ShownName).
std::string DisplayFileName(std::string_view fileName);

}  // namespace corvane::ui
