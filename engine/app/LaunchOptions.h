#pragma once
// The game's command line: --headless, --frames N, --seed N, --screenshot FILE.png, --backend URL,
// --device-id ID, --debug-overlays, --help. Every value is checked whole; a bad or missing one is an error
// that names the option and what it takes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine {

struct LaunchOptions {
    static constexpr int64_t MAX_FRAMES = 2147483647;

    bool Headless = false;
    int Frames = -1;               // -1: until quit (headless: DEFAULT_HEADLESS_FRAMES)
    std::optional<uint32_t> Seed;  // the run seed; none: one is drawn at start
    std::string Screenshot;        // PNG of the last frame, written at exit
    std::string Backend;           // http://HOST:PORT of a vantor-backend; empty: the embedded backend
    std::string DeviceId;          // replaces this device's id for the run
    bool DebugOverlays = false;    // the frame-rate and memory read-outs shown from the start
    bool Help = false;

    static constexpr int DEFAULT_HEADLESS_FRAMES = 600;
    static constexpr const char* USAGE =
        "usage: vantor [--headless] [--frames N] [--seed N] [--screenshot FILE.png] [--debug-overlays]\n"
        "  --headless          run without a window (600 frames unless --frames says otherwise)\n"
        "  --frames N          stop after N frames, N from 1 to 2147483647\n"
        "  --seed N            the run's random seed, N from 0 to 4294967295\n"
        "  --screenshot FILE   save the last frame as a PNG file\n"
        "  --backend URL       play against a vantor-backend at http://HOST:PORT (also VANTOR_BACKEND)\n"
        "  --device-id ID      this run's device id (two instances on one machine count as two devices)\n"
        "  --debug-overlays    show the frame rate and the memory in use (F3 shows and hides them)\n";

    // The options of argv[1..]; on a bad command line `error` says why and nothing is returned.
    static std::optional<LaunchOptions> Parse(std::span<const char* const> args, std::string& error);
};

}  // namespace Engine
