#pragma once

#include <QtGlobal>

// The colour roles of the only theme, dark. C++ and QML read the same constants (QML through
// the AppTheme singleton), so a role's colour is written exactly once.
namespace AppThemeColors {
inline constexpr quint32 accent = 0xFFE50914;         // filled buttons, focus, selection, links
inline constexpr quint32 gold = 0xFFFFD700;           // rental prices, PREMIUM marks
inline constexpr quint32 background = 0xFF141414;     // screens and title bars
inline constexpr quint32 surface = 0xFF1F1F1F;        // cards, navigation, dialogs
inline constexpr quint32 inputFill = 0xFF2A2A2A;      // text fields, placeholders, dividers
inline constexpr quint32 secondaryText = 0xFFB3B3B3;  // labels, hints, CLASSIQUE marks
inline constexpr quint32 error = 0xFFCF6679;
inline constexpr quint32 onAccent = 0xFFFFFFFF;  // text on accent, surface and background
inline constexpr quint32 onGold = 0xFF000000;    // text on gold and on error
}  // namespace AppThemeColors
