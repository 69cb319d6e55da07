#pragma once
// DescriptionFormat: how numbers are written into skill descriptions. General is the default text form of a
// float: 7 significant digits, trailing zeros trimmed, never an exponent (0.3f * 100 gives "30", not
// "30.000002"). Fixed is the custom "0" / "0.0" form: that many decimals, halves rounded away from zero
// (2.5 gives "3", 0.25 with one decimal "0.3"), unlike printf.
#include <string>

namespace Vantor::Skill {

class DescriptionFormat {
public:
    static std::string General(float value);
    // `decimals` 0 is the "0" form, 1 the "0.0" form.
    static std::string Fixed(float value, int decimals);
};

}  // namespace Vantor::Skill
