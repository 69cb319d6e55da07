#pragma once
// A bar over an actor (health, mana): an image whose fill amount shows a fraction, turned after every frame
// to face the way the world camera looks (along +z, so the bar stays flat to the screen).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
}

namespace Core::GamePlay {

class FillBar : public Engine::Behaviour {
public:
    // Scene setting: the image that fills.
    void SetImage(Engine::Image* image);
    // The fill amount, a fraction in 0..1.
    void SetFill(float fraction);
    float Fill() const;

protected:
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Image> _imgFill;
};

}  // namespace Core::GamePlay
