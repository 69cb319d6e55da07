#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace Engine {
namespace {

struct SinkEntry {
    int Id;
    Log::Sink Fn;
    bool Removed = false;  // set by RemoveSink; a delivery under way skips it from then on
};

// Sinks are called outside the state lock, one delivery at a time (Delivery). A line logged from inside a
// sink is printed but not handed to the sinks again, so a sink that logs neither deadlocks nor recurses.
struct LogState {
    std::mutex Mutex;  // printing, settings and the sink list
    std::mutex Delivery;
    std::vector<std::shared_ptr<SinkEntry>> Sinks;
    int NextId = 1;
    LogLevel PrintLevel = LogLevel::Info;
    bool Quiet = std::getenv("VANTOR_LOG_QUIET") != nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

thread_local bool t_inSink = false;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Print(LogState& state, LogLevel level, std::string_view message) {
    if (!state.Quiet && level >= state.PrintLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    {
        std::lock_guard lock(state.Mutex);
        Print(state, level, message);
        if (state.Sinks.empty() || t_inSink) return;
    }
    std::lock_guard delivery(state.Delivery);
    std::vector<std::shared_ptr<SinkEntry>> sinks;
    {
        std::lock_guard lock(state.Mutex);
        sinks = state.Sinks;
    }
    const LogEntry entry{level, std::string(message)};
    t_inSink = true;
    for (auto& sink : sinks) {
        if (sink->Removed) continue;
        try {
            sink->Fn(entry);
        } catch (...) {
            std::lock_guard lock(state.Mutex);
            Print(state, LogLevel::Error, "A log sink failed on a line");
        }
    }
    t_inSink = false;
}

void Log::SetPrintLevel(LogLevel level) {
    std::lock_guard lock(State().Mutex);
    State().PrintLevel = level;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().Mutex);
    State().Quiet = quiet;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().Mutex);
    int id = State().NextId++;
    State().Sinks.push_back(std::make_shared<SinkEntry>(SinkEntry{id, std::move(sink)}));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    // Outside a sink, wait for a delivery under way on another thread, so the sink is not called once this
    // returns. Inside one, this thread is the delivery.
    std::unique_lock<std::mutex> delivery;
    if (!t_inSink) delivery = std::unique_lock(state.Delivery);
    std::lock_guard lock(state.Mutex);
    std::erase_if(state.Sinks, [id](const std::shared_ptr<SinkEntry>& s) {
        if (s->Id != id) return false;
        s->Removed = true;
        return true;
    });
}

LogCapture::LogCapture() {
    _sinkId = Log::AddSink([this](const LogEntry& entry) {
        std::lock_guard lock(_mutex);
        _entries.push_back(entry);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sinkId); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries)
        if (e.Message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (const auto& e : _entries)
        if (e.Level == level && e.Message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const auto& e : _entries)
        if (e.Level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace Engine
