#pragma once

class QWindow;

// The start-up window settings, in the order they must be applied.
namespace WindowControl {
inline constexpr int kInitialWidth = 1280;
inline constexpr int kInitialHeight = 800;
inline constexpr int kMinimumWidth = 800;
inline constexpr int kMinimumHeight = 600;

// A window the platform left full-screen, maximised or minimised comes back restored at the
// initial size, centred on its screen, with the minimum size and the title set; then it is
// shown and given the keyboard focus.
void applyStartupSettings(QWindow& window);
}  // namespace WindowControl
