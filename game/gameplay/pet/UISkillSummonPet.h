#pragma once
// UISkillSummonPet: the battle screen's summon button: the gravestones waiting to be raised and the skill's
// cooldown as a fill. It shows once the hero owns the summon-pet skill; a press summons at once and locks the
// button until the cooldown is nearly over.
#include "ecs/World.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/Singleton.h"

namespace Vantor::Pet {

class UISkillSummonPet : public Core::DesignPattern::Singleton<UISkillSummonPet> {
public:
    // Scene settings.
    Engine::Ref<Engine::Button> _btnSummon;
    Engine::Ref<Engine::Image> _imgCooldownSummon;
    Engine::Ref<Engine::Text> _txtQuantityGraveStone;
    // Gravestones dropped and not yet summoned in this battle.
    int QuantityGraveStone = 0;

    // The fill at or below which the button takes presses again.
    static constexpr float READY_FILL = 0.1f;
    static constexpr float CHECK_OWNER_RATE = 1.0f;
    static constexpr float REFRESH_RATE = 0.25f;

    // The battle screen's button (hidden until the hero owns the skill), left of the mana button.
    static UISkillSummonPet* Build(Engine::Node& canvas);

    // Shows the gravestone count and the cooldown fill, and takes presses exactly when the fill is READY_FILL
    // or less.
    void SetUp();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine WaitForSkill();
    void OnClick();

    Ecs::World* _entityManager = nullptr;
};

}  // namespace Vantor::Pet
