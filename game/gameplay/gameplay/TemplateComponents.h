#pragma once
// The component types an authored template may list, by name, each with the code that adds it to a template
// entity from its JSON values. Battle modules register their own types here next to the component.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ecs/World.h"
#include "engine/core/Json.h"

namespace Vantor::GamePlay {

struct TemplateComponent;
struct TemplateData;

class TemplateComponents {
public:
    // Adds the component to `entity` from `values` (the authored object is at hand for defaults).
    using Writer =
        std::function<void(Ecs::World&, Ecs::Entity, const TemplateData&, const Engine::Json::Value&)>;
    // Describes what is wrong with `values`, or nothing.
    using Checker = std::function<std::optional<std::string>(const Engine::Json::Value&)>;

    // Registers (or replaces) a type. LocalTransform and LocalToWorld are built in.
    static void Register(std::string name, Writer writer, Checker checker = {});
    static bool IsKnown(std::string_view name);
    static std::optional<std::string> Check(const TemplateComponent& component);
    // Adds the component; throws std::invalid_argument for an unknown type or bad values.
    static void Write(Ecs::World& world, Ecs::Entity entity, const TemplateData& data,
                      const TemplateComponent& component);
};

}  // namespace Vantor::GamePlay
