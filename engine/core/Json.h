#pragma once
// The game's JSON conventions: fields by declared name in declared order, enums as integers, dates as
// ISO 8601 round-trip UTC, unknown names ignored, missing names left at their defaults, and reading
// fills an existing object in place. Invalid input is a logged error, never a crash.
#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

// A point in UTC time, in ticks of 100 ns (the finest the text form keeps), so every date from year 0 to
// 9999 fits. Serialised as "yyyy-MM-ddTHH:mm:ss.fffffffZ". Convert clock readings with
// std::chrono::time_point_cast<DateTime::duration>.
using DateTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTicks>;

namespace Json {

using Value = nlohmann::ordered_json;

// Nesting deeper than this is refused when parsing: no file or record of ours comes near it, and the
// conversions that walk a document recursively stay far from the end of the stack.
constexpr int MAX_DEPTH = 256;

std::string FormatDate(DateTime time);
// Accepts the round-trip form with any number of fraction digits (the first seven count) and a "Z" or
// "+hh:mm"/"-hh:mm" offset. A date that is not in the calendar (31 February), a time or an offset out of
// range gives nothing.
std::optional<DateTime> ParseDate(std::string_view text);
// As ParseDate; on failure `problem` says what is wrong.
std::optional<DateTime> ParseDate(std::string_view text, std::string& problem);

// Parses text, refusing nesting deeper than MAX_DEPTH and an object that names a key twice. On failure
// `problem` says why and nothing is returned.
std::optional<Value> ParseChecked(std::string_view text, std::string& problem);
// As ParseChecked; on failure logs "<what>: invalid JSON: <reason>".
std::optional<Value> Parse(std::string_view text, std::string_view what = "JSON");
// Compact text (no indentation), as stored.
std::string Dump(const Value& value);

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename A>
struct IsVector<std::vector<bool, A>> : std::false_type {};

// A value that does not fit the field it is read into. Field() is the path below the value being read
// ("Stages[2].Count"), Problem() what is wrong with it; what() is both, "<field>: <problem>".
class FieldError : public std::invalid_argument {
public:
    FieldError(std::string field, std::string problem)
        : std::invalid_argument(field.empty() ? problem : field + ": " + problem),
          _field(std::move(field)),
          _problem(std::move(problem)) {}
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _field;
    std::string _problem;
};

// "<outer>.<inner>", or "<outer>[i]..." when the inner path starts with an index.
std::string JoinFieldPath(std::string_view outer, std::string_view inner);

// The problem of reading `value` as a number of the given kind, or empty when it fits. Integers take only
// integral numbers within their range; floating-point fields only finite numbers within theirs.
std::string IntegerProblem(const Value& value, long double min, long double max);
std::string FloatProblem(const Value& value, double max);

// Reads `value` into `out`, checking numbers (also inside optionals, lists and as enum numbers) instead of
// converting them silently. Throws FieldError; other shapes go through their own from_json.
template <typename T>
void ReadValue(const Value& value, T& out) {
    if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
        } else {
            if (!out) out.emplace();
            ReadValue(value, *out);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) throw FieldError({}, std::string("expects an array, got ") + value.type_name());
        T result;
        result.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            try {
                ReadValue(value[i], element);
            } catch (const FieldError& e) {
                throw FieldError(JoinFieldPath("[" + std::to_string(i) + "]", e.Field()), e.Problem());
            } catch (const std::exception& e) {
                throw FieldError("[" + std::to_string(i) + "]", e.what());
            }
            result.push_back(std::move(element));
        }
        out = std::move(result);
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are written as their numbers; one written as a name goes through its own from_json.
        if (!value.is_number()) {
            value.get_to(out);
            return;
        }
        std::underlying_type_t<T> number{};
        ReadValue(value, number);
        out = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        std::string problem = IntegerProblem(value, static_cast<long double>(std::numeric_limits<T>::min()),
                                             static_cast<long double>(std::numeric_limits<T>::max()));
        if (!problem.empty()) throw FieldError({}, problem);
        if (value.is_number_float()) out = static_cast<T>(value.template get<double>());
        else if (value.is_number_unsigned()) out = static_cast<T>(value.template get<uint64_t>());
        else out = static_cast<T>(value.template get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        std::string problem = FloatProblem(value, static_cast<double>(std::numeric_limits<T>::max()));
        if (!problem.empty()) throw FieldError({}, problem);
        out = static_cast<T>(value.template get<double>());
    } else {
        value.get_to(out);
    }
}

// Reads one named field into place. A missing name leaves the field as it is; null clears optionals
// and leaves other fields as they are. A value that does not fit throws FieldError naming the field.
template <typename T>
void ReadField(const Value& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end()) return;
    if (it->is_null()) {
        if constexpr (IsOptional<T>::value) field.reset();
        return;
    }
    try {
        ReadValue(*it, field);
    } catch (const FieldError& e) {
        throw FieldError(JoinFieldPath(name, e.Field()), e.Problem());
    } catch (const std::exception& e) {
        throw FieldError(name, e.what());
    }
}

template <typename T>
Value ToValue(const T& object) {
    Value value = object;
    return value;
}

template <typename T>
std::string ToText(const T& object) {
    return Dump(ToValue(object));
}

// Fills `object` in place from `value`. On a type mismatch logs and leaves `object` unchanged.
template <typename T>
bool FromValue(const Value& value, T& object, std::string_view what = "JSON") {
    try {
        T copy = object;
        value.get_to(copy);
        object = std::move(copy);
        return true;
    } catch (const std::exception& e) {
        Log::Error("{}: invalid JSON: {}", what, e.what());
        return false;
    }
}

// Fills `object` in place from JSON text. On invalid text logs and leaves `object` unchanged.
template <typename T>
bool FromText(std::string_view text, T& object, std::string_view what = "JSON") {
    auto value = Parse(text, what);
    if (!value) return false;
    return FromValue(*value, object, what);
}

}  // namespace Json
}  // namespace Engine

namespace nlohmann {

template <>
struct adl_serializer<Engine::DateTime> {
    static void to_json(ordered_json& j, const Engine::DateTime& t) { j = Engine::Json::FormatDate(t); }
    static void to_json(json& j, const Engine::DateTime& t) { j = Engine::Json::FormatDate(t); }
    template <typename BasicJson>
    static void from_json(const BasicJson& j, Engine::DateTime& t) {
        if (!j.is_string()) throw std::invalid_argument(std::string("expects a date text, got ") + j.type_name());
        std::string problem;
        auto parsed = Engine::Json::ParseDate(j.template get_ref<const std::string&>(), problem);
        if (!parsed) throw std::invalid_argument(problem);
        t = *parsed;
    }
};

template <typename T>
struct adl_serializer<std::optional<T>> {
    template <typename BasicJson>
    static void to_json(BasicJson& j, const std::optional<T>& o) {
        if (o) j = *o;
        else j = nullptr;
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& j, std::optional<T>& o) {
        if (j.is_null()) {
            o.reset();
        } else {
            if (!o) o.emplace();
            j.get_to(*o);
        }
    }
};

}  // namespace nlohmann

// --- Field lists ---------------------------------------------------------------------------------
// VANTOR_JSON(Type, Field, ...) declares to_json/from_json for a struct, in the struct's namespace.
// Fields are written in the order listed (list them in declared order).

#define VANTOR_JSON_EXPAND(x) x
#define VANTOR_JSON_GET_MACRO(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, \
                              _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34,  \
                              _35, _36, _37, _38, _39, _40, NAME, ...)                                        \
    NAME
#define VANTOR_JSON_F1(m, a) m(a)
#define VANTOR_JSON_F2(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F1(m, __VA_ARGS__))
#define VANTOR_JSON_F3(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F2(m, __VA_ARGS__))
#define VANTOR_JSON_F4(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F3(m, __VA_ARGS__))
#define VANTOR_JSON_F5(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F4(m, __VA_ARGS__))
#define VANTOR_JSON_F6(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F5(m, __VA_ARGS__))
#define VANTOR_JSON_F7(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F6(m, __VA_ARGS__))
#define VANTOR_JSON_F8(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F7(m, __VA_ARGS__))
#define VANTOR_JSON_F9(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F8(m, __VA_ARGS__))
#define VANTOR_JSON_F10(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F9(m, __VA_ARGS__))
#define VANTOR_JSON_F11(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F10(m, __VA_ARGS__))
#define VANTOR_JSON_F12(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F11(m, __VA_ARGS__))
#define VANTOR_JSON_F13(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F12(m, __VA_ARGS__))
#define VANTOR_JSON_F14(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F13(m, __VA_ARGS__))
#define VANTOR_JSON_F15(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F14(m, __VA_ARGS__))
#define VANTOR_JSON_F16(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F15(m, __VA_ARGS__))
#define VANTOR_JSON_F17(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F16(m, __VA_ARGS__))
#define VANTOR_JSON_F18(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F17(m, __VA_ARGS__))
#define VANTOR_JSON_F19(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F18(m, __VA_ARGS__))
#define VANTOR_JSON_F20(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F19(m, __VA_ARGS__))
#define VANTOR_JSON_F21(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F20(m, __VA_ARGS__))
#define VANTOR_JSON_F22(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F21(m, __VA_ARGS__))
#define VANTOR_JSON_F23(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F22(m, __VA_ARGS__))
#define VANTOR_JSON_F24(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F23(m, __VA_ARGS__))
#define VANTOR_JSON_F25(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F24(m, __VA_ARGS__))
#define VANTOR_JSON_F26(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F25(m, __VA_ARGS__))
#define VANTOR_JSON_F27(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F26(m, __VA_ARGS__))
#define VANTOR_JSON_F28(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F27(m, __VA_ARGS__))
#define VANTOR_JSON_F29(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F28(m, __VA_ARGS__))
#define VANTOR_JSON_F30(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F29(m, __VA_ARGS__))
#define VANTOR_JSON_F31(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F30(m, __VA_ARGS__))
#define VANTOR_JSON_F32(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F31(m, __VA_ARGS__))
#define VANTOR_JSON_F33(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F32(m, __VA_ARGS__))
#define VANTOR_JSON_F34(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F33(m, __VA_ARGS__))
#define VANTOR_JSON_F35(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F34(m, __VA_ARGS__))
#define VANTOR_JSON_F36(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F35(m, __VA_ARGS__))
#define VANTOR_JSON_F37(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F36(m, __VA_ARGS__))
#define VANTOR_JSON_F38(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F37(m, __VA_ARGS__))
#define VANTOR_JSON_F39(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F38(m, __VA_ARGS__))
#define VANTOR_JSON_F40(m, a, ...) m(a) VANTOR_JSON_EXPAND(VANTOR_JSON_F39(m, __VA_ARGS__))
#define VANTOR_JSON_FOR_EACH(m, ...)                                                                           \
    VANTOR_JSON_EXPAND(VANTOR_JSON_GET_MACRO(                                                                  \
        __VA_ARGS__, VANTOR_JSON_F40, VANTOR_JSON_F39, VANTOR_JSON_F38, VANTOR_JSON_F37, VANTOR_JSON_F36,      \
        VANTOR_JSON_F35, VANTOR_JSON_F34, VANTOR_JSON_F33, VANTOR_JSON_F32, VANTOR_JSON_F31, VANTOR_JSON_F30,  \
        VANTOR_JSON_F29, VANTOR_JSON_F28, VANTOR_JSON_F27, VANTOR_JSON_F26, VANTOR_JSON_F25, VANTOR_JSON_F24,  \
        VANTOR_JSON_F23, VANTOR_JSON_F22, VANTOR_JSON_F21, VANTOR_JSON_F20, VANTOR_JSON_F19, VANTOR_JSON_F18,  \
        VANTOR_JSON_F17, VANTOR_JSON_F16, VANTOR_JSON_F15, VANTOR_JSON_F14, VANTOR_JSON_F13, VANTOR_JSON_F12,  \
        VANTOR_JSON_F11, VANTOR_JSON_F10, VANTOR_JSON_F9, VANTOR_JSON_F8, VANTOR_JSON_F7, VANTOR_JSON_F6,      \
        VANTOR_JSON_F5, VANTOR_JSON_F4, VANTOR_JSON_F3, VANTOR_JSON_F2, VANTOR_JSON_F1)(m, __VA_ARGS__))

#define VANTOR_JSON_WRITE_FIELD(f) j[#f] = o.f;
#define VANTOR_JSON_READ_FIELD(f) ::Engine::Json::ReadField(j, #f, o.f);

#define VANTOR_JSON(Type, ...)                                                                            \
    [[maybe_unused]] inline void to_json(::Engine::Json::Value& j, const Type& o) {                       \
        j = ::Engine::Json::Value::object();                                                              \
        VANTOR_JSON_FOR_EACH(VANTOR_JSON_WRITE_FIELD, __VA_ARGS__)                                        \
    }                                                                                                     \
    [[maybe_unused]] inline void from_json(const ::Engine::Json::Value& j, Type& o) {                     \
        if (!j.is_object()) throw std::invalid_argument(std::string(#Type " expects an object, got ") +   \
                                                        j.type_name());                                   \
        VANTOR_JSON_FOR_EACH(VANTOR_JSON_READ_FIELD, __VA_ARGS__)                                         \
    }
