// vantor-backend: the player-account service over HTTP, plus its operator commands.
//   vantor-backend [--listen HOST:PORT] [--store URL] [--threads N] [limits]   serve until SIGTERM or SIGINT
//   vantor-backend set-title-data [--store URL] KEY VALUE              set one title-data entry
//   vantor-backend seed [--store URL] [--count N]                      add N (10 to 20) bot players
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/DevicePaths.h"
#include "platform/backend/BackendServer.h"

namespace {

using namespace Platform::Backend;

// Goes to stdout for --help and to stderr after a mistake. The defaults and the 10 to 20 range are
// typed out here by hand, so a change in Options or Parse has to be repeated in this text.
constexpr const char* USAGE =
    "usage: vantor-backend [--listen HOST:PORT] [--store sqlite:PATH|postgresql://...] [--threads N]\n"
    "                      [--max-keys N] [--max-value-bytes N] [--calls-per-minute N (0: no throttling)]\n"
    "       vantor-backend set-title-data [--store URL] KEY VALUE\n"
    "       vantor-backend seed [--store URL] [--count N]   (N from 10 to 20, default 15)\n"
    "The server listens on 127.0.0.1:8080 unless told otherwise; the store defaults to a file in the data folder.\n";

// What Parse fills and main acts on. The initial values are the defaults, since Parse writes only
// the fields whose options appear on the command line, and Store when it is still empty at the
// end.
struct Options {
    std::string Command = "serve";
    std::string Host = "127.0.0.1";
    int Port = 8080;
    std::string Store;
    int Threads = BackendServer::DEFAULT_THREADS;
    int Count = 15;
    BackendLimits Limits;
    // Bare words after the command, in order. set-title-data needs exactly two of them, the key
    // and the value.
    std::vector<std::string> Arguments;
};

// Accepts text only if strtol consumes all of it and the result lies in min to max, both included.
// On failure `value` keeps what it held, so a default survives a rejected option.
bool ParseNumber(const std::string& text, int min, int max, int& value) {
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    // The empty check is needed because strtol on "" also stops at the terminator and would pass
    // as 0. "80x" fails on the leftover 'x'; a number too big for long comes back as the largest
    // or smallest long and fails the range check.
    if (text.empty() || *end != '\0' || number < min || number > max) return false;
    value = static_cast<int>(number);
    return true;
}

// Walks the arguments once from left to right and stops at the first bad one, after printing the
// reason; main then exits with 2. A repeated option overwrites the earlier value.
bool Parse(int argc, char** argv, Options& options) {
    int i = 1;
    // The command counts only as the very first argument. With options in front, Command stays
    // "serve" and a later bare word lands in Arguments.
    if (i < argc && argv[i][0] != '-') options.Command = argv[i++];
    for (; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last matches none of the value branches and ends
        // up reported as unknown.
        bool hasValue = i + 1 < argc;
        if (arg == "--listen" && hasValue) {
            std::string listen = argv[++i];
            // Splits at the last colon, so a host may itself contain colons. Port 0 is allowed and
            // leaves the choice of a free port to the system.
            auto colon = listen.rfind(':');
            if (colon == std::string::npos || colon == 0 ||
                !ParseNumber(listen.substr(colon + 1), 0, 65535, options.Port)) {
                std::fprintf(stderr, "--listen takes HOST:PORT, got '%s'\n", listen.c_str());
                return false;
            }
            options.Host = listen.substr(0, colon);
        } else if (arg == "--store" && hasValue) {
            options.Store = argv[++i];
        } else if (arg == "--threads" && hasValue) {
            if (!ParseNumber(argv[++i], 1, 1024, options.Threads)) {
                std::fprintf(stderr, "--threads takes 1 to 1024\n");
                return false;
            }
        } else if (arg == "--max-keys" && hasValue) {
            if (!ParseNumber(argv[++i], 1, 1000, options.Limits.MaxKeysPerCall)) {
                std::fprintf(stderr, "--max-keys takes 1 to 1000\n");
                return false;
            }
        } else if (arg == "--max-value-bytes" && hasValue) {
            int bytes = 0;
            if (!ParseNumber(argv[++i], 1, 1 << 20, bytes)) {
                std::fprintf(stderr, "--max-value-bytes takes 1 to 1048576\n");
                return false;
            }
            options.Limits.MaxValueBytesPerCall = static_cast<size_t>(bytes);
            // The body limit grows with the value limit, so a request carrying the largest allowed
            // values still fits, with room for escaping and the surrounding JSON. For 1048576
            // bytes it becomes at least 2101248; a small value never lowers it.
            options.Limits.MaxBodyBytes = std::max(options.Limits.MaxBodyBytes, static_cast<size_t>(bytes) * 2 + 4096);
        } else if (arg == "--calls-per-minute" && hasValue) {
            if (!ParseNumber(argv[++i], 0, 1000000, options.Limits.CallsPerMinute)) {
                std::fprintf(stderr, "--calls-per-minute takes 0 to 1000000\n");
                return false;
            }
        } else if (arg == "--count" && hasValue) {
            if (!ParseNumber(argv[++i], 10, 20, options.Count)) {
                std::fprintf(stderr, "--count takes 10 to 20 bot players\n");
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            std::exit(0);
        } else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr, "Unknown option '%s'\n%s", arg.c_str(), USAGE);
            return false;
        } else {
            options.Arguments.push_back(arg);
        }
    }
    if (options.Store.empty()) {
        options.Store = "sqlite:" + (Engine::DevicePaths::DataDir() / "vantor-backend.sqlite").string();
    }
    return true;
}

// The store named without any password a postgresql URL may carry.
std::string StoreLabel(const std::string& url) { return url.rfind("sqlite:", 0) == 0 ? url : "postgresql"; }

// Returns 1 if the server cannot start, otherwise blocks until a stop signal and returns 0 after a
// clean stop.
int Serve(const Options& options, std::shared_ptr<BackendService> service) {
    // Signals are taken by this thread alone: blocked before the server's threads start, then waited for.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // New threads inherit this mask, which is why it is set before the server exists. sigwait also
    // requires its signals to be blocked; otherwise SIGTERM could end the process before Stop
    // runs.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    BackendServer server(std::move(service), options.Threads);
    if (!server.Start(options.Host, options.Port)) return 1;
    Engine::Log::Info("vantor-backend listening on {}:{} with store {}", options.Host, server.Port(),
                      StoreLabel(options.Store));
    // Prints the port the server reports, not the one asked for, which matters when port 0 was
    // given.
    std::printf("listening on %s:%d\n", options.Host.c_str(), server.Port());
    // Stdout is buffered when it goes to a pipe, and the next step blocks, so without the flush a
    // parent process waiting for this line would not see it.
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    Engine::Log::Info("vantor-backend stopping");
    server.Stop();
    return 0;
}

}  // namespace

// Exit codes: 0 for success, 1 when the store, the server or a command fails, 2 for a wrong
// command line. All commands share the one service built here on the opened store.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    std::shared_ptr<BackendService> service;
    try {
        service = std::make_shared<BackendService>(OpenBackendStore(options.Store), options.Limits);
    } catch (const std::exception& e) {
        Engine::Log::Error("vantor-backend cannot open its store: {}", e.what());
        return 1;
    }
    try {
        if (options.Command == "serve") return Serve(options, service);
        if (options.Command == "set-title-data") {
            if (options.Arguments.size() != 2) {
                std::fputs(USAGE, stderr);
                return 2;
            }
            service->AdminSetTitleData(options.Arguments[0], options.Arguments[1]);
            Engine::Log::Info("Title data {} set", options.Arguments[0]);
            return 0;
        }
        if (options.Command == "seed") {
            // The clock in seconds seeds the generator, so runs started in different seconds pass
            // different seeds.
            auto ids = service->SeedBots(options.Count, static_cast<unsigned>(std::time(nullptr)));
            Engine::Log::Info("Added {} bot players", ids.size());
            return 0;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error("vantor-backend: {}", e.what());
        return 1;
    }
    std::fprintf(stderr, "Unknown command '%s'\n%s", options.Command.c_str(), USAGE);
    return 2;
}
