#include "game/core/scripts/NaturalStringComparer.h"

namespace Core::Extension {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares the digit runs starting at i and j by integer value (any length, no overflow) and moves past them.
int CompareRuns(std::string_view x, size_t& i, std::string_view y, size_t& j) {
    size_t xs = i, ys = j;
    while (i < x.size() && IsDigit(x[i])) ++i;
    while (j < y.size() && IsDigit(y[j])) ++j;
    std::string_view a = x.substr(xs, i - xs), b = y.substr(ys, j - ys);
    while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

int NaturalStringComparer::Compare(const char* x, const char* y) const {
    if (!x || !y) return x == y ? 0 : (x ? 1 : -1);
    return NaturalCompare(x, y);
}

int NaturalStringComparer::NaturalCompare(std::string_view x, std::string_view y) {
    if (x == y) return 0;
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (IsDigit(x[i]) && IsDigit(y[j])) {
            if (int c = CompareRuns(x, i, y, j)) return c;
            continue;
        }
        const auto a = static_cast<unsigned char>(x[i]), b = static_cast<unsigned char>(y[j]);
        if (a != b) return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    // The compared parts are equal: the shorter text comes first.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return 0;
}

}  // namespace Core::Extension
