#pragma once
// Orders texts the way people read numbers in them: "item2" before "item10".
#include <string_view>

namespace Core::Extension {

class NaturalStringComparer {
public:
    // Negative when x comes first, 0 when equal, positive when y comes first. A null text (nullptr)
    // comes before any text; two nulls are equal.
    int Compare(const char* x, const char* y) const;
    int Compare(std::string_view x, std::string_view y) const { return NaturalCompare(x, y); }
    // For sorting: true when x comes strictly before y.
    bool operator()(std::string_view x, std::string_view y) const { return NaturalCompare(x, y) < 0; }

private:
    static int NaturalCompare(std::string_view x, std::string_view y);
};

}  // namespace Core::Extension
