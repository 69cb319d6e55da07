#pragma once
// UIMission: one row of the missions list: the mission's text, its progress as text and bar, what it pays
// (a resource icon, a mystery item or a mystery rune, and the amount) and one of three ends: the claim
// button with its ready mark, the Go button, or the claimed mark. Set the fields in the builder.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/mission/Mission.h"
#include "game/main/mission/MissionData.h"

namespace Vantor::Missions {

class UIMission : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> _txtDescription;
    Engine::Ref<Engine::Text> _txtQuantityProgress;
    Engine::Ref<Engine::Slider> _sliderProgress;
    Engine::Ref<Engine::Button> _btnClaim;
    Engine::Ref<Engine::Button> _btnGo;
    Engine::Ref<Engine::Node> _objClaimed;
    Engine::Ref<Engine::Node> _objReadyClaim;
    Engine::Ref<Engine::Text> _txtQuantityReward;
    Engine::Ref<Engine::Image> _uiRuneSlot;  // the rune reward's look, tinted by _colorRarities
    std::function<glm::vec4(Inventory::Enums::ItemRarity)> _colorRarities;
    Engine::Ref<Equipment::UIItemEquipmentControl> _uiItemEquipmentControl;
    Engine::Ref<Engine::Image> _imgReward;
    std::map<TypeRewardMission, std::string> _spriteRewardMissions;  // icon sprite per resource reward
    std::map<TypeRewardMission, glm::vec4> _colorRewardMissions;     // icon tint per resource reward

    std::optional<Missions::Mission> Mission;  // the row's progress record, none before any progress
    Missions::MissionData MissionData;
    std::function<void(UIMission&)> OnClaim;
    std::function<void(TypeMission)> OnGo;

    // Shows a definition with no progress yet. A reward kind outside the enum is reported as
    // std::out_of_range (the reward views stay hidden).
    void SetData(const Missions::MissionData& data);
    // Shows the progress record (none: progress 0, not claimed) and the end that fits it.
    void SetMission(const Missions::Mission* mission);

protected:
    // The buttons are hooked at creation, or at the first SetData or frame for a row made outside a scene
    // build.
    void Awake() override { HookButtons(); }
    void Start() override { HookButtons(); }

private:
    void HookButtons();

    bool _buttonsHooked = false;
};

}  // namespace Vantor::Missions
