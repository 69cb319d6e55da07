#pragma once
// The screen and overlay templates, found by name: on-demand screens register a Prefab under the plain
// name of their class ("UIMainController"), overlays under the names the loading data gives.
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Runtime.h"

namespace Core::UI {

class PanelTemplates {
public:
    static void Register(std::string name, Engine::Prefab prefab);
    static void Unregister(std::string_view name);
    static const Engine::Prefab* Find(std::string_view name);
    static void Clear();
};

// "Vantor::Main::UIMainController" for that class.
std::string FullTypeName(const std::type_info& type);
// The name without its namespaces (and template arguments kept): "UIMainController".
std::string PlainTypeName(const std::type_info& type);

}  // namespace Core::UI
