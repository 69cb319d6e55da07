/*
 * Plays a boss's frame animations on a UI image. Initialize turns the skeleton data name into an
 * atlas, gathers the cells of each animation it finds there and starts the first one. From then on
 * Update advances the clock and ShowFrame turns the elapsed time into a cell. The current
 * animation and frame are indices into the gathered list, with -1 for none, so Initialize has to
 * succeed before anything plays.
 */
#include "game/main/home/BossPreview.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSprites.h"
#include "game/gameplay/monster/MonsterAtlas.h"

namespace Vantor::Main {

namespace {

constexpr std::string_view DATA_PREFIX = "boss_";

// The animations a skeleton has and the cell prefix of their frames.
constexpr std::pair<const char*, const char*> ANIMATIONS[] = {{"Idle", "idle"}, {"Walk", "walk"}, {"Attack", "attack"}};

constexpr const char* SHADOW_ATLAS = "effects";
constexpr const char* SHADOW_CELL = "shadow";

// Loads a generated atlas for the UI unless it is there already; false when it cannot be read (logged).
bool RegisterUiAtlas(const std::string& name, std::string_view probeCell) {
    Engine::Sprite probe;
    // The probe cell stands for the whole atlas: if it resolves, the file is not read again.
    if (Engine::UiSprites::Resolve(name, probeCell, probe)) return true;
    auto loaded = Engine::Atlas::Load(Monster::MonsterAtlas::ManifestPath(name).string());
    if (!loaded) return false;
    Engine::UiSprites::RegisterAtlas(name, std::make_shared<const Engine::Atlas>(std::move(*loaded)));
    return true;
}

// The atlas a skeleton data name draws from; empty when there is none.
std::string AtlasOf(const std::string& skeletonData) {
    // At least one character must follow the prefix: "boss_" alone gives no atlas, while "boss_x"
    // leads to "monsters_x".
    if (skeletonData.size() <= DATA_PREFIX.size() || skeletonData.compare(0, DATA_PREFIX.size(), DATA_PREFIX) != 0)
        return {};
    std::string name = "monsters_" + skeletonData.substr(DATA_PREFIX.size());
    return RegisterUiAtlas(name, "idle_0") ? name : std::string();
}

}  // namespace

bool BossPreview::Initialize() {
    _animations.clear();
    // The indices are reset together with the list they point into; otherwise a failed reload
    // would leave Update reading an animation that is gone.
    _current = _frame = -1;
    _time = 0.0f;
    _atlas = AtlasOf(SkeletonDataAsset);
    if (_atlas.empty()) {
        Engine::Log::Error("Boss preview: no skeleton data \"{}\"", SkeletonDataAsset);
    } else {
        Engine::Sprite frame;
        for (const auto& [animation, prefix] : ANIMATIONS) {
            Animation entry{animation, {}};
            // Frames are counted from 0 up to the first missing cell, so with idle_0, idle_1 and
            // idle_3 present only two are used.
            for (int i = 0;; ++i) {
                std::string cell = fmt::format("{}_{}", prefix, i);
                if (!Engine::UiSprites::Resolve(_atlas, cell, frame)) break;
                entry.Cells.push_back(std::move(cell));
            }
            // Animations without frames are left out, which guarantees ShowFrame a count above
            // zero for its modulo.
            if (!entry.Cells.empty()) _animations.push_back(std::move(entry));
        }
        if (InitialSkinName != DEFAULT_SKIN)
            Engine::Log::Warning("Boss preview: {} has no skin \"{}\"; the default skin shows", SkeletonDataAsset,
                                 InitialSkinName);
    }
    if (Engine::Image* body = ImgBody.Get()) {
        body->Sprite = _atlas;
        body->GetNode().SetActive(!_animations.empty());
    }
    if (Engine::Image* shadow = ImgShadow.Get()) {
        // The shadow art when there is some; a plain patch of the image's colour otherwise.
        if (RegisterUiAtlas(SHADOW_ATLAS, SHADOW_CELL)) {
            shadow->Sprite = SHADOW_ATLAS;
            shadow->Cell = SHADOW_CELL;
        }
        shadow->GetNode().SetActive(!_animations.empty());
    }
    // The list follows the order of ANIMATIONS, so this is Idle if it has frames, otherwise the
    // next one that does.
    if (!_animations.empty()) SetAnimation(0, _animations.front().Name, true);
    return !_animations.empty();
}

void BossPreview::SetAnimation(int track, std::string_view name, bool loop) {
    if (track != 0) {
        Engine::Log::Warning("Boss preview: no track {}", track);
        return;
    }
    for (size_t i = 0; i < _animations.size(); ++i) {
        if (_animations[i].Name != name) continue;
        _current = static_cast<int>(i);
        _loop = loop;
        _time = 0.0f;
        // Forces ShowFrame to write the cell; without it, a switch from idle frame 0 to walk frame
        // 0 would look unchanged and keep the old picture.
        _frame = -1;
        ShowFrame();
        return;
    }
    // An unknown name leaves the running animation and its time as they were.
    Engine::Log::Warning("Boss preview: {} has no animation \"{}\"", SkeletonDataAsset, name);
}

std::optional<float> BossPreview::FindAnimationDuration(std::string_view name) const {
    // One pass at the fixed frame rate, whether or not the animation loops; an empty result means
    // the name was not found.
    for (const Animation& animation : _animations)
        if (animation.Name == name) return static_cast<float>(animation.Cells.size()) / FRAMES_PER_SECOND;
    return std::nullopt;
}

const std::string& BossPreview::CurrentAnimation() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string NONE;
    return _current >= 0 ? _animations[static_cast<size_t>(_current)].Name : NONE;
}

std::string BossPreview::CurrentCell() const {
    if (_current < 0 || _frame < 0) return {};
    return _animations[static_cast<size_t>(_current)].Cells[static_cast<size_t>(_frame)];
}

void BossPreview::Turn() {
    // Initialize does not reset this, so a turned figure stays turned when another skeleton is
    // loaded.
    _turned = !_turned;
    if (Engine::Image* body = ImgBody.Get()) body->FlipX = _turned;
}

void BossPreview::Update() {
    if (_current < 0) return;
    _time += Engine::Time::DeltaTime();
    ShowFrame();
}

void BossPreview::ShowFrame() {
    const auto& cells = _animations[static_cast<size_t>(_current)].Cells;
    const int count = static_cast<int>(cells.size());
    int frame = static_cast<int>(std::floor(_time * FRAMES_PER_SECOND));
    // With 4 cells and a computed frame of 5, a looping animation wraps to cell 1 and a single run
    // holds the last cell, 3.
    frame = _loop ? frame % count : std::min(frame, count - 1);
    if (frame == _frame) return;
    _frame = frame;
    if (Engine::Image* body = ImgBody.Get()) body->Cell = cells[static_cast<size_t>(frame)];
}

}  // namespace Vantor::Main
