/*
 * Fills one mission row from its definition and then from the player's progress. SetData stores
 * the definition and picks the reward view; SetMission must follow it, since it reads the required
 * amount from the stored definition and sets the bar and the end of the row. Clicks leave through
 * OnClaim and OnGo.
 */
#include "game/main/mission/UIMission.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace Vantor::Missions {

namespace {

void Show(const Engine::Ref<Engine::Node>& node, bool shown) {
    if (Engine::Node* n = node.Get()) n->SetActive(shown);
}

// For widgets, switches the node that carries them; a reference that is not set is skipped.
template <typename T>
void Show(const Engine::Ref<T>& widget, bool shown) {
    if (T* w = widget.Get()) w->GetNode().SetActive(shown);
}

}  // namespace

void UIMission::HookButtons() {
    // With neither button set the flag stays false, so a later call tries again. Once one is
    // hooked no further call does anything, so set both buttons before the first.
    if (_buttonsHooked || (!_btnClaim && !_btnGo)) return;
    _buttonsHooked = true;
    // The listeners look up the callbacks at click time, so OnClaim and OnGo may be set or
    // replaced after hooking.
    Engine::Ref<UIMission> self(this);
    if (Engine::Button* claim = _btnClaim.Get())
        claim->OnClick.AddListener([self] {
            if (self && self->OnClaim) self->OnClaim(*self);
        });
    if (Engine::Button* go = _btnGo.Get())
        go->OnClick.AddListener([self] {
            if (self && self->OnGo) self->OnGo(self->MissionData.TypeMission);
        });
}

void UIMission::SetData(const Missions::MissionData& data) {
    HookButtons();
    MissionData = data;
    if (Engine::Text* text = _txtDescription.Get()) text->Content = data.Description;
    if (Engine::Text* text = _txtQuantityProgress.Get())
        text->Content = fmt::format("0/{}", data.QuantityRequired);
    // Rows can be reused for another mission, so the former reward must be hidden before the
    // switch shows the new one.
    Show(_imgReward, false);
    Show(_uiItemEquipmentControl, false);
    Show(_uiRuneSlot, false);
    const RewardMissionInfo& reward = data.RewardMissionInfo;
    if (Engine::Text* text = _txtQuantityReward.Get()) text->Content = std::to_string(reward.Quantity);
    switch (reward.TypeRewardMission) {
        case TypeRewardMission::Gold:
        case TypeRewardMission::Diamond:
        case TypeRewardMission::Energy:
        case TypeRewardMission::Exp:
            if (Engine::Image* image = _imgReward.Get()) {
                auto sprite = _spriteRewardMissions.find(reward.TypeRewardMission);
                image->Sprite = sprite != _spriteRewardMissions.end() ? sprite->second : std::string();
                auto color = _colorRewardMissions.find(reward.TypeRewardMission);
                image->Color = color != _colorRewardMissions.end() ? color->second : glm::vec4(1);
                image->GetNode().SetActive(true);
            }
            break;
        case TypeRewardMission::Item:
            if (Equipment::UIItemEquipmentControl* item = _uiItemEquipmentControl.Get()) {
                item->GetNode().SetActive(true);
                item->SetMystery(reward.Rarity, nullptr);
            }
            break;
        case TypeRewardMission::Rune:
            if (Engine::Image* rune = _uiRuneSlot.Get()) {
                rune->Color = _colorRarities ? _colorRarities(reward.Rarity) : glm::vec4(1);
                rune->GetNode().SetActive(true);
            }
            break;
        default:
            throw std::out_of_range("typeRewardMission");
    }
}

void UIMission::SetMission(const Missions::Mission* mission) {
    // Copies the record, so the row does not depend on the caller's pointer afterwards.
    Mission = mission ? std::optional<Missions::Mission>(*mission) : std::nullopt;
    Show(_btnClaim, false);
    Show(_btnGo, false);
    Show(_objReadyClaim, false);
    Show(_objClaimed, false);
    const int progress = mission ? mission->QuantityProgress : 0;
    const int required = MissionData.QuantityRequired;
    if (Engine::Text* text = _txtQuantityProgress.Get())
        text->Content = fmt::format("{}/{}", progress, required);
    // For 3 of 10 the bar stands at 0.3; for 12 of 10 the text reads "12/10" and the bar stops at
    // 1. A required amount of 0 or less skips the division.
    if (Engine::Slider* slider = _sliderProgress.Get())
        slider->SetValueWithoutNotify(required > 0 ? std::clamp(float(progress) / float(required), 0.0f, 1.0f)
                                                   : 1.0f);
    // Claimed is tested first: a claimed record usually still meets the amount, and would
    // otherwise offer its reward again.
    if (mission && mission->IsClaimed) {
        Show(_objClaimed, true);
    } else if (progress >= required) {
        Show(_btnClaim, true);
        Show(_objReadyClaim, true);
    } else {
        Show(_btnGo, true);
    }
}

}  // namespace Vantor::Missions
