/*
 * Decides whether a hint card may appear and remembers the closed ones. The static calls forward
 * to the manager instance; Open asks IsShowTutorial, builds a card and keeps a handle in
 * _uiTutorials, while Close drops the handle, saves the kind and starts the delayed removal. The
 * handles block a second card while one is open, and the saved names block it afterwards.
 */
#include "game/core/ui/UITutorialMN.h"

#include <algorithm>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/core/mn/PlayFabMN.h"

namespace Core::Tutorial {

using Core::PlayFab::PlayFabMN;
using DoneList = std::vector<std::string>;

void UITutorialMN::SetTutorialData(TutorialData data) {
    _tutorialData = std::move(data);
    _hasData = true;
}

void UITutorialMN::Awake() {
    Singleton::Awake();
    // Data handed over before this step wins; the file is not read then.
    if (!_hasData)
        if (auto table = Engine::Assets::Load<TutorialData>(DATA_FILE)) SetTutorialData(*table);
}

void UITutorialMN::OpenTutorial(TypeTutorial typeTutorial) {
    if (auto manager = Instance()) manager->Open(typeTutorial);
}

void UITutorialMN::CloseTutorial(TypeTutorial typeTutorial, float delay) {
    if (auto manager = Instance()) manager->Close(typeTutorial, delay);
}

// Cards destroyed elsewhere are skipped here, though their empty handles stay in _uiTutorials.
std::vector<UITutorial*> UITutorialMN::OpenCards() const {
    std::vector<UITutorial*> cards;
    for (const auto& card : _uiTutorials)
        if (UITutorial* live = card.Get()) cards.push_back(live);
    return cards;
}

bool UITutorialMN::IsShowTutorial(TypeTutorial typeTutorial) const {
    for (UITutorial* card : OpenCards())
        if (card->TutorialInfo.TypeTutorial == typeTutorial) return false;
    DoneList done;
    // When no list can be read, no kind counts as done and the hint is shown.
    if (!PlayFabMN::TryGetUserData(PlayFab::UserData::Tutorials, done)) return true;
    return std::find(done.begin(), done.end(), TutorialName(typeTutorial)) == done.end();
}

void UITutorialMN::Open(TypeTutorial typeTutorial) {
    if (!IsShowTutorial(typeTutorial)) return;
    const TutorialInfo* info = _tutorialData.GetTutorialInfo(typeTutorial);
    if (!info) {
        Engine::Log::Error("No hint of kind {} in the hint data", static_cast<int>(typeTutorial));
        return;
    }
    // Cards go under this manager's own node when no container is set or the container is gone.
    Engine::Node* parent = _tutorialContainer ? _tutorialContainer.Get() : &GetNode();
    Engine::Node* node = GetNode().GetRuntime().Instantiate(_prefabTutorial, parent);
    auto* card = node ? node->GetBehaviour<UITutorial>() : nullptr;
    if (!card) {
        Engine::Log::Error("The hint card template has no UITutorial");
        if (node) node->Destroy();
        return;
    }
    card->SetUp(*info);
    // Index 0 puts the new card ahead of its older siblings.
    node->SetSiblingIndex(0);
    _uiTutorials.emplace_back(card);
}

void UITutorialMN::Close(TypeTutorial typeTutorial, float delay) {
    for (auto it = _uiTutorials.begin(); it != _uiTutorials.end(); ++it) {
        UITutorial* card = it->Get();
        if (!card || card->TutorialInfo.TypeTutorial != typeTutorial) continue;
        // Erasing invalidates the iterator, so the card pointer was taken beforehand and the loop
        // is left right after.
        _uiTutorials.erase(it);
        // The kind is saved before the delay starts, because its handle is already gone and an
        // Open during the delay has just the saved list to stop it.
        SaveTutorial(typeTutorial);
        card->DestroyTutorialAsync(delay);
        return;
    }
}

void UITutorialMN::SaveTutorial(TypeTutorial typeTutorial) {
    DoneList done;
    PlayFabMN::TryGetUserData(PlayFab::UserData::Tutorials, done);
    const std::string name(TutorialName(typeTutorial));
    // A name is added once, so closing a kind again leaves the list as it was.
    if (std::find(done.begin(), done.end(), name) == done.end()) done.push_back(name);
    PlayFabMN::SetUserData(PlayFab::UserData::Tutorials, done);
}

}  // namespace Core::Tutorial
