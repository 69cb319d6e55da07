/*
 * Fills a row's widgets from an entry and forwards a tap together with that entry. SetUp stores a
 * copy in Entry, so the listener, hooked only once, reports whichever entry the row shows when it
 * is tapped.
 */
#include "game/main/leaderboard/UIPlayerLeaderboard.h"

namespace Vantor::Leaderboard {

void UIPlayerLeaderboard::Awake() { HookClick(); }

void UIPlayerLeaderboard::Start() { HookClick(); }

void UIPlayerLeaderboard::HookClick() {
    if (_clickHooked || !BtnClick) return;
    _clickHooked = true;
    Engine::Ref<UIPlayerLeaderboard> self(this);
    BtnClick->OnClick.AddListener([self] {
        if (self && self->OnClick) self->OnClick(self->Entry);
    });
}

void UIPlayerLeaderboard::SetUp(const PlayerLeaderboardEntryExtended& entry) {
    Entry = entry;
    // Position counts from zero, so 0 is shown as rank 1.
    if (Engine::Text* rank = TxtRank.Get()) rank->Content = std::to_string(static_cast<long long>(entry.Entry.Position) + 1);
    // The name is the player's own text: shown as it stands, never read as markup or a format.
    if (Engine::Text* name = TxtName.Get()) name->Content = entry.Entry.DisplayName;
    if (Engine::Text* value = TxtValue.Get()) value->Content = std::to_string(entry.Entry.StatValue);
    if (Engine::Image* icon = ImgIcon.Get()) {
        // A category missing from the map leaves the icon's current sprite in place.
        auto it = SpriteLeaderboardCategories.find(entry.Category);
        if (it != SpriteLeaderboardCategories.end()) icon->Sprite = it->second;
    }
}

}  // namespace Vantor::Leaderboard
