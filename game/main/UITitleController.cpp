/*
 * Keeps the title bar's labels in step with the player's resources. VantorResourcesMN holds the
 * amounts; Start registers a listener for each resource, and a change leads to an Update method
 * that reads the current amount back and rewrites its label. OnEnable redraws everything without
 * waiting for a change. The buttons open the shop or the settings, or show an ad that earns an ADS
 * point.
 */
#include "game/main/UITitleController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/hub/UIBotController.h"
#include "game/main/shop/UIShopController.h"
#include "game/main/setting/UISettingController.h"

namespace Vantor::Main {

using Core::Extension::ExtensionMN;

namespace {

void SetLabel(const Engine::Ref<Engine::Text>& label, std::string text) {
    if (label) label->Content = std::move(text);
}

Engine::Node* NodeOf(const Engine::Ref<Engine::Text>& label) {
    return label ? &label->GetNode() : nullptr;
}

}  // namespace

void UITitleController::Awake() {
    Singleton::Awake();
    if (Instance().Get() != this) return;
    for (Engine::Button* shop : {_btnAddGold.Get(), _btnAddDiamond.Get(), _btnAddEnergy.Get()}) {
        // The three buttons open the same shop panel. The listener captures nothing, so it does
        // not depend on this controller.
        if (shop) shop->OnClick.AddListener([] { UIBotController::OpenPanel<Shop::UIShopController>(); });
    }
    if (_btnAddAds) {
        _btnAddAds->OnClick.AddListener([] {
            // The ADS point is added inside the reward callback, so opening the ad alone gives
            // nothing.
            Core::Ads::AdsMN::ShowRewardAd([](const Platform::Ads::AdReward&) {
                VantorResourcesMN::AdjustResource(TypeResource::ADS, 1);
            });
        });
    }
    if (_btnSetting) _btnSetting->OnClick.AddListener([] { Setting::UISettingController::Open(); });
}

void UITitleController::OnEnable() {
    // The player name has no listener in Start, so it is drawn through this call.
    UpdateAll();
}

void UITitleController::Start() {
    if (Instance().Get() != this) return;
    // VantorResourcesMN can still hold these listeners after this controller is gone; the Ref is
    // then empty and the call does nothing.
    auto self = Engine::Ref<UITitleController>(this);
    // Wraps an Update method as a listener. The amount passed in is ignored, because the method
    // reads it from VantorResourcesMN itself.
    auto on = [self](void (UITitleController::*update)()) {
        return [self, update](double) {
            if (self) (self.Get()->*update)();
        };
    };
    VantorResourcesMN::AddActionResourceValueChanged(TypeResource::EXP, on(&UITitleController::UpdateExp),
                                                     true);
    VantorResourcesMN::AddActionResourceValueChanged(
        TypeResource::LEVEL,
        [self](double) {
            if (!self) return;
            self->UpdateLevel();
            // The EXP label and bar are redrawn on a level change too, so that the threshold from
            // ExpUpgradeLevel is read again.
            self->UpdateExp();
            // The energy label shows the level's ceiling too.
            self->UpdateEnergy();
        },
        true);
    VantorResourcesMN::AddActionResourceValueChanged(TypeResource::GOLD, on(&UITitleController::UpdateGold),
                                                     true);
    VantorResourcesMN::AddActionResourceValueChanged(TypeResource::DIAMOND,
                                                     on(&UITitleController::UpdateDiamond), true);
    VantorResourcesMN::AddActionResourceValueChanged(TypeResource::ENERGY,
                                                     on(&UITitleController::UpdateEnergy), true);
    VantorResourcesMN::AddActionResourceValueChanged(TypeResource::ADS, on(&UITitleController::UpdateAds),
                                                     true);
    // This call and the zero EXP adjustment come after the listeners are registered, so a change
    // they cause reaches the labels.
    VantorResourcesMN::UpdateMaxRecoveryEnergy();
    VantorResourcesMN::AdjustResource(TypeResource::EXP, 0);
    Core::Loading::UILoadingMN::CloseLoading();
}

// The four Trans methods give the node that holds a label, or null when the scene has no such
// label.
Engine::Node* UITitleController::TransGold() const {
    return NodeOf(_txtGold);
}
Engine::Node* UITitleController::TransDiamond() const {
    return NodeOf(_txtDiamond);
}
Engine::Node* UITitleController::TransEnergy() const {
    return NodeOf(_txtEnergy);
}
Engine::Node* UITitleController::TransExp() const {
    return NodeOf(_txtExp);
}

void UITitleController::UpdatePlayerName() {
    SetLabel(_txtPlayerName, Core::PlayFab::PlayFabMN::GetName());
}

void UITitleController::UpdateLevel() {
    SetLabel(_txtLevel, std::to_string(VantorResourcesMN::Level()));
}

void UITitleController::UpdateGold() {
    SetLabel(_txtGold, ExtensionMN::FormatN0(VantorResourcesMN::Gold()));
}

void UITitleController::UpdateDiamond() {
    SetLabel(_txtDiamond, ExtensionMN::FormatN0(VantorResourcesMN::Diamond()));
}

void UITitleController::UpdateEnergy() {
    SetLabel(_txtEnergy,
             fmt::format("{}/{}", VantorResourcesMN::Energy(), VantorResourcesMN::MaxRecoveryEnergy()));
}

void UITitleController::UpdateExp() {
    const int exp = VantorResourcesMN::Exp();
    const int threshold = VantorResourcesMN::ExpUpgradeLevel();
    SetLabel(_txtExp, fmt::format("{}/{}", exp, threshold));
    if (_sliderExp) {
        // A threshold of 0 cannot be divided by, so the bar is then set empty; 30 of 120 EXP gives
        // 0.25.
        _sliderExp->SetValue(threshold != 0 ? static_cast<float>(exp) / static_cast<float>(threshold) : 0.0f);
    }
}

void UITitleController::UpdateAds() {
    SetLabel(_txtAds, std::to_string(VantorResourcesMN::Ads()));
}

void UITitleController::UpdateAll() {
    UpdatePlayerName();
    UpdateLevel();
    UpdateGold();
    UpdateDiamond();
    UpdateEnergy();
    UpdateExp();
    UpdateAds();
}

}  // namespace Vantor::Main
