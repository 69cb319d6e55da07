#pragma once
// UIProperty: one stat line of a detail or stats popup: the stat's icon, its name and its value.
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/data/Property.h"

namespace Vantor::MainBase {

class UIProperty : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> ImgProperty;
    Engine::Ref<Engine::Text> TxtNameProperty;
    Engine::Ref<Engine::Text> TxtValueProperty;

    // The property's value text, with "%" added for a percentage that does not already end in one.
    void SetUp(const Inventory::Data::Property& property);
    // Name = the stat's member name, value as given, icon = the catalogue's sprite of the stat.
    void SetUp(Inventory::Enums::PropertyId id, const std::string& value);
    void SetColorNameProperty(glm::vec4 color);

    // The text SetUp(property) shows as the value.
    static std::string ValueText(const Inventory::Data::Property& property);
    // Makes a line (icon, name, value) under `parent`, for popups built in code.
    static UIProperty* Create(Engine::Node& parent);
};

}  // namespace Vantor::MainBase
