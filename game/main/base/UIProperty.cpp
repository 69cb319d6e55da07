/*
 * Formats a property as text and writes it, with the stat's name and icon, into whichever of the
 * line's widgets are set. SetUp for a property gets its text from ValueText and passes it to the
 * id overload, which does the writing. Create only builds and wires the widgets, so a new line
 * stays blank until SetUp runs.
 */
#include "game/main/base/UIProperty.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/UiFactory.h"
#include "game/inventory/ItemCollection.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::MainBase {

std::string UIProperty::ValueText(const Inventory::Data::Property& property) {
    // Parsed on a copy, so the caller's property stays as it was.
    Inventory::Data::Property parsed = property;
    try {
        parsed.ParseValue();
    } catch (const std::exception& e) {
        Engine::Log::Warning("Property {} \"{}\" shown as written: {}", Inventory::Enums::Name(property.Id),
                             property.Value, e.what());
    }
    // The empty test must come first, as back() needs at least one character. With Percentage set,
    // "12" becomes "12%" and "12%" stays as it is.
    const bool hasSign = !parsed.Value.empty() && parsed.Value.back() == '%';
    return parsed.Percentage && !hasSign ? parsed.Value + "%" : parsed.Value;
}

void UIProperty::SetUp(const Inventory::Data::Property& property) { SetUp(property.Id, ValueText(property)); }

void UIProperty::SetUp(Inventory::Enums::PropertyId id, const std::string& value) {
    if (Engine::Text* name = TxtNameProperty.Get()) name->Content = Inventory::Enums::Name(id);
    if (Engine::Text* text = TxtValueProperty.Get()) text->Content = value;
    if (Engine::Image* image = ImgProperty.Get()) {
        // Assigned even when no sprite is found, so a reused line does not keep the previous
        // stat's icon.
        std::string sprite;
        if (const auto& catalogue = Inventory::ItemCollection::Instance()) {
            auto it = catalogue->PropertySprites.find(id);
            if (it != catalogue->PropertySprites.end()) sprite = it->second;
        }
        image->Sprite = sprite;
    }
}

void UIProperty::SetColorNameProperty(glm::vec4 color) {
    if (Engine::Text* name = TxtNameProperty.Get()) name->Color = color;
}

UIProperty* UIProperty::Create(Engine::Node& parent) {
    Engine::Node* row = Engine::Ui::CreateRect(parent, "UIProperty", {300, 40});
    auto* line = row->AddBehaviour<UIProperty>();
    line->ImgProperty = Engine::Ref<Engine::Image>(Engine::Ui::CreateImage(*row, "Icon", {36, 36}, {-130, 0}));
    line->TxtNameProperty = Engine::Ref<Engine::Text>(Engine::Ui::CreateText(*row, "Name", "", 20, {160, 40}, {-20, 0}));
    line->TxtValueProperty = Engine::Ref<Engine::Text>(Engine::Ui::CreateText(*row, "Value", "", 20, {90, 40}, {105, 0}));
    return line;
}

}  // namespace Vantor::MainBase
