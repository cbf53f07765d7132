/*
 * Defines the paths from build macros; the header's extern gives them external linkage.
 */
#include "build_tree.h"

namespace corvane::test::build_tree {

const char* const Program = CORVANE_PROGRAM;
const char* const Catalogues = CORVANE_BUILD_LOCALEDIR;
const char* const TestLocales = CORVANE_TEST_LOCALES;

}  // namespace corvane::test::build_tree
