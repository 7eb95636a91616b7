// SDL keeps a little per-thread state (its error buffer) that it never frees on the main thread,
// even after SDL_Quit, and the desktop session bus library SDL uses in a window keeps its own
// caches. LeakSanitizer builds would report them at every exit; they are not ours and do not
// grow, so they are left out of the report. Our own allocations are still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n"
           "leak:libdbus-1.so\n";
}
