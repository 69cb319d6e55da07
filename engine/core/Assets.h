#pragma once
// Reads the game's data assets (JSON tables under data/) by name, turns them into their C++ shapes and
// validates them. A table that fails to parse or to validate is not handed out: every problem is logged as
// "<file>: <field>: <problem>" and Load returns null, so the game never runs on bad data.
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace Engine {

// The problems found while loading one data asset, each "<file>: <field>: <problem>".
class ValidationReport {
public:
    explicit ValidationReport(std::string file = {}) : _file(std::move(file)) {}

    const std::string& File() const { return _file; }
    void SetFile(std::string file) { _file = std::move(file); }

    // Records a problem of `field` (a path such as "MapDatas[1].StagePerPickup").
    void Error(std::string_view field, std::string_view problem);
    template <typename... Args>
    void Error(std::string_view field, fmt::format_string<Args...> format, Args&&... args) {
        Error(field, std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    // Records a problem of the whole file ("<file>: <problem>").
    void FileError(std::string_view problem);
    // Records a value that is legal but odd; the table still loads, the warning is logged.
    void Warning(std::string_view field, std::string_view problem);
    template <typename... Args>
    void Warning(std::string_view field, fmt::format_string<Args...> format, Args&&... args) {
        Warning(field, std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    bool Ok() const { return _errors.empty(); }
    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }

private:
    std::string _file;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};

// Optional hooks a data shape may declare next to itself (found by argument-dependent lookup):
//   void Prepare(T&, ValidationReport&)          fills derived fields after parsing (resolved references);
//   void Validate(const T&, ValidationReport&)   reports bad values and references.
template <typename T>
concept HasPrepare = requires(T& t, ValidationReport& r) {
    Prepare(t, r);
};
template <typename T>
concept HasValidate = requires(const T& t, ValidationReport& r) {
    Validate(t, r);
};

// Data-asset files. The folder is the build's data/ folder unless the VANTOR_DATA_DIR environment
// variable names another one.
class Assets {
public:
    static std::filesystem::path DataDir();
    // The text of data asset `name` ("items" or "items.json"). Logs and returns nothing when the name is not
    // a plain relative name inside the data folder or the file cannot be read.
    static std::optional<std::string> LoadText(std::string_view name);

    // The file name used in messages: `name` with ".json" added when it has no extension.
    static std::string FileName(std::string_view name);

    // Loads, prepares and validates data asset `name` as a T. Loaded tables are shared: a second Load of the
    // same name (from the same data folder) returns the same object. Null, with every problem logged as an
    // error, when the file is missing, is not valid JSON of the shape, or fails validation.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view name) {
        ValidationReport report;
        return Load<T>(name, report);
    }
    // As above, with the problems also handed back in `report`.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view name, ValidationReport& report) {
        std::string key = CacheKey(typeid(T).name(), name);
        if (auto cached = FindCached(key)) return std::static_pointer_cast<const T>(cached);
        report.SetFile(FileName(name));
        auto text = ReadText(name, report);
        if (!text) return Fail(report);
        auto value = Parse(*text, report);
        if (!value) return Fail(report);
        auto asset = std::make_shared<T>();
        try {
            value->get_to(*asset);
        } catch (const std::exception& e) {
            ReportException(e, report);
            return Fail(report);
        }
        try {
            if constexpr (HasPrepare<T>) Prepare(*asset, report);
            if constexpr (HasValidate<T>) {
                if (report.Ok()) Validate(std::as_const(*asset), report);
            }
        } catch (const std::exception& e) {
            // A hook that trips over a value (or over a file it reads) refuses the table like any problem.
            ReportException(e, report);
            return Fail(report);
        }
        if (!report.Ok()) return Fail(report);
        LogWarnings(report);
        std::shared_ptr<const T> shared = asset;
        Store(key, shared);
        return shared;
    }

    // Forgets every shared table (tests that change the data folder call this).
    static void ClearCache();

private:
    static std::string CacheKey(const char* type, std::string_view name);
    static std::shared_ptr<const void> FindCached(const std::string& key);
    static void Store(const std::string& key, std::shared_ptr<const void> asset);
    static std::optional<std::string> ReadText(std::string_view name, ValidationReport& report);
    static std::optional<Json::Value> Parse(const std::string& text, ValidationReport& report);
    // Records an exception of reading or checking the table: a field that does not fit as that field's
    // problem, anything else as a problem of the whole file.
    static void ReportException(const std::exception& error, ValidationReport& report);
    static void LogWarnings(const ValidationReport& report);
    // Logs every problem of the report; returns null.
    static std::nullptr_t Fail(const ValidationReport& report);
};

}  // namespace Engine
