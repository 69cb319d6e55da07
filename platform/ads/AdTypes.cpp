/*
 * Formats ad errors and app states as text, for example "Code: 3, Message: No fill."
 */
#include "platform/ads/AdTypes.h"

#include <fmt/format.h>

namespace Platform::Ads {

std::string AdError::ToString() const {
    return fmt::format("Code: {}, Message: {}", Code, Message);
}

const char* AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace Platform::Ads
