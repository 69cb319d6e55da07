/*
 * Changes a definition's kind and payload together, so that GetInfo finds the matching class;
 * setting the current kind again still discards the old payload.
 */
#include "game/main/rune/RuneData.h"

#include "game/main/rune/RunePropertyInfo.h"
#include "game/main/rune/RuneSkillInfo.h"

namespace Vantor::Rune {

void RuneData::SetTypeRune(Vantor::Rune::TypeRune typeRune) {
    TypeRune = typeRune;
    switch (typeRune) {
        case Vantor::Rune::TypeRune::Property: Info = std::make_shared<RunePropertyInfo>(); break;
        case Vantor::Rune::TypeRune::Skill: Info = std::make_shared<RuneSkillInfo>(); break;
    }
}

}  // namespace Vantor::Rune
