/*
 * Feeds a recycling list from a stored vector of rows. SetUp stores the new entries first, hooks
 * the list if that is still to be done, and then sets the count and refreshes, so cells bound from
 * there on read the new rows.
 */
#include "game/main/leaderboard/UILeaderboardView.h"

namespace Vantor::Leaderboard {

void UILeaderboardView::HookList() {
    Engine::RecyclingList* list = Scroller.Get();
    // The flag is set only once a list exists, so a later SetUp can still hook it.
    if (_listHooked || !list) return;
    _listHooked = true;
    list->ItemSize.y = CellViewSize;
    Engine::Ref<UILeaderboardView> self(this);
    list->CreateCell = [self](Engine::Node& content) -> Engine::Node* {
        if (!self || !self->PrefabUIPlayerLeaderboard) return nullptr;
        UIPlayerLeaderboard* row = self->PrefabUIPlayerLeaderboard(content);
        if (!row) return nullptr;
        // OnClick is looked up at the click, so it may be set after the cells were made.
        row->OnClick = [self](const PlayerLeaderboardEntryExtended& entry) {
            if (self && self->OnClick) self->OnClick(entry);
        };
        return &row->GetNode();
    };
    list->BindCell = [self](Engine::Node& cell, int index) {
        if (!self || index < 0 || static_cast<size_t>(index) >= self->_playerLeaderboards.size()) return;
        if (auto* row = cell.GetBehaviour<UIPlayerLeaderboard>()) row->SetUp(self->_playerLeaderboards[index]);
    };
}

void UILeaderboardView::SetUp(std::vector<PlayerLeaderboardEntryExtended> entries) {
    _playerLeaderboards = std::move(entries);
    HookList();
    if (Engine::RecyclingList* list = Scroller.Get()) {
        list->SetCount(static_cast<int>(_playerLeaderboards.size()));
        list->Refresh();
    }
}

}  // namespace Vantor::Leaderboard
