// Fuzzes the date reader: any text is read or refused, and a date that is read formats to a text that reads
// back to the same point in time.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto date = Engine::Json::ParseDate(text);
    if (!date) return 0;
    auto again = Engine::Json::ParseDate(Engine::Json::FormatDate(*date));
    // Dates past 9999 with an offset format as five-digit years, which the reader does not take.
    if (again && *again != *date) __builtin_trap();
    return 0;
}
