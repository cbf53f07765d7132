// The version of the program that a module belongs to, which the program
// checks before it uses anything of the module (program_files.h): a module
// of another build may take other arguments.
extern "C" [[gnu::visibility("default")]] const char corvane_module_version[] = CORVANE_VERSION;
