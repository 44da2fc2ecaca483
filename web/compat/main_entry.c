// The browser build's entry point. Debian's emscripten (3.1.6) starts a program through a
// function named "main", while clang 16 names a `main(int, char**)` "__main_argc_argv" on
// WebAssembly; this "main" hands over to the game's.
int __main_argc_argv(int argc, char** argv);

int hs_web_entry(int argc, char** argv) __asm__("main");
int hs_web_entry(int argc, char** argv) { return __main_argc_argv(argc, argv); }
