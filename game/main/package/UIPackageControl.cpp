/*
 * Runs the purchase of packs from the hub: button, panel, payment, grant, record. A click leads to
 * OpenPackage, which hooks the panel's OnBuy to this control; OnBuy passes the pack to
 * PackageStandIn::Buy, whose callbacks end in BuySuccess or ShowError. The list of bought ids is
 * static, so all controls share it and it outlives them. Init has to load it before Start, since
 * SetUp hides buttons according to it.
 */
#include "game/main/package/UIPackageControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"

namespace Vantor::Shop {

using Core::PlayFab::PlayFabMN;
using Main::TypeResource;
using StandIn::PackageStandIn;
using StandIn::TypeItemSell;

void UIPackageControl::Init() {
    // A player who never bought a one-time pack has no record: nothing bought.
    _idPackagesBought.clear();
    if (PlayFabMN::Data().UserData.count(KEY_ID_PACKAGES_BOUGHT))
        _idPackagesBought = PlayFabMN::GetUserData<std::vector<std::string>>(KEY_ID_PACKAGES_BOUGHT);
    // The flag comes from the pack id NO_ADS in the record; the entries a bought pack held are not
    // looked at here.
    Core::Ads::AdsMN::SetNoAds(std::find(_idPackagesBought.begin(), _idPackagesBought.end(), NO_ADS) !=
                               _idPackagesBought.end());
}

void UIPackageControl::Awake() {
    Engine::Ref<UIPackageControl> self(this);
    for (auto& [button, data] : BtnDatas) {
        if (!button) continue;
        // The listener carries its own copy of the pack, so a later change to BtnDatas does not
        // alter what an existing button opens.
        button->OnClick.AddListener([self, pack = data] {
            if (self) self->OpenPackage(pack);
        });
    }
}

void UIPackageControl::Start() { SetUp(); }

void UIPackageControl::SetUp() {
    for (auto& [button, data] : BtnDatas) {
        if (!button) continue;
        const bool bought =
            std::find(_idPackagesBought.begin(), _idPackagesBought.end(), data.Id) != _idPackagesBought.end();
        // Buttons are only hidden here; nothing in this class shows one again.
        if (bought) button->GetNode().SetActive(false);
    }
}

UIPackage* UIPackageControl::OpenPackage(const Shop::PackShopData& data) {
    const Engine::Prefab* prefab = Core::UI::PanelTemplates::Find(data.NameResourcePanle);
    if (!prefab) {
        Engine::Log::Error("Pack {}: no panel template {}", data.Id, data.NameResourcePanle);
        return nullptr;
    }
    Engine::Node* node = GetNode().GetRuntime().Instantiate(*prefab, &GetNode());
    UIPackage* package = node->GetBehaviourInChildren<UIPackage>(true);
    if (!package) {
        Engine::Log::Error("Pack {}: panel template {} has no pack panel", data.Id, data.NameResourcePanle);
        // The template has already been instantiated under this control, so the unusable panel has
        // to be taken away again.
        node->Destroy();
        return nullptr;
    }
    Engine::Ref<UIPackageControl> self(this);
    Engine::Ref<UIPackage> panel(package);
    package->OnBuy = [self, panel] {
        if (self && panel) self->OnBuy(*panel.Get());
    };
    return package;
}

void UIPackageControl::OnBuy(UIPackage& package) {
    if (!package.PackShopData) {
        Engine::Log::Error("Pack panel {} sells no pack", package.GetNode().Name());
        return;
    }
    // A copy, because the success callback destroys the panel that owns the original and still
    // needs the pack for the grant.
    const Shop::PackShopData data = *package.PackShopData;
    if (!data.CanBuyMultiTime &&
        std::find(_idPackagesBought.begin(), _idPackagesBought.end(), data.Id) != _idPackagesBought.end()) {
        // A second panel of a one-time pack that was opened before the first purchase: nothing is paid.
        Engine::Log::Warning("Pack {} was bought before", data.Id);
        return;
    }
    Engine::Ref<UIPackageControl> self(this);
    Engine::Ref<UIPackage> panel(&package);
    PackageStandIn::Buy(
        data,
        [self, panel, data] {
            glm::vec3 from{0.0f};
            if (UIPackage* open = panel.Get()) {
                // The position is read before Destroy; if the panel is already gone, the coins
                // start from the origin.
                from = open->GetNode().WorldPosition();
                open->GetNode().Destroy();
            }
            if (self) self->BuySuccess(data, from);
        },
        [self] {
            if (self) self->ShowError();
        });
}

void UIPackageControl::ShowError() {
    Engine::Text* text = TxtError.Get();
    if (!text) return;
    // The fade of an earlier refusal may still be running, as it lasts 10 seconds, and would go on
    // pulling down the alpha set below.
    Engine::Tweens::Kill(*text);
    text->Content = TEXT_NOT_ENOUGH;
    text->Color.a = 1.0f;
    Engine::Tweens::FadeGraphic(*text, 0.0f, ERROR_FADE_SECONDS);
}

void UIPackageControl::BuySuccess(const Shop::PackShopData& data, glm::vec3 from) {
    // Only one-time packs are added, because OnBuy refuses and SetUp hides by this list.
    if (!data.CanBuyMultiTime) _idPackagesBought.push_back(data.Id);
    for (const auto& info : data.Infos) {
        switch (info.TypeItemSell) {
            case TypeItemSell::Gold:
            case TypeItemSell::Diamond:
            case TypeItemSell::Energy: {
                const TypeResource resource = info.TypeItemSell == TypeItemSell::Gold      ? TypeResource::GOLD
                                              : info.TypeItemSell == TypeItemSell::Diamond ? TypeResource::DIAMOND
                                                                                           : TypeResource::ENERGY;
                PackageStandIn::PlayVfxCoin(resource, from);
                Main::VantorResourcesMN::AdjustResource(resource, info.QuantitySell);
                break;
            }
            case TypeItemSell::Rune: PackageStandIn::GainRune(info.RuneData); break;
            case TypeItemSell::Equipment:
                // An item that does not resolve is logged by EntryItem and skipped; the entries
                // after it are still granted.
                if (auto item = EntryItem(data, info, "granted")) Equipment::UIEquipmentController::GainInventoryItems({*item});
                break;
            case TypeItemSell::NoAds: Core::Ads::AdsMN::SetNoAds(true); break;
            default:
                // Not a pack entry (the pack table refuses these): the rest of the pack is still granted.
                Engine::Log::Error("Pack {}: entry kind {} is not a pack entry", data.Id, int(info.TypeItemSell));
        }
    }
    // Saved once, after the last entry; for a pack that can be bought again the list is written
    // unchanged.
    PlayFabMN::SetUserData(KEY_ID_PACKAGES_BOUGHT, _idPackagesBought);
    // The list now holds a one-time pack just bought, so this hides its button.
    SetUp();
}

}  // namespace Vantor::Shop
