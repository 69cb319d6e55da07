#pragma once
// The volume channel of the sound manager (and, in sound rows, the marker of fallback music rows).
namespace Core::Sound {

enum class TypeSound { Sound = 0, Music = 1, Vfx = 2 };

}  // namespace Core::Sound
