#pragma once
// A memory read-out on the text label of its own node: the process's heap in use ("Managed Memory: 50.00 MB
// "), shown once a second of game time; ShowRamEditor shows the longer three-line form on demand.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Engine {
class Text;
}

namespace Core::UI {

class UIRam : public Engine::Behaviour {
public:
    // The label texts for given amounts, in bytes.
    static std::string RuntimeText(int64_t heapBytes);
    static std::string EditorText(int64_t reservedBytes, int64_t allocatedBytes, int64_t graphicBytes);

    // The three-line form: resident size, heap in use and graphics memory (not known here: 0).
    void ShowRamEditor();

protected:
    void Awake() override;
    // Each activation: the engine drops the timers of a deactivated behaviour, so shown again it schedules anew.
    void OnEnable() override;

private:
    void ShowRam();
    void ShowRamRuntime();

    Engine::Ref<Engine::Text> _txtRam;
};

}  // namespace Core::UI
