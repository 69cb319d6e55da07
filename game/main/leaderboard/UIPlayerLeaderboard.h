#pragma once
// UIPlayerLeaderboard: one leaderboard row (a podium place, a list cell or the player's own row): rank,
// display name as plain text, statistic value and the board's icon; a tap hands the row's entry to OnClick.
// The click is hooked at creation, or on the first frame for a row made outside a scene build.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/main/leaderboard/PlayerLeaderboardEntryExtended.h"

namespace Vantor::Leaderboard {

class UIPlayerLeaderboard : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> ImgAvatar;
    Engine::Ref<Engine::Text> TxtValue;
    Engine::Ref<Engine::Text> TxtName;
    Engine::Ref<Engine::Text> TxtRank;  // may be absent
    Engine::Ref<Engine::Image> ImgIcon;
    std::map<TypeLeaderboardCategory, std::string> SpriteLeaderboardCategories;  // board -> icon sprite
    Engine::Ref<Engine::Button> BtnClick;
    std::function<void(const PlayerLeaderboardEntryExtended&)> OnClick;
    PlayerLeaderboardEntryExtended Entry;  // the row shown

    void SetUp(const PlayerLeaderboardEntryExtended& entry);

protected:
    void Awake() override;
    void Start() override;

private:
    void HookClick();
    bool _clickHooked = false;
};

}  // namespace Vantor::Leaderboard
