/*
 * Fills one map card from its data and switches its locked look; each widget reference is tested
 * first, so a card built without some of them still works.
 */
#include "game/gameplay/map/UIMap.h"

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSprites.h"

namespace Vantor::Map {

void UIMap::SetUp(const MapData& mapData) {
    if (auto* icon = _imgIcon.Get()) {
        // A picture the UI does not know leaves the card's plain colour.
        Engine::Sprite probe;
        icon->Sprite = Engine::UiSprites::Resolve(mapData.Icon, {}, probe) ? mapData.Icon : std::string();
    }
    if (auto* name = _txtName.Get()) name->Content = mapData.Name;
    if (auto* badge = _objNew.Get()) badge->SetActive(mapData.IsNew);
}

void UIMap::SetBlock(bool isBlock) {
    IsBlock = isBlock;
    if (auto* block = _objBlock.Get()) block->SetActive(isBlock);
    // White multiplies to the picture's own colours, so unlocking also removes an earlier lock
    // tint.
    if (auto* icon = _imgIcon.Get()) icon->Color = isBlock ? _colorBlock : glm::vec4(1.0f);
}

}  // namespace Vantor::Map
