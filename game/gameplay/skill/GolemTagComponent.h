#pragma once
// GolemTagComponent: marks the one golem summoned by the summon-golem skill.
namespace Vantor::Skill {

struct GolemTagComponent {};

}  // namespace Vantor::Skill
