/*
 * Fills the rune popup in one pass: SetUp remembers the rune, sets the slot, name and rarity
 * texts, removes what the previous rune left, then adds skill cards or stat lines according to the
 * definition's kind. An id without a definition is logged and shown as the name, with no cards or
 * lines.
 */
#include "game/main/rune/UIRuneDetail.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/rune/RunePropertyInfo.h"
#include "game/main/rune/RuneSkillInfo.h"

namespace Vantor::Rune {

namespace {

// Walks from the last child down, so a child that leaves the list at once shifts no index still to
// be visited.
void DestroyChildren(Engine::Node* node) {
    if (!node) return;
    for (size_t i = node->ChildCount(); i-- > 0;) node->Child(i)->Destroy();
}

}  // namespace

// Asks in order: the table already held, the live skill manager's, then the data file. Only the
// file's table is kept in SkillTable, so until then the manager is asked again.
const Skill::SkillDataSO* UIRuneDetail::Skills() {
    if (SkillTable) return SkillTable.get();
    try {
        if (Skill::SkillMN::Instance().IsAlive()) return &Skill::SkillMN::GetSkillDataSo();
    } catch (const std::exception&) {
        // no table in this scene's skill manager: fall back on the data file
    }
    SkillTable = Engine::Assets::Load<Skill::SkillDataSO>("skills");
    return SkillTable.get();
}

void UIRuneDetail::SetUp(const Vantor::Rune::Rune& rune) {
    _shown = rune;
    const RuneData* data = rune.Data();
    if (!data) Engine::Log::Error("Rune detail: no rune definition {}", rune.Id);
    if (UIRuneSlot* slot = UiRuneSlot.Get()) slot->SetUp(&rune);
    if (Engine::Text* text = TxtName.Get()) text->Content = data ? data->Name : rune.Id;
    if (Engine::Text* text = TxtRarity.Get()) text->Content = data ? Inventory::Enums::Name(data->Rarity) : "";
    ClearProperties();
    DestroyChildren(UiSkillDetailsContainer.Get());
    if (!data) return;

    if (data->TypeRune == TypeRune::Skill) {
        const auto* info = data->GetInfo<RuneSkillInfo>();
        Engine::Node* container = UiSkillDetailsContainer.Get();
        // The table is looked up only when there are skills to show; a null one makes the loop log
        // and skip its entries.
        const Skill::SkillDataSO* skills = info && !info->Skills.empty() ? Skills() : nullptr;
        for (size_t i = 0; info && container && PrefabUISkillDetail && i < info->Skills.size(); ++i) {
            const auto& [typeSkill, level] = info->Skills[i];
            if (!skills || !skills->HasSkillData(typeSkill)) {
                Engine::Log::Error("Rune detail: no skill {} in the skill table", Skill::Name(typeSkill));
                continue;
            }
            if (Skill::UISkillDetail* card = PrefabUISkillDetail(*container))
                card->SetUp(Skill::SkillBuffer{typeSkill, level}, skills->GetSkillData(typeSkill));
        }
    } else if (const auto* info = data->GetInfo<RunePropertyInfo>()) {
        ShowProperties(info->Properties);
    }
    TintRarity(data->Rarity);
}

}  // namespace Vantor::Rune
