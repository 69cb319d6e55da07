// Entry point of every unit test program: test mode (silent audio, quiet log) unless the environment says
// otherwise, a sandbox for the per-user folders, and the system libraries' own leaks kept out of the leak
// report.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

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

namespace {

// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a fresh temporary folder for the whole run, so no
// test reads or writes the developer's own game data. Removed at the end.
class Sandbox {
public:
    Sandbox() {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "vantor-test-XXXXXX").string();
        if (error || !mkdtemp(pattern.data())) {
            std::fprintf(stderr, "test main: no temporary folder for the sandbox (%s)\n", pattern.c_str());
            std::exit(1);
        }
        _root = pattern;
        for (auto [name, sub] :
             {std::pair{"HOME", "home"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"}}) {
            std::filesystem::create_directories(_root / sub, error);
            setenv(name, (_root / sub).c_str(), 1);
        }
    }
    ~Sandbox() {
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

private:
    std::filesystem::path _root;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("VANTOR_TEST", "1", 0);
    setenv("VANTOR_LOG_QUIET", "1", 0);
    Sandbox sandbox;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
