// Where this build folder holds what the tests run. Only build_tree.cpp
// knows the folder: the rest of a test program compiles the same in every
// build folder, and the builds that share a compiler cache compile it once.
#pragma once

namespace corvane::test::build_tree {

extern const char* const Program;      // the built program
extern const char* const Catalogues;   // the program's compiled catalogues
extern const char* const TestLocales;  // the locales compiled for the tests

}  // namespace corvane::test::build_tree
