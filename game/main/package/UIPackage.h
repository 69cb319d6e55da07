#pragma once
// UIPackage: a pack panel (one template per pack): its price and the items it holds in slots, a slot opening
// the item's detail for information; the buy button hands over to OnBuy, a close button destroys the panel.
// Set the fields in the template's builder, before the creation step.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/main/equipment/UIItemDetail.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/package/PackShopData.h"

namespace Vantor::Shop {

class UIPackage : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Button>> BtnCloses;
    Engine::Ref<Engine::Button> BtnBuy;
    std::map<TypePrice, std::string> SpritesPrice;
    Engine::Ref<Engine::Image> ImgPrice;  // optional
    Engine::Ref<Engine::Text> TxtPrice;
    std::vector<Engine::Ref<Equipment::UIItemEquipmentControl>> UiItemEquipmentControls;
    Engine::Ref<Equipment::UIItemDetail> UiItemDetail;
    std::optional<Shop::PackShopData> PackShopData;  // the pack this panel sells
    std::function<void()> OnBuy;

    virtual void SetUp(const Shop::PackShopData& data);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Vantor::Shop
