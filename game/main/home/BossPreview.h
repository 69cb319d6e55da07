#pragma once
// BossPreview: the home screen's animated boss, a small layered skeleton of our own: the creature's body
// picture over its shadow, the body's frames taken from the creature's generated atlas. Skeleton data
// "boss_<kind>" is drawn from the atlas "monsters_<kind>" and has the animations "Idle", "Walk" and "Attack"
// (the atlas's idle, walk and attack frames at FRAMES_PER_SECOND) and the one skin "default". One track:
// SetAnimation replaces what plays; a looping animation repeats, another holds its last frame. Turning round
// (180 degrees about the vertical axis) mirrors the body. Animation runs on scaled time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

namespace Vantor::Main {

class BossPreview : public Engine::Behaviour {
public:
    static constexpr float FRAMES_PER_SECOND = 8.0f;
    static constexpr const char* DEFAULT_SKIN = "default";

    // Scene settings.
    Engine::Ref<Engine::Image> ImgBody;
    Engine::Ref<Engine::Image> ImgShadow;
    std::string SkeletonDataAsset;
    std::string InitialSkinName = DEFAULT_SKIN;

    // Reads the skeleton data named by SkeletonDataAsset, replacing the previous one, and shows its first idle
    // frame. False (logged) when there is no such data: the preview then shows nothing.
    bool Initialize();
    // Plays the animation on the track (there is one, 0); an unknown name or track is logged and ignored.
    void SetAnimation(int track, std::string_view name, bool loop);
    // Seconds the animation of exactly that name lasts; none without one.
    std::optional<float> FindAnimationDuration(std::string_view name) const;
    // The animation playing ("" before the first), and whether it loops.
    const std::string& CurrentAnimation() const;
    bool IsLooping() const { return _loop; }
    // The atlas cell shown now ("walk_3"), empty when nothing is shown.
    std::string CurrentCell() const;
    void Turn();
    bool IsTurned() const { return _turned; }

protected:
    void Update() override;

private:
    struct Animation {
        std::string Name;
        std::vector<std::string> Cells;
    };

    void ShowFrame();

    std::string _atlas;
    std::vector<Animation> _animations;
    int _current = -1;
    int _frame = -1;
    bool _loop = false;
    bool _turned = false;
    float _time = 0.0f;
};

}  // namespace Vantor::Main
