/*
 * Runs the shop from filling the cells to charging and granting. SetUp reads the saved random
 * offers, makes the currency cells, hooks taps, lets RandomShops keep or reroll the day's list,
 * and starts the tutorial routine. A tap opens the confirm or item popup, whose callback calls Buy
 * on the cell; that checks the offer, the static Buy takes the payment, and BuySuccess grants.
 * Random cells refer to _equipmentRandomShops by index, so the list must keep its order while they
 * exist. Payments in gold, diamonds or ads finish inside the call, while dollar payments finish
 * later through SimulatedStore.
 */
#include "game/main/shop/UIShopController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/hub/UIBotController.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/shop/SimulatedStore.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::Shop {

using Missions::TypeMission;
using Missions::UIMissionController;

using Core::PlayFab::PlayFabMN;
using Equipment::UIEquipmentController;
using Main::TypeResource;
using Main::VantorResourcesMN;

namespace {

// Covers just the kinds that are a balance; chests and items throw, so callers must sort those out
// first.
TypeResource ResourceOf(TypeItemSell kind) {
    switch (kind) {
        case TypeItemSell::Gold: return TypeResource::GOLD;
        case TypeItemSell::Diamond: return TypeResource::DIAMOND;
        case TypeItemSell::Energy: return TypeResource::ENERGY;
        default: break;
    }
    throw std::out_of_range("typeItemSell");
}

// The kinds a single offer of the shop may sell.
bool IsSoldInShop(TypeItemSell kind) {
    // Must match the cases of BuySuccess: a kind allowed here but missing there would be charged
    // and then throw.
    switch (kind) {
        case TypeItemSell::Gold:
        case TypeItemSell::Diamond:
        case TypeItemSell::Energy:
        case TypeItemSell::ChestEquipment:
        case TypeItemSell::RandomEquipment: return true;
        default: return false;
    }
}

// The rectangle a tutorial step spotlights, or null.
Engine::RectTransform* RectOf(Engine::Node* node) { return node ? node->GetBehaviour<Engine::RectTransform>() : nullptr; }

}  // namespace

bool UIShopController::IsSameUtcDate(Engine::DateTime a, Engine::DateTime b) {
    // Compares calendar days, not elapsed time: 23:59 and 00:01 are two minutes apart but on
    // different dates.
    return std::chrono::floor<std::chrono::days>(a) == std::chrono::floor<std::chrono::days>(b);
}

void UIShopController::Buy(const ShopData& data, std::function<void()> actionSuccess, std::function<void()> actionError) {
    TypeResource resource;
    switch (data.TypePrice) {
        case TypePrice::Gold: resource = TypeResource::GOLD; break;
        case TypePrice::Diamond: resource = TypeResource::DIAMOND; break;
        case TypePrice::Ads: resource = TypeResource::ADS; break;
        // Returns without using actionError, so a cancelled or failed dollar purchase reports
        // nothing to the caller.
        case TypePrice::Usd: SimulatedStore::Purchase(data, std::move(actionSuccess)); return;
        default: throw std::out_of_range("typePrice");
    }
    // The balance is checked before anything is taken, and actionSuccess runs after the deduction,
    // so goods are granted only once paid for.
    if (!VantorResourcesMN::IsEnough(resource, data.Price)) {
        if (actionError) actionError();
        return;
    }
    VantorResourcesMN::AdjustResource(resource, -double(data.Price));
    if (actionSuccess) actionSuccess();
}

void UIShopController::Awake() {
    UIResourcePanelController::Awake();
    // A table set by the template is kept; the asset is only the fallback.
    if (!Data) Data = Engine::Assets::Load<ShopDataSO>(ShopDataSO::ASSET_NAME);
}

void UIShopController::SetUp() {
    // The list is rebuilt from the saved data, so a repeated SetUp does not double the entries.
    _equipmentRandomShops.clear();
    for (EquipmentShop& entry : PlayFabMN::GetUserData<std::vector<EquipmentShop>>(KEY_ITEMS_RANDOM_SHOP)) {
        try {
            // Called only for its exception: an item whose parameters cannot be read is dropped
            // here, because RandomShops calls Params outside any try block.
            entry.Item.Params();
            _equipmentRandomShops.push_back(std::move(entry));
        } catch (const std::exception& e) {
            Engine::Log::Error("Shop: a random offer is left out: {}", e.what());
        }
    }
    if (!Data) Engine::Log::Error("Shop: no shop table, only the placed offers are sold");
    MakeCurrencyCells(TypeItemSell::Gold, PrefabUIItemGold, UiItemsGoldContainer);
    MakeCurrencyCells(TypeItemSell::Diamond, PrefabUIItemDiamond, UiItemsDiamondContainer);
    // Hooks the placed and currency cells. It has to run before RandomShops appends its cells, or
    // their OnClick would be replaced by the confirm popup's.
    for (auto& cell : UiItemShops)
        if (cell) HookCell(*cell);
    RandomShops();
    StartRoutine(Tutorial());
}

void UIShopController::MakeCurrencyCells(TypeItemSell kind, const std::function<UIItemShop*(Engine::Node&)>& prefab,
                                         const std::vector<CellContainer>& containers) {
    if (!Data || !prefab) return;
    const auto offers = Data->GetItemShopsData(kind);
    // Counts across all containers: with capacities 3 and 2, the second row starts at offers[3].
    size_t next = 0;
    for (const CellContainer& container : containers) {
        if (!container.Key) continue;
        for (int i = 0; i < container.Value; ++i) {
            // Stops all filling, so the remaining places stay empty rather than showing an offer
            // twice.
            if (next >= offers.size()) {
                Engine::Log::Error("Shop: the table has fewer offers than cells for them");
                return;
            }
            if (UIItemShop* cell = prefab(*container.Key)) {
                cell->SetUp(*offers[next]);
                UiItemShops.emplace_back(cell);
            }
            // Advances even when the factory returned null, so that offer is passed over.
            ++next;
        }
    }
}

void UIShopController::HookCell(UIItemShop& cell) {
    Engine::Ref<UIShopController> self(this);
    Engine::Ref<UIItemShop> ref(&cell);
    cell.OnClick = [self, ref] {
        if (!self || !ref || !self->UiConfirmBuy) return;
        UIConfirmBuy& confirm = *self->UiConfirmBuy;
        confirm.Open(*ref);
        // Set again on each tap, so the button buys the cell opened last. Buy returns true only
        // for goods already granted, so a refused purchase leaves the popup open.
        confirm.OnConfirm = [self, ref] {
            if (self && ref && self->Buy(*ref) && self->UiConfirmBuy) self->UiConfirmBuy->Close();
        };
    };
    // A placed cell already has its ItemData from the builder, so its kind can be tested before
    // its first frame.
    if (cell.ItemData && cell.ItemData->Info.TypeItemSell == TypeItemSell::ChestEquipment) {
        cell.OnClickInfo = [self, ref] {
            if (self && ref && ref->ItemData && self->UiChestDropRates)
                self->UiChestDropRates->Open(ref->ItemData->Info.ChestEquipmentDropRates);
        };
    }
}

void UIShopController::RandomShops() {
    Platform::Backend::UserDataRecord record;
    // A list saved on an earlier UTC day is dropped. Without a record there is no date to compare,
    // and the list stays as loaded.
    if (PlayFabMN::TryGetUserDataRecord(KEY_ITEMS_RANDOM_SHOP, record) &&
        !IsSameUtcDate(record.LastUpdated, Engine::Time::UtcNow()))
        _equipmentRandomShops.clear();

    // Bought entries stay in the list, so buying everything does not bring new offers on the same
    // day.
    if (_equipmentRandomShops.empty() && Data && Data->QuantityRandomItem > 0) {
        const auto candidates = Data->GetItemShopsData(TypeItemSell::RandomEquipment);
        if (!Data->GetItemShopsData(TypeItemSell::RandomRune).empty())
            Engine::Log::Warning("Shop: random rune offers are not sold yet");
        // Each turn draws from all candidates, so a rarity or item can come up twice. A turn that
        // finds no definition is not repeated, which can leave fewer than QuantityRandomItem
        // entries.
        for (int i = 0; i < Data->QuantityRandomItem && !candidates.empty(); ++i) {
            const ItemShopData* pick = Core::Extension::ExtensionMN::RandomValue(candidates);
            const auto definitions = UIEquipmentController::DefinitionsOf(pick->Info.RarityEquipmentRandom);
            if (definitions.empty()) {
                Engine::Log::Error("Shop: no item definition of rarity {} for offer {}",
                                   Inventory::Enums::Name(pick->Info.RarityEquipmentRandom), pick->Id);
                continue;
            }
            _equipmentRandomShops.push_back({Inventory::Data::Item(Core::Extension::ExtensionMN::RandomValue(definitions)->Id), false});
        }
    }

    Engine::Ref<UIShopController> self(this);
    for (size_t i = 0; i < _equipmentRandomShops.size(); ++i) {
        const EquipmentShop& entry = _equipmentRandomShops[i];
        const auto rarity = entry.Item.Params().Rarity;
        // The price is not saved with the item but looked up by rarity each time. If two offers
        // share a rarity, the first in the table sets the price.
        const ItemShopData* priced = nullptr;
        if (Data)
            for (const ItemShopData* offer : Data->GetItemShopsData(TypeItemSell::RandomEquipment))
                if (offer->Info.RarityEquipmentRandom == rarity) {
                    priced = offer;
                    break;
                }
        if (!priced) {
            Engine::Log::Error("Shop: no priced offer for a random item of rarity {}", Inventory::Enums::Name(rarity));
            // The entry gets no cell but stays in the list, so the indexes of the others do not
            // shift.
            continue;
        }
        // Without a factory or container no entry can be shown, so the loop ends, but the list is
        // still saved below.
        if (!PrefabUIItemEquipment || !UiItemShopRandomContainer) break;
        UIItemEquipmentShop* cell = PrefabUIItemEquipment(*UiItemShopRandomContainer);
        if (!cell) continue;
        cell->SetEquipmentShop(entry, int(i));
        cell->SetUp(*priced);
        UiItemShops.emplace_back(cell);
        Engine::Ref<UIItemShop> ref(cell);
        // Captures the index instead of a reference to the entry, so the tap reads whatever the
        // list holds at that moment.
        cell->OnClick = [self, ref, index = i] {
            if (!self || !ref || !self->UiItemDetail || !ref->ItemData) return;
            Equipment::UIItemDetail& detail = *self->UiItemDetail;
            detail.OpenForBuy(self->_equipmentRandomShops[index].Item, ref->ItemData->TypePrice, ref->ItemData->Price);
            detail.OnBuy = [self, ref] {
                if (self && ref && self->Buy(*ref) && self->UiItemDetail) self->UiItemDetail->Close();
            };
        };
    }
    // A freshly rolled list has to be stored, or the next opening would roll different items.
    SaveRandomShops();
}

void UIShopController::SaveRandomShops() const {
    PlayFabMN::SetUserData(KEY_ITEMS_RANDOM_SHOP, _equipmentRandomShops);
    // No rune offers are made, so their key is always written as an empty array.
    PlayFabMN::SetUserData(KEY_RUNES_RANDOM_SHOP, Engine::Json::Value::array());
}

// Every refusal comes before the static Buy, so a false from these checks means nothing was
// charged. A dollar purchase normally returns false as well, because its goods are granted later.
bool UIShopController::Buy(UIItemShop& uiItem) {
    if (!uiItem.ItemData) return false;
    const ItemShopData& data = *uiItem.ItemData;
    if (!IsSoldInShop(data.Info.TypeItemSell)) {
        Engine::Log::Error("Shop: offer {} sells what only packs sell; nothing is charged", data.Id);
        return false;
    }
    // Only random item cells carry a list index; for other cells the cast gives null and this
    // check is skipped.
    if (auto* daily = dynamic_cast<UIItemEquipmentShop*>(&uiItem)) {
        const int index = daily->EquipmentShopIndex;
        if (index < 0 || size_t(index) >= _equipmentRandomShops.size()) return false;
        // Asks the list, not the overlay, because the list is what gets saved.
        if (_equipmentRandomShops[size_t(index)].IsBought) {
            Engine::Log::Warning("Shop: offer {} was bought today already; nothing is charged", data.Id);
            return false;
        }
    }
    // Checked before payment, because a chest with invalid rates could not deliver its items
    // afterwards.
    if (data.Info.TypeItemSell == TypeItemSell::ChestEquipment &&
        !UIEquipmentController::IsValidDropRates(data.Info.DropRates())) {
        Engine::Log::Error("Shop: chest {} cannot roll items; nothing is charged", data.Id);
        return false;
    }
    // Shared with the callback, which may run after this function has returned; a reference to a
    // local would dangle by then.
    auto granted = std::make_shared<bool>(false);
    Engine::Ref<UIShopController> self(this);
    Engine::Ref<UIItemShop> cell(&uiItem);
    const bool later = data.TypePrice == TypePrice::Usd;
    Buy(
        data,
        [self, cell, granted, later] {
            if (!self || !cell) {
                Engine::Log::Error("Shop: a purchase came back after the shop closed; it was not granted");
                return;
            }
            self->BuySuccess(*cell);
            *granted = true;
            // The caller got false for a dollar purchase and left its popup open, so it is closed
            // here. For other payments the caller closes it on true.
            if (later && self->UiConfirmBuy) self->UiConfirmBuy->Close();
            if (later && self->UiItemDetail) self->UiItemDetail->Close();
        },
        [self] {
            if (self) self->ShowError(ERROR_NOT_ENOUGH_MONEY);
        });
    return *granted;
}

void UIShopController::BuySuccess(UIItemShop& uiItem) {
    const ItemShopData& data = *uiItem.ItemData;
    switch (data.Info.TypeItemSell) {
        case TypeItemSell::Gold:
        case TypeItemSell::Diamond:
        case TypeItemSell::Energy: {
            const TypeResource resource = ResourceOf(data.Info.TypeItemSell);
            MainBase::UIVfxCoin::PlayVfx(resource, uiItem.GetNode(), UiVfxCoin, GetNode());
            VantorResourcesMN::AdjustResource(resource, data.Info.QuantitySell);
            break;
        }
        case TypeItemSell::ChestEquipment: BuyChestEquipment(uiItem); break;
        case TypeItemSell::RandomEquipment: {
            // The reference cast throws for a cell of another type, and at() throws for a bad
            // index; Buy has already checked the index.
            auto& daily = dynamic_cast<UIItemEquipmentShop&>(uiItem);
            EquipmentShop& entry = _equipmentRandomShops.at(size_t(daily.EquipmentShopIndex));
            UIEquipmentController::GainInventoryItems({entry.Item});
            // Saved by the call at the end, so the cell shows as bought when the shop is opened
            // again that day.
            entry.IsBought = true;
            daily.SetBought(true);
            break;
        }
        default: throw std::out_of_range("typeItemSell");
    }
    SaveRandomShops();
}

void UIShopController::BuyChestEquipment(UIItemShop& uiItem) {
    const ItemShopData& data = *uiItem.ItemData;
    const int quantity = data.Info.QuantitySell;
    // Without a container of its own the effect plays on the shop's node.
    Engine::Node& container = UiVfxOpenChestContainer ? *UiVfxOpenChestContainer : GetNode();
    // Kept so that Tutorial can wait for as long as this effect lasts.
    _lastChest = Engine::Ref<UIVfxOpenChest>(UIVfxOpenChest::QuickSetUp(*this, PrefabUIVfxOpenChest, container,
                                                                        PrefabUIItemEquipmentControl, quantity,
                                                                        data.Info.DropRates()));
    switch (data.TypePrice) {
        // Gold and ad chests count by their items: a chest of 10 adds 10 to the mission.
        case TypePrice::Gold: UIMissionController::IncreaseMissionProgress({{TypeMission::BuyChestUsingGold, quantity}}); break;
        case TypePrice::Ads: UIMissionController::IncreaseMissionProgress({{TypeMission::BuyChestUsingAds, quantity}}); break;
        case TypePrice::Diamond:
            // Diamond chests count once, and the size picks the mission: quantity 1 goes to
            // BuyChestUsingDiamond, 10 to BuyBigChest.
            UIMissionController::IncreaseMissionProgress(
                {{quantity == 1 ? TypeMission::BuyChestUsingDiamond : TypeMission::BuyBigChest, 1}});
            break;
        default: break;  // no mission counts chests bought with real money
    }
}

void UIShopController::ShowError(const std::string& text) {
    Engine::Text* error = TxtError.Get();
    if (!error) return;
    // A fade still running from the last error would go on lowering the alpha of the new text.
    Engine::Tweens::Kill(*error);
    error->Content = text;
    error->Color.a = 1.0f;
    Engine::Tweens::FadeGraphic(*error, 0.0f, ERROR_FADE_SECONDS);
}

// Leads through buying a chest in three steps: tap the second cell, confirm, then go to the
// equipment tab. Each wait follows the state of the confirm popup.
Engine::Routine UIShopController::Tutorial() {
    using Vantor::Tutorial::TutorialSteps;
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    // The predicates hold only `this`: the routine belongs to this screen and ends with it.
    co_await Engine::NextFrame();
    if (UITutorialController::CheckDoneTutorial(TypeTutorial::BuyBigChest)) co_return;
    // Cell 1 and the popup are needed for the spotlight; without them the tutorial does not start.
    if (UiItemShops.size() < 2 || !UiItemShops[1] || !UiConfirmBuy) co_return;
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::BuyBigChest, RectOf(&UiItemShops[1]->GetNode())));
    co_await Engine::WaitUntil([this] { return UiConfirmBuy && UiConfirmBuy->IsOpen(); });
    UITutorialController::Close();
    co_await Engine::NextFrame();
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::ConfirmBuyBigChest, RectOf(UiConfirmBuy->TransPanel()),
                                                   UiConfirmBuy->TransConfirm()));
    // The popup closes after a purchase and on cancel alike, so both lead on to the next step.
    co_await Engine::WaitUntil([this] { return !UiConfirmBuy || !UiConfirmBuy->IsOpen(); });
    UITutorialController::Close();
    // Lets the chest effect finish first; if no chest was opened the wait is zero.
    co_await Engine::Wait(_lastChest ? _lastChest->CalculateTotalVfxDuration(0) : 0.0f);
    Main::UIBotController* bar = Main::UIBotController::Instance().Get();
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::GoEquipment, RectOf(bar ? bar->TransTglEquipment() : nullptr)));
    // The last step stays open when the routine ends, so ClosePanel has to close it.
    _closeTutorialOnClose = true;
}

void UIShopController::ClosePanel() {
    // Copied first so that no member is read after Close.
    const bool closeTutorial = _closeTutorialOnClose;
    Close();
    if (closeTutorial) Vantor::Tutorial::UITutorialController::Close();
}

}  // namespace Vantor::Shop
