/*
 * Builds the summon button, keeps it hidden until the hero owns the skill, and then refreshes it
 * on a timer. Start runs WaitForSkill, which polls for ownership, shows the button and schedules
 * SetUp. A press goes through OnClick to the summon system, which lowers QuantityGraveStone by
 * reference; the system also raises that count as stones drop. SetUp derives both the fill and the
 * lock from the hero's skill component, so the button keeps no cooldown of its own.
 */
#include "game/gameplay/pet/UISkillSummonPet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/pet/SkillSummonPetSystem.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillSummonPetComponent.h"

namespace Vantor::Pet {

UISkillSummonPet* UISkillSummonPet::Build(Engine::Node& canvas) {
    UISkillSummonPet* ui = nullptr;
    canvas.GetRuntime().Instantiate(
        "SummonPet",
        [&](Engine::Node& holder) {
            holder.AddBehaviour<Engine::RectTransform>()->Place({0.5f, 0.5f}, {120, 120}, {50, -300});
            Engine::Button* button = Engine::Ui::CreateButton(holder, "BtnSummon", "Summon", {120, 120});
            Engine::Image* fill =
                Engine::Ui::CreateImage(button->GetNode(), "Cooldown", {120, 120}, {0, 0}, {0, 0, 0, 0.55f});
            fill->RaycastTarget = false;
            fill->FillAmount = 0.0f;
            fill->FillMethod = Engine::UiFillMethod::Vertical;
            Engine::Text* count =
                Engine::Ui::CreateText(button->GetNode(), "GraveStones", "0", 26, {60, 36}, {38, 38});
            button->GetNode().SetActive(false);  // shown once the hero owns the skill
            ui = holder.AddBehaviour<UISkillSummonPet>();
            // Awake attaches the press handler only if _btnSummon is set, so the references are
            // assigned inside this setup callback.
            ui->_btnSummon = Engine::Ref<Engine::Button>(button);
            ui->_imgCooldownSummon = Engine::Ref<Engine::Image>(fill);
            ui->_txtQuantityGraveStone = Engine::Ref<Engine::Text>(count);
        },
        &canvas);
    return ui;
}

void UISkillSummonPet::Awake() {
    Singleton::Awake();
    // An object that is not the registered instance stays inert: no handler here and no polling in
    // Start.
    if (Instance().Get() != this) return;
    _entityManager = &Engine::DefaultWorld::Get();
    if (!_btnSummon) return;
    Engine::Ref<UISkillSummonPet> self(this);
    _btnSummon->OnClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void UISkillSummonPet::Start() {
    if (Instance().Get() != this) return;
    StartRoutine(WaitForSkill());
}

Engine::Routine UISkillSummonPet::WaitForSkill() {
    while (true) {
        bool owned = false;
        // The skill list is asked for only once a hero entity exists; until then the check simply
        // repeats after CHECK_OWNER_RATE seconds.
        if (!Skill::SkillMN::PlayerEntity().IsNull())
            for (const auto& skill : Skill::SkillMN::GetPlayerOwnerSkills())
                owned = owned || skill.TypeSkill == Skill::TypeSkill::SkillSummonPet;
        if (owned) break;
        co_await Engine::Wait(CHECK_OWNER_RATE);
    }
    if (Engine::Button* button = _btnSummon.Get()) button->GetNode().SetActive(true);
    Engine::Ref<UISkillSummonPet> self(this);
    InvokeRepeating(
        [self] {
            if (self) self->SetUp();
        },
        0.0f, REFRESH_RATE);
}

void UISkillSummonPet::OnClick() {
    // Locked at once: a second press before the next refresh cannot summon again.
    if (Engine::Button* button = _btnSummon.Get()) button->Interactable = false;
    SkillSummonPetSystem::UseSkill(QuantityGraveStone);
    // Refreshes at once instead of waiting for the timer. If nothing was spent, the cooldown is
    // unchanged and this lifts the lock again.
    SetUp();
}

void UISkillSummonPet::SetUp() {
    if (_txtQuantityGraveStone) _txtQuantityGraveStone->Content = std::to_string(QuantityGraveStone);
    Skill::SkillSummonPetComponent skill;
    float fill = 0.0f;
    // A cooldown of 5 out of 10 gives a fill of 0.5 and a locked button; 0.5 out of 10 gives 0.05,
    // which is ready. The system's countdown can end slightly below 0, which the clamp turns into
    // 0. A missing component or an unusable total leaves the fill at 0.
    if (_entityManager && _entityManager->TryGetComponent(Skill::SkillMN::PlayerEntity(), skill) &&
        skill.TimeCooldown > 0.0f && std::isfinite(skill.TimeCooldown) && std::isfinite(skill.Cooldown))
        fill = std::clamp(skill.Cooldown / skill.TimeCooldown, 0.0f, 1.0f);
    if (_imgCooldownSummon) _imgCooldownSummon->FillAmount = fill;
    if (_btnSummon) _btnSummon->Interactable = fill <= READY_FILL;
}

}  // namespace Vantor::Pet
