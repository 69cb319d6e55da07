#pragma once
// The kinds of one-time hint card; the done list names them by member name.
#include <optional>
#include <string>
#include <string_view>

namespace Core::Tutorial {

enum class TypeTutorial {
    MoveMobile = 0,
    MovePC = 1,
    Gift = 2,
    Teleport = 3,
    ButtonOpenPanelBuild = 4,
    ButtonBuild = 5,
};

// "MoveMobile" for MoveMobile; empty for a value outside the list.
std::string_view TutorialName(TypeTutorial type);

}  // namespace Core::Tutorial
