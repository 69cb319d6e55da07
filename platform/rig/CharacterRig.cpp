/*
 * Draws a character as a stack of sprites from one atlas and animates it by moving and turning the
 * whole stack instead of switching frames. Changes of appearance or atlas pass through
 * RebuildSprites, which caches a sprite for each worn layer and direction, so Draw does no
 * lookups. Update feeds time to Advance, and Draw asks CurrentPose to turn the timers into
 * offsets, rotation and alpha. OnEnable and OnDisable keep a process-wide list of rigs, which the
 * render hook added by InstallDrawing walks.
 */
#include "platform/rig/CharacterRig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fmt/format.h>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace Platform::Rig {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float IDLE_CYCLE = 1.6f;  // seconds of one breath
// Bob, hop, pull and recoil are distances before the node's scale, which Draw applies.
constexpr float IDLE_BOB = 0.015f;
constexpr float RUN_CYCLE = 0.45f;  // seconds of two steps
constexpr float RUN_HOP = 0.05f;
// Radians, about 3.4 degrees.
constexpr float RUN_LEAN = 0.06f;
constexpr float BOW_PULL = 0.06f;
constexpr float BOW_RECOIL = 0.02f;
// The share of alpha lost by the end of the fall, which leaves 0.6.
constexpr float DEATH_FADE = 0.4f;

// The rigs drawn by the render hook, in the order they were enabled. Kept by OnEnable / OnDisable.
std::vector<CharacterRig*>& ActiveRigs() {
    // Holds plain pointers, so a rig must be taken out before it is freed; the hook would
    // otherwise follow a dangling one.
    static std::vector<CharacterRig*> rigs;
    return rigs;
}

glm::vec2 Facing(RigDirection direction) {
    switch (direction) {
        case RigDirection::Down:
            return {0.0f, -1.0f};
        case RigDirection::Up:
            return {0.0f, 1.0f};
        case RigDirection::Left:
            return {-1.0f, 0.0f};
        case RigDirection::Right:
            return {1.0f, 0.0f};
    }
    return {0.0f, -1.0f};
}

std::filesystem::path ArtDir() {
    const char* overridden = std::getenv("VANTOR_GENERATED_DIR");
    // The environment wins over the compiled-in folder, and an empty variable counts as unset. The
    // last fallback is relative to the working directory.
    if (overridden != nullptr && *overridden != '\0') return std::filesystem::path(overridden) / "art";
#ifdef VANTOR_GENERATED_DIR
    return std::filesystem::path(VANTOR_GENERATED_DIR) / "art";
#else
    return std::filesystem::path("generated") / "art";
#endif
}

// FNV-1a: stable across runs and builds, unlike std::hash.
std::uint32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (char c : text) {
        // Plain char is signed on some platforms; without the cast, bytes above 127 would hash
        // differently there.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

void CharacterRig::SetAppearance(const RigAppearance& appearance) {
    _appearance = appearance;
    RebuildSprites();
}

std::string CharacterRig::ExportAppearance() const {
    return _appearance.ToText();
}

// The text is parsed in full before anything is assigned, so a bad one leaves the current
// appearance as it was.
bool CharacterRig::ImportAppearance(std::string_view text) {
    auto appearance = RigAppearance::FromText(text);
    if (!appearance) return false;
    SetAppearance(*appearance);
    return true;
}

bool CharacterRig::Equip(RigLayer layer, int look) {
    if (!_appearance.SetLook(layer, look)) return false;
    RebuildSprites();
    return true;
}

// The same key gives the same look as long as the layer's look count stays the same; adding looks
// can change what existing items show. A hash of 10 with 4 looks gives look 2. A count of 0 gives
// 0 and avoids dividing by zero.
int CharacterRig::LookOfKey(RigLayer layer, std::string_view itemKey) {
    int count = RigLookCount(layer);
    return count > 0 ? static_cast<int>(StableHash(itemKey) % static_cast<std::uint32_t>(count)) : 0;
}

bool CharacterRig::EquipItem(std::string_view itemType, std::string_view itemKey) {
    auto layer = ParseRigLayer(itemType);
    // Items may not replace body layers, and an unknown item type is refused the same way.
    if (!layer || IsBodyLayer(*layer)) return false;
    return Equip(*layer, LookOfKey(*layer, itemKey));
}

// _state is the looping base movement, while _action is a one-shot laid over it. Shots and deaths
// are therefore refused here and have their own methods.
void CharacterRig::SetState(RigAction state) {
    if (IsDead() || (state != RigAction::Idle && state != RigAction::Run)) return;
    // Lets callers set the state every frame without restarting the cycle.
    if (state == _state) return;
    _state = state;
    _stateTime = 0.0f;
}

// A shot during a shot starts over. _state is untouched, so a running character keeps running
// underneath.
void CharacterRig::PlayBowShot() {
    if (IsDead()) return;
    _action = RigAction::BowShot;
    _actionTime = 0.0f;
}

// Replaces a shot in progress. Repeated calls do not restart the fall.
void CharacterRig::PlayDeath() {
    if (IsDead()) return;
    _action = RigAction::Death;
    _actionTime = 0.0f;
}

void CharacterRig::Advance(float seconds) {
    // Written as a negation so that NaN is refused too; it would otherwise stay in the timers for
    // good.
    if (!(seconds > 0.0f)) return;
    _stateTime += seconds;
    if (_action == RigAction::BowShot) {
        _actionTime += seconds;
        if (_actionTime >= BOW_SHOT_SECONDS) {
            // Idle in _action means that no one-shot is playing.
            _action = RigAction::Idle;
            _actionTime = 0.0f;
        }
    } else if (_action == RigAction::Death) {
        // Held at the end instead of returning to Idle, so the body stays down.
        _actionTime = std::min(_actionTime + seconds, DEATH_SECONDS);
    }
}

RigPose CharacterRig::CurrentPose() const {
    RigPose pose;
    glm::vec2 facing = Facing(_direction);
    if (_action == RigAction::Death) {
        float p = std::clamp(_actionTime / DEATH_SECONDS, 0.0f, 1.0f);
        // Fast at first, then slowing: halfway through, p = 0.5 gives 0.75, so the body is turned
        // 67.5 degrees and alpha is 0.7.
        float eased = 1.0f - (1.0f - p) * (1.0f - p);
        // Falls backwards: a character facing right ends lying on its back to the left.
        float side = _direction == RigDirection::Right ? 1.0f : -1.0f;
        pose.Rotation = side * eased * PI * 0.5f;
        pose.Alpha = 1.0f - DEATH_FADE * eased;
        // Leaves out hop, lean and bow movement, which would shift a falling body.
        return pose;
    }
    if (_state == RigAction::Run) {
        // The absolute value turns one sine wave into two hops, peaking at 0.1125 and 0.3375
        // seconds, and keeps the character from sinking below its position.
        pose.Offset.y = RUN_HOP * std::fabs(std::sin(PI * 2.0f * _stateTime / RUN_CYCLE));
        // Leans towards the side it faces; facing.x is 0 for up and down, so there is no lean
        // then.
        pose.Rotation = -facing.x * RUN_LEAN;
    } else {
        pose.Offset.y = IDLE_BOB * std::sin(PI * 2.0f * _stateTime / IDLE_CYCLE);
    }
    if (_action == RigAction::BowShot) {
        // Half a sine wave: 0 at both ends and 1 in the middle, so the pose does not jump when the
        // shot starts or ends.
        float pull = std::sin(PI * std::clamp(_actionTime / BOW_SHOT_SECONDS, 0.0f, 1.0f));
        // Draw adds this to the body offset, so at full pull the weapon moves back 0.08 in all,
        // apart from the lean.
        pose.WeaponOffset = -facing * (BOW_PULL * pull);
        pose.Offset -= facing * (BOW_RECOIL * pull);
    }
    return pose;
}

void CharacterRig::SetAtlas(std::shared_ptr<const Engine::Atlas> atlas) {
    _atlas = std::move(atlas);
    RebuildSprites();
}

std::shared_ptr<const Engine::Atlas> CharacterRig::HeroAtlas() {
    // One load for the whole process, shared by the rigs. A failed load is remembered too, so it
    // is logged once and not tried again.
    static std::shared_ptr<const Engine::Atlas> cached;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto atlas = Engine::Atlas::Load((ArtDir() / "hero.json").string());
        if (atlas)
            cached = std::make_shared<const Engine::Atlas>(std::move(*atlas));
        else
            Engine::Log::Error("Character rig: the hero atlas could not be loaded; characters are not drawn");
    }
    return cached;
}

std::string CharacterRig::CellName(RigLayer layer) const {
    return CellName(layer, _direction);
}

std::string CharacterRig::CellName(RigLayer layer, RigDirection direction) const {
    int look = _appearance.Look(layer);
    if (look == RigAppearance::EMPTY) return {};
    return fmt::format("{}_{}_{}", RigLayerName(layer), look, RigDirectionName(direction));
}

void CharacterRig::RebuildSprites() {
    // Clearing the flags first drops layers that are no longer worn; old entries in _sprites may
    // remain, but Draw skips them.
    for (auto& row : _hasSprite) row.fill(false);
    if (!_atlas) return;
    for (RigLayer layer : AllRigLayers()) {
        // All four directions are built, so turning needs no rebuild. The index is the
        // RigDirection value, as in Draw.
        for (int d = 0; d < 4; ++d) {
            std::string cell = CellName(layer, static_cast<RigDirection>(d));
            if (cell.empty()) continue;
            if (_atlas->Find(cell) == nullptr) {
                Engine::Log::Error("Character rig: the atlas has no cell \"{}\"", cell);
                continue;
            }
            _sprites[static_cast<int>(layer)][d] = _atlas->MakeSprite(cell, PIXELS_PER_UNIT, {0.5f, 0.0f});
            _hasSprite[static_cast<int>(layer)][d] = true;
        }
    }
}

void CharacterRig::Draw(Engine::Renderer& renderer) const {
    if (!_atlas) return;
    const Engine::Node& node = GetNode();
    glm::vec3 world = node.WorldPosition();
    glm::vec2 scale{node.LocalScale.x, node.LocalScale.y};
    RigPose pose = CurrentPose();
    int d = static_cast<int>(_direction);
    float c = std::cos(pose.Rotation);
    float s = std::sin(pose.Rotation);
    // Layers are submitted in the numeric order of RigLayer with the same Order, so reordering
    // that enum changes the draw sequence.
    for (int i = 0; i < RIG_LAYER_COUNT; ++i) {
        if (!_hasSprite[i][d]) continue;
        glm::vec2 offset = pose.Offset;
        if (static_cast<RigLayer>(i) == RigLayer::Weapon) {
            // The weapon's own offset turns with the body.
            offset += glm::vec2{c * pose.WeaponOffset.x - s * pose.WeaponOffset.y,
                                s * pose.WeaponOffset.x + c * pose.WeaponOffset.y};
        }
        Engine::SpriteDraw draw;
        // Scaling the offset keeps movement in proportion: a hop of 0.05 becomes 0.1 at scale 2.
        draw.Position = glm::vec2{world.x, world.y} + offset * scale;
        draw.Rotation = pose.Rotation;
        draw.Scale = scale;
        draw.Tint = _tint;
        draw.Tint.a *= pose.Alpha;
        draw.Order = _order;
        renderer.DrawSprite(_sprites[i][d], draw);
    }
}

void CharacterRig::InstallDrawing(Engine::App& app) {
    static Engine::Ref<Engine::Node> marker;
    static Engine::App* installedOn = nullptr;
    // The address alone is not enough, since a later App could be created at the same one; the
    // marker node shows whether its runtime still has it.
    if (installedOn == &app && marker.IsAlive()) return;
    Engine::Node* node = app.GetRuntime().CreateNode("CharacterRigDrawing");
    // A scene load would otherwise destroy the marker, and the next call would add a second hook
    // that draws each rig twice.
    node->DontDestroyOnLoad();
    marker = Engine::Ref<Engine::Node>(node);
    installedOn = &app;
    Engine::App* a = &app;
    app.AddFrameHook(Engine::FramePhase::Render, [a] {
        for (CharacterRig* rig : ActiveRigs()) {
            // The list spans all runtimes in the process, so rigs belonging to another one are
            // skipped.
            if (&rig->GetNode().GetRuntime() == &a->GetRuntime()) rig->Draw(a->GetRenderer());
        }
    });
}

void CharacterRig::Start() {
    // An atlas set before Start is kept.
    if (!_atlas) SetAtlas(HeroAtlas());
}

void CharacterRig::OnEnable() {
    auto& rigs = ActiveRigs();
    // A rig listed twice would be drawn twice.
    if (std::find(rigs.begin(), rigs.end(), this) == rigs.end()) rigs.push_back(this);
}

void CharacterRig::OnDisable() {
    auto& rigs = ActiveRigs();
    rigs.erase(std::remove(rigs.begin(), rigs.end(), this), rigs.end());
}

void CharacterRig::OnDestroy() {
    // Harmless if OnDisable has already run, as removing an absent rig changes nothing.
    OnDisable();
}

void CharacterRig::Update() {
    // Unscaled time keeps the rig moving while game time is slowed or paused.
    Advance(_unscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

}  // namespace Platform::Rig
