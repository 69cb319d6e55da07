#pragma once
// UIChestDropRates: the popup listing a chest's rarity chances: row i shows the i-th rate of the chest as
// authored, followed by "%"; rows past the chest's rates are hidden. The popup is the behaviour's own node.
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/main/shop/ItemShopInfo.h"

namespace Vantor::Shop {

class UIChestDropRates : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Node>> Rows;
    std::vector<Engine::Ref<Engine::Text>> Labels;
    std::vector<Engine::Ref<Engine::Button>> BtnCloses;

    void Open(const std::vector<ItemShopInfo::DropRate>& dropRates);
    void Close() { GetNode().SetActive(false); }
    bool IsOpen() const { return GetNode().ActiveInHierarchy(); }

protected:
    void Awake() override;
};

}  // namespace Vantor::Shop
