/*
 * Keeps a text label showing the current memory use. Awake caches a handle to the Text on the same
 * node, OnEnable starts the repeating timer, and the timer's call runs through ShowRam to
 * ShowRamRuntime, which formats the heap byte count and replaces the label's content.
 */
#include "game/core/ui/UIRam.h"

#include "engine/core/Node.h"
#include "engine/device/MemoryStats.h"
#include "engine/ui/Text.h"
#include "game/core/scripts/ExtensionMN.h"

namespace Core::UI {

using Core::Extension::ExtensionMN;

std::string UIRam::RuntimeText(int64_t heapBytes) {
    return "Managed Memory: " + ExtensionMN::FormatBytes(heapBytes) + " ";
}

std::string UIRam::EditorText(int64_t reservedBytes, int64_t allocatedBytes, int64_t graphicBytes) {
    return "Total Reserved Memory: " + ExtensionMN::FormatBytes(reservedBytes) + " \n" +
           "Total Allocated Memory: " + ExtensionMN::FormatBytes(allocatedBytes) + "  \n" +
           "Total Graphic Memory: " + ExtensionMN::FormatBytes(graphicBytes) + "  \n";
}

void UIRam::Awake() {
    _txtRam = Engine::Ref<Engine::Text>(GetNode().GetBehaviour<Engine::Text>());
}

void UIRam::OnEnable() {
    // ShowRam first runs one second after activation, so until then the label keeps whatever
    // content it had.
    InvokeRepeating([this] { ShowRam(); }, 1.0f, 1.0f);
}

void UIRam::ShowRam() {
    ShowRamRuntime();
}

void UIRam::ShowRamRuntime() {
    // Without a Text on the node the handle is empty and the update is skipped.
    if (Engine::Text* label = _txtRam.Get()) label->Content = RuntimeText(Engine::MemoryStats::HeapBytes());
}

void UIRam::ShowRamEditor() {
    if (Engine::Text* label = _txtRam.Get())
        label->Content = EditorText(Engine::MemoryStats::ResidentBytes(), Engine::MemoryStats::HeapBytes(), 0);
}

}  // namespace Core::UI
