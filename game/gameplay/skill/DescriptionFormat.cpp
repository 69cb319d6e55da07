/*
 * Formats floats by way of a short decimal string instead of binary arithmetic. ToDecimal rounds
 * to 7 significant digits, Fixed may round those digits again, and Place puts in the point,
 * padding and sign. General and Fixed handle NaN and infinity first, because ToDecimal needs a
 * finite value.
 */
#include "game/gameplay/skill/DescriptionFormat.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Vantor::Skill {

namespace {

constexpr int SIGNIFICANT_DIGITS = 7;

// The value rounded to 7 significant digits: its digits (no dot) and the power of ten of the first one.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

Decimal ToDecimal(float value) {
    Decimal d;
    d.Negative = std::signbit(value);
    char buffer[32];
    // The precision counts digits after the point, so 6 plus the leading one makes 7.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                   std::chars_format::scientific, SIGNIFICANT_DIGITS - 1);
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.Digits += c;
    // from_chars rejects a leading '+', so it is stepped over; a '-' is left for it to parse.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.Exponent);
    return d;
}

// Writes the decimal in plain form with `decimals` digits after the point (-1: as many as it has).
std::string Place(const Decimal& d, int decimals) {
    std::string whole;
    std::string fraction;
    if (d.Exponent >= 0) {
        // Large values are padded with zeros: 1e10 has 7 digits and exponent 10, so four zeros
        // follow.
        for (int i = 0; i <= d.Exponent; ++i) whole += i < int(d.Digits.size()) ? d.Digits[size_t(i)] : '0';
        if (int(d.Digits.size()) > d.Exponent + 1) fraction = d.Digits.substr(size_t(d.Exponent + 1));
    } else {
        whole = "0";
        // For 0.05 the exponent is -2, giving one zero before the digits.
        fraction = std::string(size_t(-d.Exponent - 1), '0') + d.Digits;
    }
    if (decimals < 0) {
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    } else {
        fraction.resize(size_t(decimals), '0');
    }
    // Stops a value whose written digits are all zero from showing as "-0".
    bool zero = whole.find_first_not_of('0') == std::string::npos &&
                fraction.find_first_not_of('0') == std::string::npos;
    std::string out = d.Negative && !zero ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

}  // namespace

std::string DescriptionFormat::General(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0f) return "0";
    return Place(ToDecimal(value), -1);
}

std::string DescriptionFormat::Fixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (decimals < 0) decimals = 0;
    Decimal d = ToDecimal(value);
    if (value == 0.0f) d = Decimal{};
    // Digits kept before the cut; the first one dropped decides, halves going away from zero.
    int keep = d.Exponent + 1 + decimals;
    if (value != 0.0f && keep < int(d.Digits.size())) {
        bool up = keep >= 0 && d.Digits[size_t(keep)] >= '5';
        // No digit survives the cut, but it may round up into the last place: 0.05 with one
        // decimal has keep 0 and first digit 5, and becomes "0.1".
        if (keep <= 0) {
            d.Digits = up ? "1" : "0";
            d.Exponent = up ? -decimals : 0;
            if (!up) d.Negative = false;
        } else {
            d.Digits.resize(size_t(keep));
            if (up) {
                int i = keep - 1;
                while (i >= 0 && d.Digits[size_t(i)] == '9') d.Digits[size_t(i--)] = '0';
                if (i >= 0) {
                    ++d.Digits[size_t(i)];
                } else {
                    // All nines carried over: 9.96 with one decimal keeps "99", turns to "00",
                    // then "100" with exponent 1, written "10.0".
                    d.Digits.insert(d.Digits.begin(), '1');
                    ++d.Exponent;
                }
            }
        }
    }
    // Zero arrives with no digits, since the default Decimal replaced it.
    if (d.Digits.empty()) d.Digits = "0";
    return Place(d, decimals);
}

}  // namespace Vantor::Skill
