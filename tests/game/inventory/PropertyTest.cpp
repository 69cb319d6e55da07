/*
 * Pins the small text format of item properties, amount/element/duration, where the amount is a
 * number, a percentage or a range. ParseValue turns the text into fields, Add changes the amount
 * and writes a new text, and Copy and JSON reading parse that text again. Text and fields
 * therefore have to agree after each change, and much of the checking here is about that round
 * trip. Some malformed texts leave the fields alone while others throw, and separate tables keep
 * the two apart.
 */
#include "game/inventory/data/Property.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using Inventory::Data::Property;
using Inventory::Enums::ElementId;
using Inventory::Enums::PropertyId;

namespace {

constexpr int UNSET = -7;  // marks a field the text must leave alone

// Assigns the fields one by one instead of using the constructor that takes a text, since that one
// parses at once and the presets would come too late. Darkness plays the part of UNSET for the
// element.
Property Preset(PropertyId id, const char* text) {
    Property property;
    property.Id = id;
    property.Value = text;
    property.ValueInt = property.Min = property.Max = property.Duration = UNSET;
    property.Element = ElementId::Darkness;
    return property;
}

// One input with the state expected after parsing; UNSET and Darkness mean that the parser did not
// write the field.
struct ParseCase {
    PropertyId Id;
    const char* Text;
    int ValueInt, Min, Max, Duration;
    ElementId Element;
    bool Percentage;
};

}  // namespace

TEST(Property, ParsesValueTexts) {
    const ElementId KEEP = ElementId::Darkness;
    // Only Damage and Resistance take an element, and a text without one gives them Physic; Armor
    // ignores "Ice" and keeps Darkness. A fourth part, as in "8/Fire/2/9", makes element and
    // duration drop out while the amount 8 still counts. Percent signs are removed wherever they
    // stand, so "1%0%" is 10. "1.5", "-3-5" and a number too large for int change nothing and do
    // not throw.
    const ParseCase cases[] = {
        {PropertyId::Damage, "15", 15, UNSET, UNSET, UNSET, ElementId::Physic, false},
        {PropertyId::AttackSpeed, "10%", 10, UNSET, UNSET, UNSET, KEEP, true},
        {PropertyId::Damage, "5-12/Fire/3", UNSET, 5, 12, 3, ElementId::Fire, false},
        {PropertyId::Armor, "20/Ice", 20, UNSET, UNSET, UNSET, KEEP, false},
        {PropertyId::Armor, "20/Ice/4", 20, UNSET, UNSET, UNSET, KEEP, false},
        {PropertyId::HealthMax, "1.5", UNSET, UNSET, UNSET, UNSET, KEEP, false},
        {PropertyId::Resistance, "-4/", -4, UNSET, UNSET, UNSET, ElementId::Physic, false},
        {PropertyId::Damage, "3/Magic", 3, UNSET, UNSET, UNSET, ElementId::Magic, false},
        {PropertyId::Damage, "8/Fire/2/9", 8, UNSET, UNSET, UNSET, ElementId::Physic, false},
        {PropertyId::Defense, " +7 ", 7, UNSET, UNSET, UNSET, KEEP, false},
        {PropertyId::Defense, "-3-5", UNSET, UNSET, UNSET, UNSET, KEEP, false},
        {PropertyId::Defense, "", UNSET, UNSET, UNSET, UNSET, KEEP, false},
        {PropertyId::CriticalChance, "-5%", -5, UNSET, UNSET, UNSET, KEEP, true},
        {PropertyId::CriticalChance, "1%0%", 10, UNSET, UNSET, UNSET, KEEP, true},
        {PropertyId::Defense, "99999999999", UNSET, UNSET, UNSET, UNSET, KEEP, false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Property p = Preset(c.Id, c.Text);
        p.ParseValue();
        EXPECT_EQ(p.ValueInt, c.ValueInt);
        EXPECT_EQ(p.Min, c.Min);
        EXPECT_EQ(p.Max, c.Max);
        EXPECT_EQ(p.Duration, c.Duration);
        EXPECT_EQ(p.Element, c.Element);
        EXPECT_EQ(p.Percentage, c.Percentage);
        EXPECT_EQ(p.Value, c.Text);
    }
}

TEST(Property, PercentFlagOnceSetStaysSet) {
    Property p(PropertyId::HealthMax, "10%");
    p.Value = "25";
    // Parsing replaces the amount but never clears the flag, so 25 is still a percentage although
    // its text has no sign.
    p.ParseValue();
    EXPECT_EQ(p.ValueInt, 25);
    EXPECT_TRUE(p.Percentage);

    Property flagged(PropertyId::HealthMax, 30, true);
    EXPECT_EQ(flagged.Value, "30");
    EXPECT_TRUE(flagged.Percentage);
}

TEST(Property, BadTextsAreParseErrors) {
    // Element names are case-sensitive, hence "5/fire" fails. A number too large for int throws as
    // a range start, although it is passed over as a plain amount; likewise "1.5%" throws where
    // "1.5" does not.
    const std::pair<PropertyId, const char*> cases[] = {
        {PropertyId::AttackSpeed, "x%"},       {PropertyId::AttackSpeed, "1.5%"},
        {PropertyId::Damage, "5/Flame"},       {PropertyId::Damage, "5/fire"},
        {PropertyId::Damage, "5/Fire/x"},      {PropertyId::Resistance, "5//"},
        {PropertyId::Damage, "99999999999-1"},
    };
    for (const auto& [id, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Property(id, text), std::invalid_argument);
    }
    // Element names only matter for damage and resistance.
    EXPECT_NO_THROW(Property(PropertyId::Armor, "5/Flame"));
}

TEST(Property, AddRewritesTheAmount) {
    struct AddCase {
        PropertyId Id;
        const char* Text;
        int Amount;
        const char* Value;
        int ValueInt, Min, Max;
        bool Percentage;
    };
    // A range moves at both ends: 5-12 plus 5 is 10-17. The new text drops the duration and the
    // percent sign, but the flag stays set. A range starting at 0 is treated as a plain number:
    // "0-4" plus 3 becomes "3", from ValueInt 0, while Min and Max keep 0 and 4.
    const AddCase cases[] = {
        {PropertyId::Damage, "5-12/Fire/3", 5, "10-17/Fire", 0, 10, 17, false},
        {PropertyId::AttackSpeed, "10%", 5, "15", 15, 0, 0, true},
        {PropertyId::Damage, "0-4", 3, "3", 3, 0, 4, false},
        {PropertyId::Damage, "-2", 5, "3", 3, 0, 0, false},
        {PropertyId::Resistance, "4/Ice/2", 1, "5/Ice", 5, 0, 0, false},
        {PropertyId::Armor, "4/Ice", -6, "-2", -2, 0, 0, false},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Property p(c.Id, c.Text);
        p.Add(c.Amount);
        EXPECT_EQ(p.Value, c.Value);
        EXPECT_EQ(p.ValueInt, c.ValueInt);
        EXPECT_EQ(p.Min, c.Min);
        EXPECT_EQ(p.Max, c.Max);
        EXPECT_EQ(p.Percentage, c.Percentage);

        // A copy parses the rewritten text again (a range that became a number stays a number) and keeps the
        // flag.
        Property copy = p.Copy();
        EXPECT_EQ(copy.Value, p.Value);
        EXPECT_EQ(copy.ValueInt, p.ValueInt);
        // Range ends are compared only where the text still holds a range. After "0-4" became "3"
        // the original keeps Max 4, which the copy cannot learn from the text.
        if (p.Min >= 1) {
            EXPECT_EQ(copy.Min, p.Min);
            EXPECT_EQ(copy.Max, p.Max);
        }
        EXPECT_EQ(copy.Element, p.Element);
        EXPECT_EQ(copy.Percentage, p.Percentage);
    }
}

TEST(Property, JsonHoldsAllEightFieldsAndParsesOnRead) {
    Property p(PropertyId::Damage, "5-12/Fire/3");
    // For a range ValueInt stays 0, and the amount lives in Min and Max.
    const char* text = R"({"Id":1,"Value":"5-12/Fire/3","Percentage":false,"ValueInt":0,"Min":5,"Max":12,)"
                       R"("Duration":3,"Element":2})";
    EXPECT_EQ(Engine::Json::ToText(p), text);

    Property back;
    ASSERT_TRUE(Engine::Json::FromText(text, back));
    EXPECT_EQ(back, p);
    EXPECT_EQ(Engine::Json::ToText(back), text);

    // Only the authored fields: the rest comes from parsing.
    Property authored;
    ASSERT_TRUE(Engine::Json::FromText(R"({"Id":7,"Value":"12%"})", authored));
    EXPECT_EQ(authored.Id, PropertyId::AttackSpeed);
    EXPECT_EQ(authored.ValueInt, 12);
    EXPECT_TRUE(authored.Percentage);

    // A bad value text is a logged error and leaves the target as it was.
    Engine::LogCapture log;
    Property untouched(PropertyId::Defense, "4");
    // "Nowhere" is no element name. The failure shows as a false result and a logged error, not as
    // an exception.
    EXPECT_FALSE(Engine::Json::FromText(R"({"Id":1,"Value":"5/Nowhere"})", untouched));
    EXPECT_EQ(untouched, Property(PropertyId::Defense, "4"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Nowhere"));
}

TEST(Property, AddSaturatesAndAlwaysWritesATextThatReadsBack) {
    constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    struct SaturateCase {
        const char* Text;
        int Amount;
        const char* Value;
    };
    // Amounts stop at the limits of int instead of wrapping: 2147483600 plus 1000 is held at
    // 2147483647 while the range start moves on to 1001. Range ends also stop at 0, because a text
    // with a leading minus such as "-3-5" is not read as a range.
    const SaturateCase cases[] = {
        {"5-12", -12, "0-0"},                  // range ends stop at 0 instead of "-7-0"
        {"5-12/Fire", -100, "0-0/Fire"},
        {"1-2147483600", 1000, "1001-2147483647"},
        {"2147483000", 1000, "2147483647"},
        {"-2147483000", -1000, "-2147483648"},
    };
    for (const SaturateCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Property p(PropertyId::Damage, c.Text);
        p.Add(c.Amount);
        EXPECT_EQ(p.Value, c.Value);
        // What is written reads back as the fields hold.
        Property reread(PropertyId::Damage, p.Value);
        EXPECT_EQ(reread.Min, p.Min);
        EXPECT_EQ(reread.Max, p.Max);
        if (p.Min < 1) {
            EXPECT_EQ(reread.ValueInt, p.ValueInt);
        }
    }
    Property top(PropertyId::Armor, MAX);
    // MAX plus MAX does not fit in an int, and signed overflow is undefined in C++, so the sum has
    // to be limited before it is stored.
    top.Add(MAX);
    EXPECT_EQ(top.ValueInt, MAX);
    Property bottom(PropertyId::Armor, MIN);
    bottom.Add(MIN);
    EXPECT_EQ(bottom.ValueInt, MIN);
}
