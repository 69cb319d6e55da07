#pragma once
// SimulatedStore: the store of purchases in real money on this desktop build. Purchase shows a modal
// "Simulated purchase <ProductId> USD: $x" with Confirm and Cancel. Confirm records the purchase in the
// backend under an id made when the modal opened, and only a first recording runs the success callback: a
// second confirmation of the same purchase, or a recording that failed, grants nothing. Cancel closes the
// modal and grants nothing. Main thread only.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/main/shop/ShopData.h"

namespace Vantor::Shop {

class SimulatedStore : public Engine::Behaviour {
public:
    static constexpr const char* NODE_NAME = "SimulatedStore";

    Engine::Ref<Engine::Text> TxtMessage;
    Engine::Ref<Engine::Button> BtnConfirm;
    Engine::Ref<Engine::Button> BtnCancel;

    // Opens the modal for the offer (one at a time: a second call while it is open is refused, logged).
    static void Purchase(const ShopData& data, std::function<void()> actionSuccess);
    static bool IsOpen();
    // "Simulated purchase gems_small USD: $4.99".
    static std::string MessageText(const ShopData& data);

    void Confirm();
    void Cancel();

protected:
    void Awake() override;

private:
    ShopData _data;
    std::string _purchaseId;
    std::function<void()> _actionSuccess;
    static inline Engine::Ref<SimulatedStore> _open;
};

}  // namespace Vantor::Shop
