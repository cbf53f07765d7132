/*
 * Turns a list of findings into the lines of a text window, one for each finding in the order
 * given, and then shows it.
 */
#include "ucheck.h"

#include "translation.h"
#include "utf8.h"

namespace corvane {

namespace {

// Sizes in pixels at 192 dpi.
constexpr auto FCHECKControls = TextWindowControls(978, 300, N_("Findings"));
constexpr ui::FormDef FCHECKLayout =
    TextWindowLayout("FCHECK", N_("Checks of telex practice"), FCHECKControls);

}  // namespace

TFCHECK::TFCHECK() : TTextWindow(FCHECKLayout) {}

void TFCHECK::ShowFindings(const std::vector<Finding>& findings) {
    std::vector<std::string> lines;
    for (const Finding& finding : findings) lines.push_back(WithCapital(finding.Text));
    // With no findings the loop adds nothing, so this line keeps the window from coming up blank.
    if (findings.empty()) lines.push_back(_("The checks find nothing."));
    SetLines(lines);
    Show();
}

}  // namespace corvane
