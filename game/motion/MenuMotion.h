// The motions the menu screens share: the title tiles (SWIPE / WORD HUNT), the bottom banner and
// the press bounce. Each choreographer passes its own ease settings; delays count from the call,
// so the tables below are the whole script (positions are local, in the tile parents' units).
#pragma once

#include <array>
#include <vector>

#include "platform/tween/Ease.h"

class GameObject;

namespace MenuMotion {
// The first title word's five tiles: start x, resting position.
inline constexpr std::array<float, 5> kLumenX{-210, -100, 0, 100, 210};
inline constexpr std::array<float, 5> kLumenRestY{3.5f, 0, 0, 0, 1.3f};
inline constexpr float kLumenStartY = 200;
// Tile 2 leaves far above the screen; the others return to their start.
inline constexpr float kLumenTile2OutY = 2000;
// Entrance (and exit) delays of the main menu and title screen; the category screen uses later ones.
inline constexpr std::array<float, 5> kLumenDelays{0.25f, 0.35f, 0.5f, 0.35f, 0.25f};

// The second and third words with the gap tile between them (titleLetters 5 to 13). The third
// word starts mirrored and crosses over, so it lands in reading order.
inline constexpr std::array<float, 9> kTesselStartX{-240, -180, -120, -60, 0, 240, 180, 120, 60};
inline constexpr std::array<float, 9> kTesselRestX{-240, -180, -120, -60, 0, 60, 120, 180, 240};
inline constexpr std::array<float, 9> kTesselRestY{3.5f, 3.5f, 3.5f, 3.5f, 0, 3.5f, 3.5f, 3.5f, 3.5f};
inline constexpr float kTesselStartY = 300;
inline constexpr std::array<float, 9> kTesselDelays{0.25f, 0.35f, 0.45f, 0.5f, 0.6f, 0.5f, 0.45f, 0.35f, 0.25f};
inline constexpr float kTileSeconds = 0.25f;
inline constexpr float kBannerDropY = -80;

// Tiles 0 to 4 of `titleLetters` (missing entries are skipped).
void LumenIn(const std::vector<GameObject*>& titleLetters, int positionEaseIn,
             const std::array<float, 5>& delays = kLumenDelays);
void LumenOut(const std::vector<GameObject*>& titleLetters, int positionEaseOut,
              const std::array<float, 5>& delays = kLumenDelays);
// Tiles 5 to 13.
void TesselIn(const std::vector<GameObject*>& titleLetters, int positionEaseIn);
void TesselOut(const std::vector<GameObject*>& titleLetters, int positionEaseOut);
// The strips rise from 80 below, the text grows from nothing.
void BannerIn(GameObject* bg0, GameObject* bg1, GameObject* text, int positionEaseIn, int scaleEaseIn);
// The strips and the text drop back; `bg0Ease` differs between screens.
void BannerOut(GameObject* bg0, GameObject* bg1, GameObject* text, int bg0Ease, int positionEaseOut);
// 0.95, 1.025, 1 in 0.1 s each (from 0, 0.1 and 0.25 s).
void PressBounce(GameObject* button, int scaleEaseOut);

inline int EaseValue(EaseKind kind) { return static_cast<int>(kind); }
}  // namespace MenuMotion
