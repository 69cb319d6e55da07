#pragma once
// One hint card: a picture and a text on a background image.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "game/core/ui/TutorialData.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Core::Tutorial {

class UITutorial : public Engine::Behaviour {
public:
    Core::Tutorial::TutorialInfo TutorialInfo;

    // The card template: a dark panel with the picture above the text, 480x200.
    static Engine::Prefab DefaultPrefab();

    // Scene settings.
    void SetWidgets(Engine::Image* picture, Engine::Text* content, Engine::Image* panel);

    void SetUp(const Core::Tutorial::TutorialInfo& info);
    // Destroys the card after `delay` seconds of game time, counted in whole milliseconds.
    void DestroyTutorialAsync(float delay);

private:
    Engine::Routine DestroyAfter(float seconds);

    Engine::Ref<Engine::Image> _imgTutorial;
    Engine::Ref<Engine::Text> _txtContentTutorial;
    Engine::Ref<Engine::Image> _imgPanel;
};

}  // namespace Core::Tutorial
