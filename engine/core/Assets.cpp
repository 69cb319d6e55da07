/*
 * Finds data files by name, reads them, collects what is wrong with them and keeps the loaded
 * tables for sharing. Load in the header drives the private steps: look in the cache, ReadText,
 * Parse, then the shape's hooks, and Store only once the report is clean of errors. Each step adds
 * to the same ValidationReport, and Fail logs it in one place. The cache is shared by the whole
 * process behind one mutex.
 */
#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace Engine {

// The file name is written into the message now, so SetFile has to come before the first problem
// is recorded.
void ValidationReport::Error(std::string_view field, std::string_view problem) {
    _errors.push_back(fmt::format("{}: {}: {}", _file, field, problem));
}

void ValidationReport::Warning(std::string_view field, std::string_view problem) {
    _warnings.push_back(fmt::format("{}: {}: {}", _file, field, problem));
}

void ValidationReport::FileError(std::string_view problem) {
    _errors.push_back(fmt::format("{}: {}", _file, problem));
}

namespace {

// A name is acceptable when it is relative and does not climb out of the data folder.
bool IsPlainName(std::string_view name) {
    std::filesystem::path relative(name);
    bool plain = !name.empty() && relative.is_relative();
    for (const auto& part : relative) {
        // Whole path parts are compared: "maps/a..b" passes, while "maps/../items" is refused even
        // though it would stay inside the folder.
        if (part == "..") plain = false;
    }
    return plain;
}

// The whole file, or nothing with `problem` set. A folder, a device or a file that fails while being read
// is a problem like a missing file, never an exception.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        problem = "no such file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = std::filesystem::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
        return std::nullopt;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problem = "cannot be opened";
            return std::nullopt;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            problem = "failed while reading";
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        // The iterators read the stream buffer directly, so an exception it throws, or running out
        // of memory for the text, ends up here as a problem.
        problem = fmt::format("failed while reading: {}", e.what());
        return std::nullopt;
    }
}

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::shared_ptr<const void>>& Cache() {
    // Built on first use, so it exists for callers that run during static initialisation. Values
    // are held without their type; the type name in the key is what tells them apart.
    static std::map<std::string, std::shared_ptr<const void>> cache;
    return cache;
}

}  // namespace

std::filesystem::path Assets::DataDir() {
    const char* overridden = std::getenv("VANTOR_DATA_DIR");
    // Read again on each call, so a change of the variable takes effect at once. An empty value
    // counts as unset.
    if (overridden != nullptr && *overridden != '\0') return overridden;
#ifdef VANTOR_DATA_DIR
    return VANTOR_DATA_DIR;
#else
    return "data";
#endif
}

std::string Assets::FileName(std::string_view name) {
    std::filesystem::path relative(name);
    // "items" becomes "items.json", but "items.v2" already has an extension and stays as it is.
    if (!relative.has_extension()) relative += ".json";
    return relative.generic_string();
}

// Logs its own problems and bypasses the cache; ReadText does the same reading but leaves the
// logging to Load's report.
std::optional<std::string> Assets::LoadText(std::string_view name) {
    if (!IsPlainName(name)) {
        Log::Error("Data asset name is not a plain name: \"{}\"", name);
        return std::nullopt;
    }
    std::filesystem::path file = DataDir() / FileName(name);
    std::string problem;
    auto text = ReadFile(file, problem);
    if (!text) Log::Error("Data asset {} cannot be read: {}", file.string(), problem);
    return text;
}

std::optional<std::string> Assets::ReadText(std::string_view name, ValidationReport& report) {
    if (!IsPlainName(name)) {
        report.FileError("not a plain data asset name");
        return std::nullopt;
    }
    std::filesystem::path file = DataDir() / FileName(name);
    std::string problem;
    auto text = ReadFile(file, problem);
    if (!text) report.FileError(fmt::format("cannot be read from {}: {}", file.string(), problem));
    return text;
}

std::optional<Json::Value> Assets::Parse(const std::string& text, ValidationReport& report) {
    std::string problem;
    auto value = Json::ParseChecked(text, problem);
    if (!value) report.FileError("invalid JSON: " + problem);
    return value;
}

void Assets::ReportException(const std::exception& error, ValidationReport& report) {
    if (const auto* field = dynamic_cast<const Json::FieldError*>(&error)) {
        // An empty field path means the top-level value itself did not fit.
        report.Error(field->Field().empty() ? std::string_view("(document)") : std::string_view(field->Field()),
                     field->Problem());
    } else {
        report.FileError(std::string("invalid data: ") + error.what());
    }
}

void Assets::LogWarnings(const ValidationReport& report) {
    for (const auto& warning : report.Warnings()) Log::Warning(warning);
}

// The nullptr_t result converts to a null shared_ptr of whatever type Load returns, so Load can
// fail in a single return statement.
std::nullptr_t Assets::Fail(const ValidationReport& report) {
    LogWarnings(report);
    for (const auto& error : report.Errors()) Log::Error(error);
    return nullptr;
}

std::string Assets::CacheKey(const char* type, std::string_view name) {
    // Load casts a cached entry to T unchecked, so the type must be part of the key. Using
    // FileName lets "items" and "items.json" share one entry, and the folder keeps tables from
    // different data folders apart.
    return fmt::format("{}|{}|{}", type, DataDir().string(), FileName(name));
}

std::shared_ptr<const void> Assets::FindCached(const std::string& key) {
    std::lock_guard lock(CacheMutex());
    auto it = Cache().find(key);
    // The copy is made under the lock and keeps the table alive even if ClearCache runs right
    // after.
    return it == Cache().end() ? nullptr : it->second;
}

void Assets::Store(const std::string& key, std::shared_ptr<const void> asset) {
    std::lock_guard lock(CacheMutex());
    Cache()[key] = std::move(asset);
}

void Assets::ClearCache() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

}  // namespace Engine
