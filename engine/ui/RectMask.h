#pragma once
// Clips the drawing and the pointer hits of everything below to this node's rect (scroll viewports).
#include "engine/core/Behaviour.h"

namespace Engine {

class RectMask : public Behaviour {};

}  // namespace Engine
