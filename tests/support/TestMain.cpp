// Entry point of every unit test program: test mode (silent audio, quiet log) unless the environment says
// otherwise, and the system libraries' own leaks kept out of the leak report.
#include <gtest/gtest.h>

#include <cstdlib>

extern "C" {
// Read by LeakSanitizer at start; these libraries keep allocations for the life of the process.
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libSDL2\n";
}
}

int main(int argc, char** argv) {
    setenv("VANTOR_TEST", "1", 0);
    setenv("VANTOR_LOG_QUIET", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
