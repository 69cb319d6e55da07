#pragma once
// Property: one stat line of an item or a rune, authored as a short value text ("15", "10%", "5-12/Fire/3")
// that is parsed into numbers.
#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "game/inventory/enums/ElementId.h"
#include "game/inventory/enums/PropertyId.h"

namespace Inventory::Data {

// Value text: pieces split at "/". The first is the amount: an integer, an integer with "%" (a percentage) or
// a range "min-max". For Damage and Resistance the second names the element (empty: Physic) and the third is
// a duration. The derived fields are filled by ParseValue and written to JSON too.
struct Property {
    Enums::PropertyId Id = Enums::PropertyId::Accuracy;
    std::string Value;
    bool Percentage = false;
    int ValueInt = 0;
    int Min = 0;
    int Max = 0;
    int Duration = 0;
    Enums::ElementId Element = Enums::ElementId::Physic;

    Property() = default;
    // Sets Id, Value and Percentage, then parses. Throws std::invalid_argument on a bad value text.
    Property(Enums::PropertyId id, std::string_view value, bool percentage = false);
    Property(Enums::PropertyId id, const char* value, bool percentage = false)
        : Property(id, std::string_view(value), percentage) {}
    // A number as its decimal text.
    template <typename N>
    requires(std::integral<N> || std::floating_point<N>) &&
        (!std::same_as<N, bool>)Property(Enums::PropertyId id, N value, bool percentage = false)
        : Property(id, std::string_view(NumberText(value)), percentage) {}

    // Fills the derived fields from Value. Fields the text does not set keep their values, and a true
    // Percentage stays true. Throws std::invalid_argument on a percentage or duration that is not an integer
    // or an element name that is no ElementId member.
    void ParseValue();
    // A new property from this one's Id, Value and Percentage (the derived fields parsed again).
    Property Copy() const;
    // Adds to the amount (both range ends when it is a range) and rewrites Value: the amount, then
    // "/<element>" when the element is not Physic. "%" and a duration are not written back. Sums saturate
    // at the ends of the int range, and range ends stop at 0, so Value always reads back as the fields hold.
    void Add(int value);
    // What is wrong with the amount of Value for a data table, or empty: it must be an integer, a
    // percentage or a range "min-max" with min <= max (ParseValue leaves the fields alone for any other
    // text, which in a table is a mistake).
    std::string ValueProblem() const;

    bool operator==(const Property&) const = default;

private:
    template <typename N>
    static std::string NumberText(N value) {
        return fmt::format("{}", value);
    }
};

// Parses a decimal integer with an optional sign and surrounding white space; false when it is none or
// does not fit an int.
bool TryParseInt(std::string_view text, int& value);

void to_json(Engine::Json::Value& json, const Property& property);
// Reads the fields by name, then parses the value text.
void from_json(const Engine::Json::Value& json, Property& property);

}  // namespace Inventory::Data
