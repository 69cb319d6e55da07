#pragma once
// The small values the ads service hands over with its events: an error, a reward, a paid amount, a banner
// size and position, and the app state.
#include <cstdint>
#include <string>

#include "engine/core/Json.h"

namespace Platform::Ads {

// Why a load or a show failed. ToString is the text the game logs after its own line.
struct AdError {
    int Code = 0;
    std::string Message;
    std::string ToString() const;
};

// What a rewarded ad grants when the player watched it through.
struct AdReward {
    std::string Type;
    double Amount = 0.0;
};

// Revenue of one impression, in millionths of the currency unit.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

// Banner size in canvas units.
struct AdSize {
    int Width = 468;
    int Height = 60;
    static constexpr AdSize FullBanner() { return {468, 60}; }
    bool operator==(const AdSize&) const = default;
};
VANTOR_JSON(AdSize, Width, Height)

// Where a banner sits on the screen. Stored as its integer value.
enum class AdPosition { Top = 0, Bottom = 1, Center = 2 };

enum class AppState { Foreground = 0, Background = 1 };
const char* AppStateName(AppState state);

}  // namespace Platform::Ads
