/*
 * Maps a hint kind to its member name, as a view of a literal that stays valid for the whole run.
 */
#include "game/core/ui/TypeTutorial.h"

namespace Core::Tutorial {

std::string_view TutorialName(TypeTutorial type) {
    switch (type) {
        case TypeTutorial::MoveMobile: return "MoveMobile";
        case TypeTutorial::MovePC: return "MovePC";
        case TypeTutorial::Gift: return "Gift";
        case TypeTutorial::Teleport: return "Teleport";
        case TypeTutorial::ButtonOpenPanelBuild: return "ButtonOpenPanelBuild";
        case TypeTutorial::ButtonBuild: return "ButtonBuild";
    }
    // Reached for numbers outside the enum; Validate relies on the empty name to report such a
    // row.
    return {};
}

}  // namespace Core::Tutorial
