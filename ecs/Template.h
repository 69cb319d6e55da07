#pragma once
// Entity templates: the tag that hides a template from every query, and the list of entities copied with it.
#include "ecs/ComponentType.h"
#include "ecs/Entity.h"

namespace Ecs {

// Marks an entity template. Queries never see entities with this tag; Instantiate copies them without it.
struct Template {};

// Buffer on a template root: the root itself first, then the children copied together with it by
// Instantiate (and destroyed together with it). Entity fields that point inside the group are remapped
// to the copies.
struct LinkedEntityGroup {
    static constexpr int BUFFER_CAPACITY = 4;
    Entity Value;
    static auto EntityFields() { return Fields(&LinkedEntityGroup::Value); }
};

}  // namespace Ecs
