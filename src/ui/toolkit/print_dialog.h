// The desktop's print dialog for a document of one page that the caller
// draws with Cairo. The printer, paper and file chosen are kept for the next
// run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "component.h"

typedef struct _cairo cairo_t;

namespace corvane::ui {

class Form;

class PrintDialog : public Component {
public:
    PrintDialog(const char* name, Form& owner);
    ~PrintDialog() override;

    // The document's name in the printer's queue.
    std::string JobName;
    // The name proposed when printing to a file (such as "call.pdf"), in
    // the folder of the last file printed to, or else the working directory.
    std::string FileName;
    // Draws the page into its printable area, from (0, 0) to (width,
    // height), in points.
    std::function<void(cairo_t* cr, double width, double height)> OnDrawPage;

    enum class Result { Printed, Cancelled, Failed };
    // Runs the dialog modally and prints when the user asks it to.
    Result Execute();

    struct Kept;

private:
    Form& owner_;
    std::unique_ptr<Kept> kept_;  // made by the first run, not at start-up
};

}  // namespace corvane::ui
