// The leak checker ignores what the font configuration library keeps for the life of the
// process once Qt has asked it for fonts.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

// The print tests load Qt's printing plugin, whose libraries keep thread-local data that the
// leak checker of this compiler's sanitizer library misreads when it follows __tls_get_addr
// (its tracer then crashes at exit, after the test passed). Without following it, those
// blocks are still found through the threads' own pointers to them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
