#pragma once
// The overlay templates data/loading.json names: "UILoadingScene", a dark full-screen cover with a
// "Loading..." label. Scenes register them once at start-up.
namespace Core::Loading {

void RegisterLoadingOverlayTemplates();

}  // namespace Core::Loading
