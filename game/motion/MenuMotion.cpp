/*
 * Turns the tables in the header into delayed tweens for the title tiles, the banner and a pressed
 * button. Each call queues its whole motion at once and returns; the delays alone put the steps in
 * order. Entrances first place an object at its start, while exits move it from wherever it
 * stands.
 */
#include "game/motion/MenuMotion.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace {
// A short list and an empty entry both give null, so the loops skip a tile without shifting the
// table rows of the others.
GameObject* At(const std::vector<GameObject*>& list, size_t i) { return i < list.size() ? list[i] : nullptr; }
}  // namespace

namespace MenuMotion {
void LumenIn(const std::vector<GameObject*>& titleLetters, int positionEaseIn, const std::array<float, 5>& delays) {
  for (size_t i = 0; i < 5; ++i) {
    GameObject* tile = At(titleLetters, i);
    if (!tile) continue;
    // Set at once, because the tween starts only after its delay. By default tile 0 waits at y 200
    // for 0.25 s and lands at y 3.5 at 0.5 s.
    tile->transform().localPosition = {kLumenX[i], kLumenStartY, 0};
    Tween::MoveLocal(tile, {kLumenX[i], kLumenRestY[i], 0}, kTileSeconds).SetDelay(delays[i]).SetEase(positionEaseIn);
  }
}

void LumenOut(const std::vector<GameObject*>& titleLetters, int positionEaseOut, const std::array<float, 5>& delays) {
  for (size_t i = 0; i < 5; ++i) {
    GameObject* tile = At(titleLetters, i);
    if (!tile) continue;
    Vector3 to{kLumenX[i], i == 2 ? kLumenTile2OutY : kLumenStartY, 0};
    Tween::MoveLocal(tile, to, kTileSeconds).SetDelay(delays[i]).SetEase(positionEaseOut);
  }
}

void TesselIn(const std::vector<GameObject*>& titleLetters, int positionEaseIn) {
  for (size_t i = 0; i < 9; ++i) {
    // The tables count from 0 but these tiles from 5: row 5 is letter 10, which starts at x 240
    // and rests at x 60.
    GameObject* tile = At(titleLetters, i + 5);
    if (!tile) continue;
    tile->transform().localPosition = {kTesselStartX[i], kTesselStartY, 0};
    Tween::MoveLocal(tile, {kTesselRestX[i], kTesselRestY[i], 0}, kTileSeconds)
        .SetDelay(kTesselDelays[i])
        .SetEase(positionEaseIn);
  }
}

void TesselOut(const std::vector<GameObject*>& titleLetters, int positionEaseOut) {
  for (size_t i = 0; i < 9; ++i) {
    GameObject* tile = At(titleLetters, i + 5);
    if (!tile) continue;
    // The way out goes straight up from the resting x and does not cross back: letter 10 leaves at
    // x 60, not towards 240.
    Tween::MoveLocal(tile, {kTesselRestX[i], kTesselStartY, 0}, kTileSeconds)
        .SetDelay(kTesselDelays[i])
        .SetEase(positionEaseOut);
  }
}

void BannerIn(GameObject* bg0, GameObject* bg1, GameObject* text, int positionEaseIn, int scaleEaseIn) {
  if (bg0) {
    bg0->transform().localPosition = {0, kBannerDropY, 0};
    Tween::MoveLocal(bg0, {0, 0, 0}, 0.25f).SetDelay(0.5f).SetEase(positionEaseIn);
  }
  if (bg1) {
    bg1->transform().localPosition = {0, kBannerDropY, 0};
    // Starts together with bg0 but takes longer, landing at 0.95 s, just before the text begins to
    // grow at 1.0 s.
    Tween::MoveLocal(bg1, {0, 0, 0}, 0.45f).SetDelay(0.5f).SetEase(positionEaseIn);
  }
  if (text) {
    text->transform().localScale = {0, 0, 0};
    Tween::Scale(text, {1, 1, 1}, 0.25f).SetDelay(1.0f).SetEase(scaleEaseIn);
  }
}

void BannerOut(GameObject* bg0, GameObject* bg1, GameObject* text, int bg0Ease, int positionEaseOut) {
  // The delays run against the order of the lines: the text drops from 0.25 to 0.5 s, bg1 from 0.5
  // to 0.75 s, bg0 from 0.75 to 1.1 s.
  Tween::MoveLocal(bg0, {0, kBannerDropY, 0}, 0.35f).SetDelay(0.75f).SetEase(bg0Ease);
  Tween::MoveLocal(bg1, {0, kBannerDropY, 0}, 0.25f).SetDelay(0.5f).SetEase(positionEaseOut);
  Tween::MoveLocal(text, {0, kBannerDropY, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseOut);
}

void PressBounce(GameObject* button, int scaleEaseOut) {
  Tween::Scale(button, {0.95f, 0.95f, 0.95f}, 0.1f).SetEase(scaleEaseOut);
  // Ends at 0.2 s, so the button holds its swollen size for 0.05 s before the last tween brings it
  // to rest at 0.35 s.
  Tween::Scale(button, {1.025f, 1.025f, 1.025f}, 0.1f).SetDelay(0.1f).SetEase(scaleEaseOut);
  Tween::Scale(button, {1, 1, 1}, 0.1f).SetDelay(0.25f).SetEase(scaleEaseOut);
}
}  // namespace MenuMotion
