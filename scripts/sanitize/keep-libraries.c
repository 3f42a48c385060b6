/* Preloaded into `make sanitize` runs only: dlclose keeps every library
 * mapped, so that LeakSanitizer can still name the system library (SDL's
 * X11 and EGL loaders, Mesa's drivers) behind an allocation it kept until
 * exit, and lsan-suppressions.txt can suppress it by that name. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
