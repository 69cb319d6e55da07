#pragma once
// IRuneInfo: the payload of a rune definition, either RunePropertyInfo or RuneSkillInfo.
namespace Vantor::Rune {

class IRuneInfo {
public:
    virtual ~IRuneInfo() = default;
};

}  // namespace Vantor::Rune
