#pragma once
// HubLayout: where the hub's pieces sit on the 540 x 960 canvas: the top bar and the tab bar (above the ad
// banner's strip at the bottom edge) draw above the screens the tab bar opens, which fill the space between the
// two bars; the settings screen covers all.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Vantor::Main::HubLayout {

inline constexpr int SCREEN_SORT_ORDER = 10;
inline constexpr int BARS_SORT_ORDER = 20;
inline constexpr int SETTING_SORT_ORDER = 30;

inline constexpr glm::vec2 TOP_BAR_SIZE{540, 150};
inline constexpr glm::vec2 TOP_BAR_CENTER{0, 405};
inline constexpr glm::vec2 TAB_BAR_SIZE{540, 110};
inline constexpr glm::vec2 TAB_BAR_CENTER{0, -365};
// The space between the bars.
inline constexpr glm::vec2 SCREEN_SIZE{540, 640};
inline constexpr glm::vec2 SCREEN_CENTER{0, 10};
inline constexpr glm::vec2 CLOSE_BUTTON{235, 285};  // a popup's close button, inside the screen's panel

inline constexpr glm::vec4 PANEL_COLOR{0.08f, 0.09f, 0.13f, 0.95f};
inline constexpr glm::vec4 SCREEN_COLOR{0.12f, 0.14f, 0.2f, 1.0f};

}  // namespace Vantor::Main::HubLayout
