// A memo: a multi-line text area with a vertical scroll bar when needed, and
// its text as a list of lines.
#pragma once

#include <string>
#include <string_view>

#include "control.h"
#include "layout.h"

typedef struct _GtkTextBuffer GtkTextBuffer;
typedef struct _GtkTextView GtkTextView;

namespace corvane::ui {

// The lines of a memo; every line is stored with a line end after it. The
// memo scrolls to show each line added.
class MemoLines {
public:
    void Add(std::string_view line);
    void Clear();

private:
    friend class Memo;
    explicit MemoLines(GtkTextView* view);

    GtkTextView* view_;
    GtkTextBuffer* buffer_;
};

class Memo : public Control {
public:
    explicit Memo(const ControlDef& def);

    MemoLines Lines;

    // Puts the text cursor before the character at `offset`, and the view
    // where it shows it.
    void SetSelStart(int offset);
    // Whether some text is selected.
    bool HasSelection() const;

private:
    friend GtkWidget* TextWidget(const Memo& memo);
    Memo(const ControlDef& def, GtkWidget* text);

    GtkWidget* text_;
};

}  // namespace corvane::ui
