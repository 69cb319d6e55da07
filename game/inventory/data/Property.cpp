/*
 * Turns the value text of a property into numbers and back. The text is the source: ParseValue
 * splits Value at "/" and fills the fields from the pieces, and the constructors that take a
 * value, Copy and from_json all end in it. Add goes the other way, changing the numbers first and
 * then rewriting Value from them. ValueProblem checks the amount without changing the property, to
 * catch texts that ParseValue lets pass.
 */
#include "game/inventory/data/Property.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace Inventory::Data {
namespace {

using Enums::ElementId;
using Enums::PropertyId;

// A fixed list instead of std::isspace, which depends on the locale and is undefined for negative
// char values.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Gives at least one piece, even for empty text, so callers may use element 0 unchecked. "5/"
// gives "5" and "". The pieces are views into text and last no longer than its characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Two runs of ASCII digits joined by one hyphen.
bool IsRange(std::string_view text, std::string_view& first, std::string_view& second) {
    size_t hyphen = text.find('-');
    // A leading hyphen is a minus sign, so "-5" is no range; "5-" fails for its missing end.
    if (hyphen == std::string_view::npos || hyphen == 0 || hyphen + 1 >= text.size()) return false;
    first = text.substr(0, hyphen);
    second = text.substr(hyphen + 1);
    auto allDigits = [](std::string_view s) {
        for (char c : s) {
            if (c < '0' || c > '9') return false;
        }
        return true;
    };
    return allDigits(first) && allDigits(second);
}

int ParseIntOrThrow(std::string_view text, std::string_view what, const Property& property) {
    int value = 0;
    if (!TryParseInt(text, value)) {
        throw std::invalid_argument(fmt::format("Property {} \"{}\": {} \"{}\" is not an integer",
                                                Enums::Name(property.Id), property.Value, what, text));
    }
    return value;
}

ElementId ParseElement(std::string_view text, const Property& property) {
    // Lets a text skip the element and still give a duration: "5-12//3" is Physic with duration 3.
    if (text.empty()) return ElementId::Physic;
    auto element = Enums::FromName<ElementId>(text);
    if (!element) {
        throw std::invalid_argument(fmt::format("Property {} \"{}\": \"{}\" is not an element",
                                                Enums::Name(property.Id), property.Value, text));
    }
    return *element;
}

// a + b held within [low, int max].
int SaturatedSum(int a, int b, int64_t low = std::numeric_limits<int>::min()) {
    // Added in 64 bits, where two ints cannot overflow: 2147483647 + 1 is clamped back to
    // 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, low, std::numeric_limits<int>::max()));
}

}  // namespace

bool TryParseInt(std::string_view text, int& value) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes no leading plus, so it is removed here; without the sign check after it
    // "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end test refuses trailing characters, as in "12x". value is still untouched here, so a
    // failed parse leaves the caller's number alone.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

Property::Property(PropertyId id, std::string_view value, bool percentage)
    : Id(id), Value(value), Percentage(percentage) {
    ParseValue();
}

void Property::ParseValue() {
    std::vector<std::string_view> parts = Split(Value, '/');
    // Other properties ignore what follows the first "/".
    if (Id == PropertyId::Damage || Id == PropertyId::Resistance) {
        if (parts.size() == 3) {
            Element = ParseElement(parts[1], *this);
            Duration = ParseIntOrThrow(parts[2], "duration", *this);
        } else if (parts.size() == 2) {
            Element = ParseElement(parts[1], *this);
        } else {
            Element = ElementId::Physic;
        }
    }

    std::string_view amount = parts[0];
    std::string_view first, second;
    if (IsRange(amount, first, second)) {
        Min = ParseIntOrThrow(first, "range start", *this);
        Max = ParseIntOrThrow(second, "range end", *this);
    } else if (!amount.empty() && amount.back() == '%') {
        std::string digits;
        for (char c : amount) {
            if (c != '%') digits += c;
        }
        ValueInt = ParseIntOrThrow(digits, "percentage", *this);
        Percentage = true;
    } else {
        int parsed = 0;
        if (TryParseInt(amount, parsed)) ValueInt = parsed;
    }
}

Property Property::Copy() const {
    return Property(Id, Value, Percentage);
}

void Property::Add(int value) {
    std::string amount;
    // A Min of 1 or more marks the amount as a range: "5-12" plus 3 becomes "8-15".
    if (Min >= 1) {
        // A range is written as two unsigned numbers; an end below 0 could not be read back.
        Min = SaturatedSum(Min, value, 0);
        Max = SaturatedSum(Max, value, 0);
        amount = fmt::format("{}-{}", Min, Max);
    } else {
        ValueInt = SaturatedSum(ValueInt, value);
        amount = std::to_string(ValueInt);
    }
    // Physic can be left out because ParseValue falls back to it when there is no second piece.
    if (Element != ElementId::Physic) {
        amount += '/';
        amount += Enums::Name(Element);
    }
    Value = std::move(amount);
}

std::string Property::ValueProblem() const {
    // The vector is gone after this line, but the view stays valid because it points into Value.
    std::string_view amount = Split(Value, '/')[0];
    std::string_view first, second;
    int number = 0;
    if (IsRange(amount, first, second)) {
        int low = 0, high = 0;
        // IsRange has let through digits only, so a failure here means the number is too large.
        if (!TryParseInt(first, low) || !TryParseInt(second, high))
            return fmt::format("the range \"{}\" does not fit an int", amount);
        if (low > high) return fmt::format("the range \"{}\" runs backwards", amount);
        return {};
    }
    if (!amount.empty() && amount.back() == '%') return {};  // ParseValue refuses a bad percentage itself
    if (TryParseInt(amount, number)) return {};
    return fmt::format("the amount \"{}\" is not an integer, a percentage or a range", amount);
}

void to_json(Engine::Json::Value& json, const Property& property) {
    json = Engine::Json::Value::object();
    json["Id"] = property.Id;
    json["Value"] = property.Value;
    json["Percentage"] = property.Percentage;
    json["ValueInt"] = property.ValueInt;
    json["Min"] = property.Min;
    json["Max"] = property.Max;
    json["Duration"] = property.Duration;
    json["Element"] = property.Element;
}

void from_json(const Engine::Json::Value& json, Property& property) {
    if (!json.is_object())
        throw std::invalid_argument(std::string("Property expects an object, got ") + json.type_name());
    Engine::Json::ReadField(json, "Id", property.Id);
    Engine::Json::ReadField(json, "Value", property.Value);
    Engine::Json::ReadField(json, "Percentage", property.Percentage);
    Engine::Json::ReadField(json, "ValueInt", property.ValueInt);
    Engine::Json::ReadField(json, "Min", property.Min);
    Engine::Json::ReadField(json, "Max", property.Max);
    Engine::Json::ReadField(json, "Duration", property.Duration);
    Engine::Json::ReadField(json, "Element", property.Element);
    // Comes last so that the text wins over stored numbers: Value "15" with a stored ValueInt of 3
    // ends as 15.
    property.ParseValue();
}

}  // namespace Inventory::Data
