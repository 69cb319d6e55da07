/*
 * Keeps prefabs in one process-wide map by name, and turns C++ type information into readable
 * names. Registering a taken name replaces its prefab, and Find gives null for an unknown one.
 */
#include "game/core/ui/PanelTemplates.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>

namespace Core::UI {
namespace {

// Built on first use, so registering works even during static initialisation; std::less<> allows
// lookup by string_view without making a string.
std::map<std::string, Engine::Prefab, std::less<>>& Templates() {
    static std::map<std::string, Engine::Prefab, std::less<>> templates;
    return templates;
}

}  // namespace

void PanelTemplates::Register(std::string name, Engine::Prefab prefab) {
    // Must come before the next line moves name away.
    if (prefab.Name.empty()) prefab.Name = name;
    Templates()[std::move(name)] = std::move(prefab);
}

void PanelTemplates::Unregister(std::string_view name) {
    if (auto it = Templates().find(name); it != Templates().end()) Templates().erase(it);
}

const Engine::Prefab* PanelTemplates::Find(std::string_view name) {
    auto it = Templates().find(name);
    return it == Templates().end() ? nullptr : &it->second;
}

void PanelTemplates::Clear() {
    Templates().clear();
}

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The result is allocated with malloc, hence std::free, which accepts the null of a failure.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string PlainTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // The last "::" outside template arguments.
    int depth = 0;
    // Where the plain name starts: in "Core::UI::Box<Game::Item>" it moves to 6, then 10, and the
    // "::" inside the brackets is passed over, leaving "Box<Game::Item>".
    size_t start = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<')
            ++depth;
        else if (full[i] == '>')
            --depth;
        else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

}  // namespace Core::UI
