#pragma once
// UIBaseDetail: base of the detail popup of one item or rune, opened in one of four modes: to equip, to
// unequip, for information only, or to buy at a price. The owning screen sets OnEquip, OnUnEquip and OnBuy;
// they are read at click time. Set the fields in the scene's builder, before the creation step.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/data/Property.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/base/UIProperty.h"
#include "game/main/shop/TypePrice.h"

namespace Vantor::MainBase {

template <typename T>
class UIBaseDetail : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> ImgBG;
    Engine::Ref<Engine::Image> ImgGlow;
    std::map<Inventory::Enums::ItemRarity, glm::vec4> ColorsRarity;
    std::map<Inventory::Enums::ItemRarity, glm::vec4> ColorsGlowRarity;
    std::map<Shop::TypePrice, std::string> SpritesTypePrice;
    Engine::Ref<Engine::Text> TxtName;
    Engine::Ref<Engine::Text> TxtRarity;
    // Makes one property line under the given container.
    std::function<UIProperty*(Engine::Node& container)> PrefabUIProperty = UIProperty::Create;
    std::vector<Engine::Ref<Engine::Node>> UIPropertiesContainer;
    Engine::Ref<Engine::Image> ImgPrice;
    Engine::Ref<Engine::Text> TxtPrice;
    Engine::Ref<Engine::Button> BtnEquip;
    Engine::Ref<Engine::Button> BtnUnEquip;
    Engine::Ref<Engine::Button> BtnBuy;
    std::vector<Engine::Ref<Engine::Button>> BtnCloses;

    std::function<void()> OnEquip;
    std::function<void()> OnUnEquip;
    std::function<void()> OnBuy;

    void OpenForEquip(const T& data) { Open(data, {BtnEquip}); }
    void OpenForUnEquip(const T& data) { Open(data, {BtnUnEquip}); }
    void OpenForInfo(const T& data) { Open(data, {}); }
    // The price in the currency's icon and grouped thousands without decimals ("1,250"). A price kind
    // without an icon shows no icon (logged).
    void OpenForBuy(const T& data, Shop::TypePrice typePrice, float price) {
        Open(data, {BtnBuy});
        if (Engine::Image* image = ImgPrice.Get()) {
            auto it = SpritesTypePrice.find(typePrice);
            if (it == SpritesTypePrice.end()) Engine::Log::Error("No price icon for price kind {}", int(typePrice));
            image->Sprite = it == SpritesTypePrice.end() ? std::string() : it->second;
        }
        if (Engine::Text* text = TxtPrice.Get()) text->Content = PriceText(price);
    }
    void Close() { GetNode().SetActive(false); }
    bool IsOpen() const { return GetNode().ActiveInHierarchy(); }

    // A price rounded to a whole number with "," between groups of thousands.
    static std::string PriceText(float price) {
        long long value = std::llround(static_cast<double>(price));
        std::string digits = std::to_string(value < 0 ? -value : value);
        std::string text;
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
            text += digits[i];
        }
        return value < 0 ? "-" + text : text;
    }

protected:
    void Awake() override {
        Engine::Ref<UIBaseDetail> self(this);
        for (auto& button : BtnCloses)
            if (button)
                button->OnClick.AddListener([self] {
                    if (self) self->Close();
                });
        auto hook = [self](Engine::Ref<Engine::Button>& button, std::function<void()> UIBaseDetail::*callback) {
            if (button)
                button->OnClick.AddListener([self, callback] {
                    if (self && (self.Get()->*callback)) (self.Get()->*callback)();
                });
        };
        hook(BtnEquip, &UIBaseDetail::OnEquip);
        hook(BtnUnEquip, &UIBaseDetail::OnUnEquip);
        hook(BtnBuy, &UIBaseDetail::OnBuy);
    }
    // Fills the popup from the data.
    virtual void SetUp(const T& data) = 0;
    // Removes every line of the property columns.
    void ClearProperties() {
        for (auto& container : UIPropertiesContainer)
            if (Engine::Node* node = container.Get())
                for (size_t i = node->ChildCount(); i-- > 0;) node->Child(i)->Destroy();
    }
    // One property line per property, the i-th under column i modulo the number of columns.
    void ShowProperties(const std::vector<Inventory::Data::Property>& properties) {
        size_t columns = 0;
        for (auto& container : UIPropertiesContainer) columns += container.IsAlive();
        for (size_t i = 0; columns > 0 && PrefabUIProperty && i < properties.size(); ++i) {
            Engine::Node* container = UIPropertiesContainer[i % UIPropertiesContainer.size()].Get();
            if (!container) continue;
            if (UIProperty* line = PrefabUIProperty(*container)) line->SetUp(properties[i]);
        }
    }
    // Background and glow in the colours of the rarity.
    void TintRarity(Inventory::Enums::ItemRarity rarity) {
        auto tint = [rarity](Engine::Ref<Engine::Image>& image, const auto& colours) {
            auto it = colours.find(rarity);
            if (Engine::Image* target = image.Get(); target && it != colours.end()) target->Color = it->second;
        };
        tint(ImgBG, ColorsRarity);
        tint(ImgGlow, ColorsGlowRarity);
    }
    // Hides the three action buttons, then shows the given ones.
    void ActiveButtons(const std::vector<Engine::Ref<Engine::Button>>& buttons) {
        for (auto* button : {&BtnEquip, &BtnUnEquip, &BtnBuy})
            if (Engine::Button* b = button->Get()) b->GetNode().SetActive(false);
        for (const auto& button : buttons)
            if (Engine::Button* b = button.Get()) b->GetNode().SetActive(true);
    }

private:
    void Open(const T& data, const std::vector<Engine::Ref<Engine::Button>>& buttons) {
        GetNode().SetActive(true);
        SetUp(data);
        ActiveButtons(buttons);
    }
};

}  // namespace Vantor::MainBase
