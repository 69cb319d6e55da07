/*
 * Finds the top bar label for a resource, makes the effect from a template and runs its coins as a
 * routine: they pop out around the start, pause, then fly to the label, each after its own random
 * delay. The picture must be chosen before the routine starts, because the coin images are made
 * from it. Landings count down one shared number, and the last one reports completion and destroys
 * the effect's node. Callbacks hold references and test them, since the effect or a coin may be
 * gone when they run.
 */
#include "game/main/reward/UIVfxCoin.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/main/UITitleController.h"
#include "game/main/reward/UIVfxReward.h"

namespace Vantor::MainBase {

using Main::TypeResource;

namespace {

Engine::Node* LabelOf(TypeResource type) {
    auto bar = Main::UITitleController::Instance();
    if (!bar) return nullptr;
    switch (type) {
        case TypeResource::EXP: return bar->TransExp();
        case TypeResource::GOLD: return bar->TransGold();
        case TypeResource::DIAMOND: return bar->TransDiamond();
        case TypeResource::ENERGY: return bar->TransEnergy();
        case TypeResource::LEVEL:
        case TypeResource::ADS: break;
    }
    return nullptr;
}

}  // namespace

UIVfxCoin* UIVfxCoin::PlayVfx(TypeResource typeResource, Engine::Node& transStart, const Template& coinTemplate,
                              Engine::Node& transParent) {
    // The label is looked up before the template runs, so a resource without one leaves no effect
    // node behind.
    Engine::Node* target = LabelOf(typeResource);
    if (!target) {
        Engine::Log::Error("Coin effect: no top bar label for {}", Main::NameOf(typeResource));
        return nullptr;
    }
    UIVfxCoin* vfx = coinTemplate ? coinTemplate(transParent) : nullptr;
    if (!vfx) {
        Engine::Log::Error("Coin effect could not be made");
        return nullptr;
    }
    vfx->SetCoin(typeResource);
    vfx->PlayVfx(transStart, *target);
    return vfx;
}

// An unknown resource leaves _spriteCoin as it was, so the coins still fly with whatever picture
// the template set.
void UIVfxCoin::SetCoin(TypeResource typeResource) {
    auto it = _sprites.find(typeResource);
    if (it == _sprites.end()) {
        Engine::Log::Warning("Coin effect: no coin picture for {}", Main::NameOf(typeResource));
        return;
    }
    _spriteCoin = it->second;
}

void UIVfxCoin::PlayVfx(Engine::Node& start, Engine::Node& target) {
    StartRoutine(Coins(Engine::Ref<Engine::Node>(&start), Engine::Ref<Engine::Node>(&target)));
}

Engine::Routine UIVfxCoin::Coins(Engine::Ref<Engine::Node> start, Engine::Ref<Engine::Node> target) {
    Engine::Ref<UIVfxCoin> self(this);
    const glm::vec2 from = start ? Shop::CanvasPoint(*start) : Shop::CanvasPoint(GetNode());
    // A negative setting counts as zero; cast to size_t it would ask reserve for an enormous size.
    const int quantity = std::max(0, _quantityCoin);
    std::vector<Engine::Ref<Engine::RectTransform>> coins;
    coins.reserve(static_cast<size_t>(quantity));
    for (int i = 0; i < quantity; ++i) {
        Engine::Image* image = Engine::Ui::CreateImage(GetNode(), "Coin", _sizeCoin, {0, 0}, _spriteCoin.Color,
                                                       _spriteCoin.Sprite);
        image->Cell = _spriteCoin.Cell;
        image->RaycastTarget = false;
        Engine::Node& node = image->GetNode();
        auto* rect = node.GetBehaviour<Engine::RectTransform>();
        // The pivot is placed first because the jump below takes the resulting AnchoredPosition as
        // its base.
        rect->SetPivotPosition(from);
        node.LocalScale = glm::vec3(0.0f);
        Engine::Tweens::Scale(node, glm::vec3(1.0f), POP_IN_TIME).SetEase(Engine::Ease::OutBack);
        const glm::vec2 offset{Engine::Random::Range(-_jumpOutRange.x, _jumpOutRange.x),
                               Engine::Random::Range(-_jumpOutRange.y, _jumpOutRange.y)};
        Engine::Tweens::AnchorJump(*rect, rect->AnchoredPosition + offset, JUMP_POWER, 1, _timeJumpOut)
            .SetEase(Engine::Ease::OutQuad);
        coins.emplace_back(rect);
    }
    // The count must stand before any coin can land. With no coins, CoinArrived lowers it from 0
    // to -1, which is not above 0, so the effect completes and removes itself at once.
    _coinsLeft = quantity;
    if (quantity == 0) {
        CoinArrived();
        co_return;
    }
    // With the defaults the flights begin after 0.5 + 0.3 = 0.8 s, plus up to 0.2 s of random
    // delay per coin.
    co_await Engine::Wait(_timeJumpOut + _timeWaitBeforeFly);
    if (!self) co_return;
    for (auto& coin : coins) {
        if (!coin) continue;
        Engine::Tweens::DelayedCall(
            Engine::Random::Range(0.0f, MAX_FLY_DELAY),
            [self, coin, target] {
                if (self && coin) self->FlyCoin(*coin, target);
            },
            true)
            .SetTarget(coin.Get());
    }
}

void UIVfxCoin::FlyCoin(Engine::RectTransform& coin, const Engine::Ref<Engine::Node>& target) {
    Engine::Ref<UIVfxCoin> self(this);
    Engine::Ref<Engine::RectTransform> ref(&coin);
    const glm::vec2 here = coin.PivotPosition();
    const glm::vec2 there = target ? Shop::CanvasPoint(*target) : here;
    // The middle point is raised to bend the path: from (0, 0) to (200, 400) the midpoint (100,
    // 200) becomes (100, 300).
    const glm::vec2 middle = (here + there) * 0.5f + glm::vec2(0.0f, CURVE_RISE);
    // The curve's points as anchored positions of the coin.
    const glm::vec2 toAnchored = coin.AnchoredPosition - here;
    // The default speed of 5 gives 0.2 s. Zero, negative, infinite or NaN speeds give a duration
    // of 0 instead of a bad division.
    const float duration = _speedCoinFly > 0.0f && std::isfinite(_speedCoinFly) ? 1.0f / _speedCoinFly : 0.0f;

    // The sideways sway rides on the curve and gives way to it as the coin nears the label, so every coin
    // lands on it.
    auto sway = std::make_shared<float>(0.0f);
    Engine::Tweens::FromTo(0.0f, Engine::Random::Range(-SWAY_RANGE, SWAY_RANGE), duration,
                           [sway](float x) { *sway = x; })
        .SetEase(Engine::Ease::InOutSine)
        .SetTarget(&coin);
    std::vector<glm::vec3> points{glm::vec3(here + toAnchored, 0.0f), glm::vec3(middle + toAnchored, 0.0f),
                                  glm::vec3(there + toAnchored, 0.0f)};
    const glm::vec3 end = points.back();
    // The lower bound keeps the division below valid when a coin already lies on the label.
    const float distance = std::max(glm::length(end - points.front()), 1e-3f);
    Engine::Tweens::Path(std::move(points), duration,
                         [ref, sway, end, distance](glm::vec3 p) {
                             if (!ref) return;
                             // The share of the distance left scales the sway: a sway of 40 shifts
                             // the coin 20 units at half the distance and 0 at the end.
                             const float left = std::clamp(glm::length(end - p) / distance, 0.0f, 1.0f);
                             ref->AnchoredPosition = glm::vec2(p.x + *sway * left, p.y);
                         })
        .SetEase(Engine::Ease::InQuad)
        .SetTarget(&coin)
        .OnComplete([self, ref] {
            if (!self || !ref) return;
            Engine::Node& node = ref->GetNode();
            // Two yoyo loops grow the coin to 1.3 and shrink it back, 0.2 s in all, and only then
            // is it removed and counted.
            Engine::Tweens::Scale(node, glm::vec3(PUNCH_SCALE), PUNCH_TIME)
                .SetLoops(2, Engine::LoopType::Yoyo)
                .OnComplete([self, ref] {
                    if (ref) ref->GetNode().Destroy();
                    if (self) self->CoinArrived();
                });
        });
}

void UIVfxCoin::CoinArrived() {
    if (--_coinsLeft > 0) return;
    _coinsLeft = 0;
    // The callback runs before the node is destroyed, so the effect still exists while it is being
    // called.
    if (OnComplete) OnComplete();
    DestroyNode();
}

}  // namespace Vantor::MainBase
