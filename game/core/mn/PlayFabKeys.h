#pragma once
// The backend manager's key enums: an enum-keyed operation uses the member's name as its key text.
namespace Core::PlayFab {

// User-data key names.
enum class UserData { PlayerSkinID = 0, Tutorials = 1, LevelInfos = 2, IDItems = 3, PlayerSkinInfo = 4, ActiveRule = 5,
                      D6Rounds = 6 };
// Title-data key names.
enum class TitleData { TopLevelInfos = 0, NetworkID = 1 };
// Cloud-script function names.
enum class ExecuteCloudScript { SetTitleData = 0 };
// Virtual-currency codes.
enum class VirtualCurrency { GD = 0, DM = 1, EC = 2 };
// Player-event names.
enum class PlayerEvent { ButtonClicked = 0, ToggleClicked = 1 };

const char* NameOf(UserData key);
const char* NameOf(TitleData key);
const char* NameOf(ExecuteCloudScript function);
const char* NameOf(VirtualCurrency code);
const char* NameOf(PlayerEvent event);

}  // namespace Core::PlayFab
