#pragma once
// The game's sounds, synthesised: named by their sound ids, written as <Id>.wav.
#include <filesystem>
#include <string>
#include <vector>

namespace Tools::Sound {

// One generated sound: mono samples in -1..1 at SAMPLE_RATE.
struct SoundClip {
    std::string Id;  // the game's sound id, e.g. "ShootArrow"
    bool Looping = false;
    std::vector<float> Samples;
};

// Every sound in id order: Click, BgMain, BgGamePlay, BgLoading, ShootArrow, Lightning, GoldCollect,
// ExpCollect. Deterministic.
std::vector<SoundClip> BuildAllSounds();
// {"sounds": [{"id": ..., "file": ..., "seconds": ..., "loop": ...}, ...]}
std::string SoundIndex(const std::vector<SoundClip>& clips);
// Writes <Id>.wav per clip and index.json (last) into `folder`. False, with a message on stderr, on failure.
bool WriteSounds(const std::vector<SoundClip>& clips, const std::filesystem::path& folder);

}  // namespace Tools::Sound
