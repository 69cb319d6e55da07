#pragma once
// UIVfxCoin: the coin fly-in: a burst of coin pictures jumps out of a place and flies along a curve to the
// top bar's label of the resource won (currency, energy or experience), then the effect removes itself.
// Places are canvas units; the coins are children of the effect.
#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/main/TypeResource.h"

namespace Vantor::MainBase {

class UIVfxCoin : public Engine::Behaviour {
public:
    // A coin picture: a registered sprite or atlas and its cell, tinted.
    struct CoinSprite {
        std::string Sprite;
        std::string Cell;
        glm::vec4 Color{1.0f};
    };
    // Makes the effect under the given parent.
    using Template = std::function<UIVfxCoin*(Engine::Node& parent)>;

    // Scene settings.
    std::map<Main::TypeResource, CoinSprite> _sprites;
    int _quantityCoin = 15;
    float _speedCoinFly = 5.0f;       // a coin's flight lasts 1/_speedCoinFly s
    float _timeWaitBeforeFly = 0.3f;  // pause between the jump-out and the flight
    float _timeJumpOut = 0.5f;
    glm::vec2 _sizeCoin{50.0f, 50.0f};
    glm::vec3 _jumpOutRange{100.0f, 100.0f, 0.0f};  // half-width of the jump-out area (z unused)
    CoinSprite _spriteCoin;
    // Called once every coin has arrived.
    std::function<void()> OnComplete;

    static constexpr float JUMP_POWER = 80.0f;
    static constexpr float POP_IN_TIME = 0.2f;
    static constexpr float MAX_FLY_DELAY = 0.2f;  // unscaled seconds
    static constexpr float CURVE_RISE = 100.0f;
    static constexpr float SWAY_RANGE = 40.0f;
    static constexpr float PUNCH_SCALE = 1.3f;
    static constexpr float PUNCH_TIME = 0.1f;

    // Makes the effect under `transParent` and flies its coins from `transStart` to the top bar's label of
    // the resource. LEVEL and ADS have no label, nor does anything without a top bar: logged, and null.
    static UIVfxCoin* PlayVfx(Main::TypeResource typeResource, Engine::Node& transStart, const Template& coinTemplate,
                              Engine::Node& transParent);
    // Starts the coins between two places.
    void PlayVfx(Engine::Node& start, Engine::Node& target);
    void SetCoin(Main::TypeResource typeResource);

    int CoinsLeft() const { return _coinsLeft; }

private:
    Engine::Routine Coins(Engine::Ref<Engine::Node> start, Engine::Ref<Engine::Node> target);
    void FlyCoin(Engine::RectTransform& coin, const Engine::Ref<Engine::Node>& target);
    void CoinArrived();

    int _coinsLeft = 0;
};

}  // namespace Vantor::MainBase
