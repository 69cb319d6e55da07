/*
 * Handles a purchase in real money as a modal plus one backend request. Purchase builds the modal
 * on a root node of its own and then gives it the offer, a fresh id and the callback. The
 * listeners added in Awake lead to Confirm, which sends the id and the price in cents, or to
 * Cancel, which sends nothing. The static _open ties the calls together and limits the store to
 * one modal.
 */
#include "game/main/shop/SimulatedStore.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/inventory/data/Item.h"
#include "platform/backend/BackendClient.h"

namespace Vantor::Shop {

std::string SimulatedStore::MessageText(const ShopData& data) {
    return fmt::format("Simulated purchase {} USD: ${}", data.ProductId, data.Price);
}

bool SimulatedStore::IsOpen() { return _open.IsAlive(); }

void SimulatedStore::Purchase(const ShopData& data, std::function<void()> actionSuccess) {
    // Nothing resets _open by hand: the Ref stops being alive once the modal's node is destroyed,
    // which allows the next purchase.
    if (_open) {
        Engine::Log::Warning("Simulated store: a purchase is already open");
        return;
    }
    SimulatedStore* store = nullptr;
    Engine::Runtime::Current().Instantiate(NODE_NAME, [&](Engine::Node& root) {
        root.AddBehaviour<Engine::Canvas>()->SortOrder = 100;
        Engine::Ui::CreateBlocker(root, "Blocker");
        Engine::Image* panel = Engine::Ui::CreateImage(root, "Panel", {460, 260}, {0, 0}, {0.08f, 0.08f, 0.12f, 0.98f});
        Engine::Node& p = panel->GetNode();
        // The buttons are set inside the builder because Awake hooks them once and skips null
        // ones. The offer, id and callback can follow later, since they are read only on a tap.
        store = root.AddBehaviour<SimulatedStore>();
        store->TxtMessage = Engine::Ref<Engine::Text>(Engine::Ui::CreateText(p, "TxtMessage", MessageText(data), 22, {420, 90}, {0, 50}));
        store->BtnConfirm = Engine::Ref<Engine::Button>(Engine::Ui::CreateButton(p, "BtnConfirmPurchase", "Confirm", {170, 60}, {-100, -70}));
        store->BtnCancel = Engine::Ref<Engine::Button>(Engine::Ui::CreateButton(p, "BtnCancelPurchase", "Cancel", {170, 60}, {100, -70}));
    });
    if (!store) return;
    store->_data = data;
    // One id per modal: tapping Confirm twice sends the same id, so the backend can report the
    // second request as not new.
    store->_purchaseId = Inventory::Data::Item::NewUniqueId();
    store->_actionSuccess = std::move(actionSuccess);
    _open = Engine::Ref<SimulatedStore>(store);
}

void SimulatedStore::Awake() {
    Engine::Ref<SimulatedStore> self(this);
    if (BtnConfirm)
        BtnConfirm->OnClick.AddListener([self] {
            if (self) self->Confirm();
        });
    if (BtnCancel)
        BtnCancel->OnClick.AddListener([self] {
            if (self) self->Cancel();
        });
}

void SimulatedStore::Confirm() {
    Engine::Ref<SimulatedStore> self(this);
    // The answer may arrive after the modal is gone, so the callbacks own copies instead of
    // reading members.
    const ShopData data = _data;
    const std::string purchaseId = _purchaseId;
    auto success = _actionSuccess;
    // Rounds to whole cents: 4.99 held as a float times 100 is about 498.99998, which a plain cast
    // would cut to 498.
    Platform::Backend::RecordPurchaseRequest request{purchaseId, data.ProductId,
                                                     static_cast<int>(std::lround(double(data.Price) * 100.0))};
    Platform::Backend::BackendClient::Default().RecordPurchase(
        request,
        [self, data, purchaseId, success](bool newlyRecorded) {
            // Comes before the check below, so the modal goes away for a repeated purchase as
            // well.
            if (self) self->GetNode().Destroy();
            if (!newlyRecorded) {
                Engine::Log::Warning("Purchase {} of {} was granted before", purchaseId, data.ProductId);
                return;
            }
            Engine::Log::Info("Purchase {} of {} recorded", purchaseId, data.ProductId);
            if (success) success();
        },
        [self, data](const Platform::Backend::BackendError& error) {
            if (self) self->GetNode().Destroy();
            Engine::Log::Error("Purchase of {} not recorded, nothing granted: {}", data.ProductId, error.ErrorMessage);
        });
}

void SimulatedStore::Cancel() {
    Engine::Log::Info("Purchase of {} cancelled", _data.ProductId);
    _actionSuccess = nullptr;
    GetNode().Destroy();
}

}  // namespace Vantor::Shop
