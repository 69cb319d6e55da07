#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace Engine {
namespace {

struct LogState {
    std::mutex Mutex;
    std::map<int, Log::Sink> Sinks;
    int NextId = 1;
    LogLevel PrintLevel = LogLevel::Info;
    bool Quiet = std::getenv("VANTOR_LOG_QUIET") != nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.Mutex);
    if (!state.Quiet && level >= state.PrintLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (!state.Sinks.empty()) {
        LogEntry entry{level, std::string(message)};
        for (auto& [id, sink] : state.Sinks) sink(entry);
    }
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
    State().Sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().Mutex);
    State().Sinks.erase(id);
}

// Sinks run under the log's lock, so the capture's own lock never nests the other way round.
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
