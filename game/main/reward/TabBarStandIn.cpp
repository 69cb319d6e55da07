/*
 * Keeps the two toggle nodes at file level, shared by every caller, and looks them up by
 * reference, so a caller must check the result for null. SetToggles replaces both at once; passing
 * null for one clears it.
 */
#include "game/main/reward/TabBarStandIn.h"

#include "engine/core/Log.h"

namespace Vantor::Shop {

namespace {

Engine::Ref<Engine::Node> _equipment;
Engine::Ref<Engine::Node> _rune;

Engine::Node* Lookup(const Engine::Ref<Engine::Node>& toggle, const char* name) {
    if (!toggle) Engine::Log::Info("Tab bar stand-in: no {} toggle to fly to", name);
    return toggle.Get();
}

}  // namespace

Engine::Node* TabBarStandIn::TransTglEquipment() { return Lookup(_equipment, "equipment"); }

Engine::Node* TabBarStandIn::TransTglRune() { return Lookup(_rune, "rune"); }

void TabBarStandIn::SetToggles(Engine::Node* equipment, Engine::Node* rune) {
    _equipment = Engine::Ref<Engine::Node>(equipment);
    _rune = Engine::Ref<Engine::Node>(rune);
}

}  // namespace Vantor::Shop
