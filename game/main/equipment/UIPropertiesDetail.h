#pragma once
// UIPropertiesDetail: the stats popup: every given property as a white-named line, ordered by stat and
// spread over the columns. Set the fields in the scene's builder, before the creation step.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/inventory/data/Property.h"
#include "game/main/base/UIProperty.h"

namespace Vantor::Equipment {

class UIPropertiesDetail : public Engine::Behaviour {
public:
    std::function<MainBase::UIProperty*(Engine::Node& container)> PrefabUIProperty = MainBase::UIProperty::Create;
    std::vector<Engine::Ref<Engine::Node>> UIPropertiesContainer;
    std::vector<Engine::Ref<Engine::Button>> BtnCloses;

    void Open(const std::vector<Inventory::Data::Property>& properties);
    void Close() { GetNode().SetActive(false); }
    bool IsOpen() const { return GetNode().ActiveInHierarchy(); }

protected:
    void Awake() override;
};

}  // namespace Vantor::Equipment
