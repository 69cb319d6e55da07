/*
 * Reads and writes dates as 100 ns ticks around 1970, parses JSON with extra refusals, and words
 * the complaints about values that do not fit. ParseDate and ParseChecked return nothing on bad
 * input and give the reason in `problem`; the variants without that argument drop the reason or
 * log it. ParseChecked feeds nlohmann's event parser into CheckedBuilder, which builds the
 * document while watching depth and keys. IntegerProblem and FloatProblem return an empty string
 * when the value fits.
 */
#include "engine/core/Json.h"

#include <cctype>
#include <cmath>
#include <unordered_set>

namespace Engine::Json {

namespace {

constexpr long long TICKS_PER_SECOND = 10'000'000;
constexpr long long SECONDS_PER_DAY = 86'400;

// The proleptic Gregorian date of a count of days since 1970-01-01.
void CivilFromDays(long long days, long long& y, unsigned& m, unsigned& d) {
    // Counts from 0000-03-01 instead: with years starting in March the leap day comes last, and
    // the calendar repeats every 146097 days (400 years). 1970-01-01 becomes 719468, which is era
    // 4, doe 135080, yoe 369, doy 306 and mp 10: January 1st of March-based year 1969, raised to
    // 1970 by the m <= 2 term.
    days += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down: -1 falls
    // in era -1, not 0.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

std::string FormatDate(DateTime time) {
    long long ticks = time.time_since_epoch().count();
    // Whole seconds and days floored so times before 1970 keep a positive fraction and time of day.
    long long seconds = ticks / TICKS_PER_SECOND;
    long long fraction = ticks % TICKS_PER_SECOND;
    // One tick before 1970 leaves a remainder of -1, which becomes fraction 9999999 of second -1,
    // and below that second 86399 of day -1: 1969-12-31T23:59:59.9999999Z.
    if (fraction < 0) {
        fraction += TICKS_PER_SECOND;
        --seconds;
    }
    long long days = seconds / SECONDS_PER_DAY;
    long long inDay = seconds % SECONDS_PER_DAY;
    if (inDay < 0) {
        inDay += SECONDS_PER_DAY;
        --days;
    }
    long long year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", year, month, day, inDay / 3600,
                       inDay / 60 % 60, inDay % 60, fraction);
}

namespace {

// Takes exactly `count` digits, with no sign or space. On failure `pos` rests on the character
// that did not fit.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
        out = out * 10 + (text[pos] - '0');
    }
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(int y, int m, int d) {
    // The inverse of CivilFromDays, with January and February counted to the year before.
    // 2000-03-01 gives era 5 with yoe and doy 0, so 5 * 146097 - 719468 = 11017 days.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

int DaysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Returns nothing in every case, so a caller can set the reason and leave in one statement. The
// quoted input is cut to 64 bytes to keep messages short.
std::optional<DateTime> DateProblem(std::string& problem, std::string_view text, std::string_view what) {
    problem = fmt::format("not an ISO 8601 date ({}): \"{}\"", what, text.substr(0, 64));
    return std::nullopt;
}

// Builds the parsed document like nlohmann's own DOM builder, refusing deep nesting and duplicate keys on
// the way. The parser underneath keeps its own stack on the heap, so a deep document cannot exhaust the
// call stack.
class CheckedBuilder : public nlohmann::detail::json_sax_dom_parser<Value> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Value>;
    // The false turns off the base's exceptions, so syntax errors arrive through parse_error and
    // is_errored.
    explicit CheckedBuilder(Value& root) : Base(root, false) {}

    bool start_object(std::size_t size) {
        // One key set per open object, pushed here and popped in end_object, so key() finds the
        // innermost object's set at the back.
        _keys.emplace_back();
        return Enter() && Base::start_object(size);
    }
    bool end_object() {
        _keys.pop_back();
        --_depth;
        return Base::end_object();
    }
    bool start_array(std::size_t size) { return Enter() && Base::start_array(size); }
    bool end_array() {
        --_depth;
        return Base::end_array();
    }
    bool key(std::string& name) {
        // {"a":{"a":1}} passes because the inner object has its own set; {"a":1,"a":2} is refused.
        // Returning false ends the parse.
        if (!_keys.back().insert(name).second) {
            _problem = fmt::format("the key \"{}\" appears twice in one object", name.substr(0, 64));
            return false;
        }
        return Base::key(name);
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        if (_problem.empty()) _problem = error.what();
        return Base::parse_error(position, token, error);
    }

    const std::string& Problem() const { return _problem; }

private:
    bool Enter() {
        // Objects and arrays share this count, and a depth of exactly MAX_DEPTH is still accepted.
        if (++_depth <= MAX_DEPTH) return true;
        _problem = fmt::format("nested deeper than {} levels", MAX_DEPTH);
        return false;
    }

    int _depth = 0;
    std::vector<std::unordered_set<std::string>> _keys;
    std::string _problem;
};

std::string Shown(const Value& value) {
    return Dump(value).substr(0, 40);
}

}  // namespace

std::optional<DateTime> ParseDate(std::string_view text) {
    std::string problem;
    return ParseDate(text, problem);
}

std::optional<DateTime> ParseDate(std::string_view text, std::string& problem) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day))
        return DateProblem(problem, text, "expected yyyy-MM-dd");
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' '))
        return DateProblem(problem, text, "expected a time after the date");
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return DateProblem(problem, text, "expected HH:mm:ss");
    // The month is tested before DaysInMonth runs, since that function indexes its table with it.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return DateProblem(problem, text, "no such day in the calendar");
    // Second 60 is let through for leap seconds and rolls over in the sum below: 23:59:60 becomes
    // 00:00:00 of the next day.
    if (hour > 23 || minute > 59 || second > 60) return DateProblem(problem, text, "no such time of day");
    long long fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            // Digits past the seventh are dropped, not rounded, and short fractions are padded
            // below: ".25" gives 25, then 2500000 ticks.
            if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return DateProblem(problem, text, "expected fraction digits");
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    long long offsetSeconds = 0;
    // With neither Z nor an offset the time is taken as UTC.
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh, om;
        if (!ReadDigits(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, om))
            return DateProblem(problem, text, "expected an offset +hh:mm");
        if (oh > 23 || om > 59) return DateProblem(problem, text, "no such offset");
        // The sign covers hours and minutes alike. The offset is subtracted later, so
        // 12:00:00+02:00 becomes 10:00:00 UTC.
        offsetSeconds = sign * (oh * 3600LL + om * 60LL);
    }
    if (pos != text.size()) return DateProblem(problem, text, "unexpected text after the date");
    // Four-digit years with any offset stay within about 2.5 * 10^11 s of 1970, and 100 ns ticks in a signed
    // 64-bit count hold about 9.2 * 10^11 s either way, so every date read here fits; the check keeps that
    // true should the tick ever become finer.
    long long seconds = DaysFromCivil(year, month, day) * SECONDS_PER_DAY + hour * 3600LL + minute * 60LL +
                        second - offsetSeconds;
    // The spare second leaves room for adding the fraction without overflow.
    constexpr long long LIMIT = std::numeric_limits<DateTicks::rep>::max() / TICKS_PER_SECOND - 1;
    if (seconds > LIMIT || seconds < -LIMIT) return DateProblem(problem, text, "beyond what the clock can hold");
    // The fraction counts forward even before 1970: 1969-12-31T23:59:59.5Z is -1 second plus
    // 5000000 ticks.
    return DateTime(DateTicks(seconds * TICKS_PER_SECOND + fraction));
}

std::optional<Value> ParseChecked(std::string_view text, std::string& problem) {
    Value result;
    CheckedBuilder builder(result);
    bool ok = false;
    try {
        // sax_parse is a template on the handler's type, so it reaches CheckedBuilder's methods
        // although the base's are not virtual. Passing the builder as its base would skip the
        // checks.
        ok = Value::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
    if (!ok || builder.is_errored()) {
        problem = builder.Problem().empty() ? "unreadable" : builder.Problem();
        return std::nullopt;
    }
    return result;
}

std::optional<Value> Parse(std::string_view text, std::string_view what) {
    std::string problem;
    auto value = ParseChecked(text, problem);
    if (!value) Log::Error("{}: invalid JSON: {}", what, problem);
    return value;
}

// "MapDatas" with "[1].Stage" gives "MapDatas[1].Stage", and "a" with "b" gives "a.b"; an empty
// inner path leaves the outer one unchanged.
std::string JoinFieldPath(std::string_view outer, std::string_view inner) {
    if (inner.empty()) return std::string(outer);
    if (inner.front() == '[') return fmt::format("{}{}", outer, inner);
    return fmt::format("{}.{}", outer, inner);
}

std::string IntegerProblem(const Value& value, long double min, long double max) {
    if (!value.is_number()) return fmt::format("expects a whole number, got {}", value.type_name());
    // One common type for all three number kinds lets a negative value compare below `min` instead
    // of wrapping to a large unsigned one.
    long double number = value.is_number_float()      ? static_cast<long double>(value.get<double>())
                         : value.is_number_unsigned() ? static_cast<long double>(value.get<uint64_t>())
                                                      : static_cast<long double>(value.get<int64_t>());
    // A float without a fractional part counts as whole: 3.0 passes, 3.5 does not.
    if (value.is_number_float() && (!std::isfinite(number) || std::trunc(number) != number))
        return fmt::format("expects a whole number, got {}", Shown(value));
    if (number < min || number > max)
        return fmt::format("{} is out of range ({} to {})", Shown(value), static_cast<long long>(min),
                           static_cast<unsigned long long>(max));
    return {};
}

std::string FloatProblem(const Value& value, double max) {
    if (!value.is_number()) return fmt::format("expects a number, got {}", value.type_name());
    double number = value.get<double>();
    // The limit applies to both signs and includes `max` itself.
    if (!std::isfinite(number) || std::fabs(number) > max)
        return fmt::format("{} is out of range for a number here", Shown(value));
    return {};
}

std::string Dump(const Value& value) {
    // Gives compact text on one line. Invalid UTF-8 is replaced instead of throwing, so a bad
    // string can still be shown in an error message.
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace Engine::Json
