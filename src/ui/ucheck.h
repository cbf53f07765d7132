// The checks' window: what the checks of telex practice find in the
// answerback, as it stood when File, Check answerback... was chosen.
#pragma once

#include <vector>

#include "answerback_checks.h"
#include "utext.h"

namespace corvane {

class TFCHECK : public TTextWindow {
public:
    // Created hidden; ShowFindings() brings it up.
    TFCHECK();

    // Shows the findings, one a line, or that there is none, and brings
    // the window to the front.
    void ShowFindings(const std::vector<Finding>& findings);
};

}  // namespace corvane
