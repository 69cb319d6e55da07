/*
 * Numbers the loading kinds from 0 to 17 without gaps, so a simple range check can tell a known
 * kind.
 */
#pragma once
// The kinds of loading overlay.
#include "engine/core/Json.h"

namespace Core::Loading {

enum class TypeLoading {
    None = 0,
    SplashLoading = 1,
    StartupLoading = 2,
    SceneLoading = 3,
    LoginLoading = 4,
    DataSyncPopup = 5,
    ResumeLoading = 6,
    ServerConnecting = 7,
    MatchmakingLoading = 8,
    RewardProcessingPopup = 9,
    AssetLoadingPopup = 10,
    SavingPopup = 11,
    DownloadingUpdate = 12,
    LoadingTipPopup = 13,
    LoadingCharacterSelect = 14,
    LoadingInventory = 15,
    LoadingShopItems = 16,
    // Validate takes this member as its upper bound, so a kind numbered after it needs that bound
    // moved.
    LoadingBattleResult = 17,
};

}  // namespace Core::Loading
