// SDL keeps a little per-thread state (its error buffer) that it never frees on the main thread,
// even after SDL_Quit. LeakSanitizer builds would report it at every exit; it is not ours and does
// not grow, so it is left out of the report. Our own allocations are still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
