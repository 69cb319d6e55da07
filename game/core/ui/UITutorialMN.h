#pragma once
// The one-time hint cards: OpenTutorial shows the card of a kind unless it is open already or was closed
// once on this account; CloseTutorial marks the kind done in the player's backend data ("Tutorials", the
// names of the closed kinds in closing order) and removes its card after a delay. Both do nothing without
// a manager.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "game/core/scripts/Singleton.h"
#include "game/core/ui/TutorialData.h"
#include "game/core/ui/UITutorial.h"

namespace Core::Tutorial {

class UITutorialMN : public Core::DesignPattern::Singleton<UITutorialMN> {
public:
    static constexpr const char* DATA_FILE = "tutorials";

    static void OpenTutorial(TypeTutorial typeTutorial);
    static void CloseTutorial(TypeTutorial typeTutorial, float delay);

    // Scene settings; the data asset and the default card are used when not set.
    void SetTutorialData(TutorialData data);
    void SetCardPrefab(Engine::Prefab prefab) { _prefabTutorial = std::move(prefab); }
    void SetContainer(Engine::Node* container) { _tutorialContainer = Engine::Ref<Engine::Node>(container); }

    // The open cards, oldest first.
    std::vector<UITutorial*> OpenCards() const;

protected:
    void Awake() override;

private:
    void Open(TypeTutorial typeTutorial);
    void Close(TypeTutorial typeTutorial, float delay);
    bool IsShowTutorial(TypeTutorial typeTutorial) const;
    void SaveTutorial(TypeTutorial typeTutorial);

    TutorialData _tutorialData;
    bool _hasData = false;
    Engine::Prefab _prefabTutorial = UITutorial::DefaultPrefab();
    Engine::Ref<Engine::Node> _tutorialContainer;
    std::vector<Engine::Ref<UITutorial>> _uiTutorials;
};

}  // namespace Core::Tutorial
