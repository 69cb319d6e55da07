/*
 * Keeps an effect's particles at its node's x and y, both when play starts and before each update,
 * so new particles appear where the node is now.
 */
#include "game/core/mn/VfxObject.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Core::Vfx {

void VfxObject::Play() {
    if (!Particles) return;
    glm::vec3 p = GetNode().WorldPosition();
    Particles->Position = {p.x, p.y};
    Particles->Play();
}

void VfxObject::Update() {
    if (!Particles) return;
    glm::vec3 p = GetNode().WorldPosition();
    Particles->Position = {p.x, p.y};
    Particles->Update(Engine::Time::DeltaTime());
}

}  // namespace Core::Vfx
