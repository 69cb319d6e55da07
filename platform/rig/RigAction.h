#pragma once
// RigAction: what the character rig is animating. Idle and Run loop; BowShot plays once and returns to the
// locomotion state; Death plays once and holds its last pose.
namespace Platform::Rig {

enum class RigAction { Idle = 0, Run = 1, BowShot = 2, Death = 3 };

}  // namespace Platform::Rig
