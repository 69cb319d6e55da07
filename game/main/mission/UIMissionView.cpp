/*
 * Binds mission definitions to recycled cells. SetUp stores the definitions and records, hooks the
 * list if that is still to be done and gives it the new count; the list then calls back to
 * CreateCell for a cell and to Bind to fill one. Bind also forwards the row's claim and go presses
 * to the view's own callbacks.
 */
#include "game/main/mission/UIMissionView.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace Vantor::Missions {

namespace {

// The two rows of a cell, in the order they were made: the normal one, then the CompleteDaily one.
std::vector<UIMission*> RowsOf(const Engine::Node& cell) {
    std::vector<UIMission*> rows;
    // Inactive rows are asked for as well, since Bind hides one of the two and needs both the next
    // time.
    cell.GetBehavioursInChildren<UIMission>(rows, true);
    return rows;
}

}  // namespace

void UIMissionView::SetUp(std::vector<MissionData> missionDatas, std::vector<Mission> missions) {
    _missionDatas = std::move(missionDatas);
    _missions = std::move(missions);
    Engine::RecyclingList* list = _scroller.Get();
    if (!list) return;
    // Needed here too, as SetUp may come before Start; once hooked, a further call does nothing.
    Hook();
    if (Engine::ScrollView* view = list->Scroll.Get()) view->SetOffset({0.0f, 0.0f});
    list->SetCount(Count());
    list->Refresh();
}

UIMission* UIMissionView::GetRow(int index) const {
    Engine::RecyclingList* list = _scroller.Get();
    Engine::Node* cell = list ? list->CellFor(index) : nullptr;
    if (!cell) return nullptr;
    for (UIMission* row : RowsOf(*cell))
        if (row->GetNode().ActiveSelf()) return row;
    return nullptr;
}

void UIMissionView::Hook() {
    Engine::RecyclingList* list = _scroller.Get();
    // A missing list leaves _hooked false, so a later call can still do the work.
    if (_hooked || !list) return;
    _hooked = true;
    list->Columns = 1;
    list->ItemSize.y = _cellViewSize;
    Engine::Ref<UIMissionView> self(this);
    list->CreateCell = [self](Engine::Node& content) -> Engine::Node* {
        if (!self || !self->_prefabUIMission || !self->_prefabUIMissionCompleteDaily) return nullptr;
        Engine::RecyclingList* owner = self->_scroller.Get();
        const glm::vec2 size{owner ? owner->ItemSize.x : 500.0f, self->_cellViewSize};
        Engine::Node* cell = Engine::Ui::CreateRect(content, "MissionCell", size);
        // The order of these two calls is what Bind relies on: index 0 is the normal row, index 1
        // the CompleteDaily one.
        UIMission* normal = self->_prefabUIMission(*cell);
        UIMission* completeDaily = self->_prefabUIMissionCompleteDaily(*cell);
        if (!normal || !completeDaily) {
            Engine::Log::Error("Missions: a row template made no row");
            // A cell without both rows would be turned away by Bind, so it is removed at once.
            cell->Destroy();
            return nullptr;
        }
        return cell;
    };
    list->BindCell = [self](Engine::Node& cell, int index) {
        if (self) self->Bind(cell, index);
    };
}

void UIMissionView::Bind(Engine::Node& cell, int index) {
    const std::vector<UIMission*> rows = RowsOf(cell);
    if (rows.size() != 2 || index < 0 || index >= Count()) return;
    const MissionData& data = _missionDatas[size_t(index)];
    const bool completeDaily = data.TypeMission == TypeMission::CompleteDaily;
    UIMission* row = rows[completeDaily ? 1 : 0];
    rows[completeDaily ? 0 : 1]->GetNode().SetActive(false);
    row->GetNode().SetActive(true);
    // Stays null for a mission not started; otherwise it points into _missions, whose contents the
    // next SetUp replaces.
    const Mission* record = nullptr;
    for (const Mission& mission : _missions)
        if (mission.ID == data.ID) {
            record = &mission;
            break;
        }
    row->SetData(data);
    row->SetMission(record);
    Engine::Ref<UIMissionView> self(this);
    row->OnClaim = [self](UIMission& claimed) {
        if (self && self->OnClaim) self->OnClaim(claimed);
    };
    row->OnGo = [self](TypeMission type) {
        if (self && self->OnGo) self->OnGo(type);
    };
}

}  // namespace Vantor::Missions
