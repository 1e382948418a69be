#include "game/motion/Tween_CT.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

WH_REGISTER_COMPONENT(Tween_CT) {
  type.Field("scaleEaseInType", &Tween_CT::scaleEaseInType)
      .Field("scaleEaseOutType", &Tween_CT::scaleEaseOutType)
      .Field("positionEaseInType", &Tween_CT::positionEaseInType)
      .Field("positionEaseOutType", &Tween_CT::positionEaseOutType)
      .Field("alphaEaseInType", &Tween_CT::alphaEaseInType)
      .Field("alphaEaseOutType", &Tween_CT::alphaEaseOutType)
      .Field("rotateEaseInType", &Tween_CT::rotateEaseInType)
      .Field("rotateEaseOutType", &Tween_CT::rotateEaseOutType)
      .Operation("Tween_In", &Tween_CT::Tween_In)
      .Operation("Tween_Out", &Tween_CT::Tween_Out)
      .Operation("Tween_Back_Button_In", &Tween_CT::Tween_Back_Button_In)
      .Operation("Tween_CategoryHolder_In", &Tween_CT::Tween_CategoryHolder_In)
      .Operation("Tween_CategoryTitle_In", &Tween_CT::Tween_CategoryTitle_In)
      .Operation("Tween_LumenOB_Out", &Tween_CT::Tween_LumenOB_Out)
      .Operation("Tween_BannerOB_Out", &Tween_CT::Tween_BannerOB_Out)
      .Operation("Tween_Back_Button_Out", &Tween_CT::Tween_Back_Button_Out)
      .Operation("Tween_CategoryHolder_Out", &Tween_CT::Tween_CategoryHolder_Out)
      .Operation("Tween_CategoryTitle_Out", &Tween_CT::Tween_CategoryTitle_Out);
}

namespace {
// The first title word: where each tile waits above the screen, where it lands (tiles 0 and 4
// sit slightly lifted), and its delay. The outer tiles land first, the middle one last.
struct TileMove {
  Vector3 start;
  Vector3 rest;
  float delay;
};
constexpr TileMove kLumen[5] = {
    {{-210, 200, 0}, {-210, 3.5f, 0}, 0.3f}, {{-100, 200, 0}, {-100, 0, 0}, 0.45f}, {{0, 200, 0}, {0, 0, 0}, 0.6f},
    {{100, 200, 0}, {100, 0, 0}, 0.45f},     {{210, 200, 0}, {210, 1.3f, 0}, 0.3f},
};
// On the way out the middle tile flies far up instead of back to its start.
constexpr Vector3 kMiddleTileExit{0, 2000, 0};
constexpr float kTileTime = 0.25f;

void SetLocalPosition(GameObject* o, Vector3 p) {
  if (o) o->transform().localPosition = p;
}
void SetLocalScale(GameObject* o, Vector3 s) {
  if (o) o->transform().localScale = s;
}
}  // namespace

// Looked up in Awake so that it is ready when Start plays the entrance. Without that component the
// entrance and exit do nothing.
void Tween_CT::Awake() { tweenObjects = GetComponent<Tween_CT_Objects>(); }

void Tween_CT::Start() { Tween_In(); }

// A missing component, an index out of range and an empty entry all give null, so callers need a
// single test. The size is cast to int to keep the comparison with the index signed.
GameObject* Tween_CT::Tile(int index) const {
  if (!tweenObjects || index < 0 || index >= static_cast<int>(tweenObjects->titleLetters.size())) return nullptr;
  return tweenObjects->titleLetters[index];
}

// The whole entrance has settled after 1.25 s, when the banner text reaches full size and the back
// button stops turning.
void Tween_CT::Tween_In() {
  if (!tweenObjects) return;
  Tween_LumenOB_In();
  Tween_BannerOB_In();
  Tween_Back_Button_In();
  Tween_CategoryHolder_In();
  Tween_CategoryTitle_In();
}

// The last piece to finish is the back button, 1.5 s after the call. Whatever replaces the screen
// sooner cuts the exit short.
void Tween_CT::Tween_Out() {
  if (!tweenObjects) return;
  Tween_LumenOB_Out();
  Tween_BannerOB_Out();
  Tween_Back_Button_Out();
  Tween_CategoryHolder_Out();
  Tween_CategoryTitle_Out();
}

void Tween_CT::Tween_LumenOB_In() {
  for (int i = 0; i < 5; ++i) {
    GameObject* tile = Tile(i);
    if (!tile) continue;
    // The jump to the start has to come before the delayed tween; otherwise the tile would stay
    // where the scene put it until its delay ran out.
    SetLocalPosition(tile, kLumen[i].start);
    Tween::MoveLocal(tile, kLumen[i].rest, kTileTime).SetDelay(kLumen[i].delay).SetEase(positionEaseInType);
  }
}

void Tween_CT::Tween_BannerOB_In() {
  // Reads tweenObjects without a test of its own: Tween_In has already made it, and this step is
  // not registered as an operation. A new caller must make the same test.
  GameObject* bg0 = tweenObjects->obj_bg0;
  GameObject* bg1 = tweenObjects->obj_bg1;
  GameObject* text = tweenObjects->obj_text;
  if (bg0) {
    SetLocalPosition(bg0, {0, -80, 0});
    Tween::MoveLocal(bg0, {0, 0, 0}, 0.25f).SetDelay(0.5f).SetEase(positionEaseInType);
  }
  if (bg1) {
    SetLocalPosition(bg1, {0, -80, 0});
    // Both strips set off at 0.5 s, but this one needs 0.45 s against 0.25 s, so it trails bg0 on
    // the way up.
    Tween::MoveLocal(bg1, {0, 0, 0}, 0.45f).SetDelay(0.5f).SetEase(positionEaseInType);
  }
  if (text) {
    SetLocalScale(text, {0, 0, 0});
    Tween::Scale(text, {1, 1, 1}, 0.25f).SetDelay(1.0f).SetEase(scaleEaseInType);
  }
}

void Tween_CT::Tween_Back_Button_In() {
  // This step is also registered as an operation and can run without Tween_In, so it tests
  // tweenObjects again.
  if (!tweenObjects) return;
  GameObject* back = tweenObjects->obj_backBtn;
  if (!back) return;
  // It spins a half turn (180 down to 0 by the nearest-angle rule) while it grows and drops.
  SetLocalScale(back, {0, 0, 0});
  SetLocalPosition(back, {-210, -200, 0});
  back->transform().localEulerAngles = {0, 0, 180};
  Tween::RotateLocal(back, {0, 0, 360}, 1.0f).SetDelay(0.25f).SetEase(rotateEaseInType);
  // Growing and dropping share the span from 0.5 to 1.0 s, inside the turn, which lasts from 0.25
  // to 1.25 s.
  Tween::Scale(back, {1, 1, 1}, 0.5f).SetDelay(0.5f).SetEase(scaleEaseInType);
  Tween::MoveLocal(back, {-210, -515, 0}, 0.5f).SetDelay(0.5f).SetEase(positionEaseInType);
}

void Tween_CT::Tween_CategoryHolder_In() {
  if (!tweenObjects || !tweenObjects->obj_categoryHolder) return;
  // Comes from the right while the title comes from the left; both arrive at x 55 at 0.5 s, each
  // staying at its own height.
  SetLocalPosition(tweenObjects->obj_categoryHolder, {650, -88, 0});
  Tween::MoveLocal(tweenObjects->obj_categoryHolder, {55, -88, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseInType);
}

void Tween_CT::Tween_CategoryTitle_In() {
  if (!tweenObjects || !tweenObjects->obj_categoryTitle) return;
  SetLocalPosition(tweenObjects->obj_categoryTitle, {-650, 440, 0});
  Tween::MoveLocal(tweenObjects->obj_categoryTitle, {55, 440, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseInType);
}

void Tween_CT::Tween_LumenOB_Out() {
  for (int i = 0; i < 5; ++i) {
    GameObject* tile = Tile(i);
    if (!tile) continue;
    // Each tile keeps its entrance delay, so the outer ones leave first at 0.3 s and the middle
    // one last at 0.6 s. No start is set, so a tile still on its way in turns back from where it
    // is.
    Vector3 to = i == 2 ? kMiddleTileExit : kLumen[i].start;
    Tween::MoveLocal(tile, to, kTileTime).SetDelay(kLumen[i].delay).SetEase(positionEaseOutType);
  }
}

void Tween_CT::Tween_BannerOB_Out() {
  if (!tweenObjects) return;
  // Longest delay of the three: the text goes first, then bg1, and this strip is gone at 1.1 s.
  if (GameObject* bg0 = tweenObjects->obj_bg0)
    Tween::MoveLocal(bg0, {0, -80, 0}, 0.35f).SetDelay(0.75f).SetEase(positionEaseOutType);
  if (GameObject* bg1 = tweenObjects->obj_bg1)
    Tween::MoveLocal(bg1, {0, -80, 0}, 0.25f).SetDelay(0.5f).SetEase(positionEaseOutType);
  if (GameObject* text = tweenObjects->obj_text)
    Tween::MoveLocal(text, {0, -80, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseOutType);
}

void Tween_CT::Tween_Back_Button_Out() {
  if (!tweenObjects || !tweenObjects->obj_backBtn) return;
  // The turn runs from 0.25 to 1.25 s and the drop from 1.0 to 1.5 s, so the button falls from y
  // -515 to -720 while it finishes turning.
  GameObject* back = tweenObjects->obj_backBtn;
  // The scale target is its resting size: it only matters when the entrance has not finished.
  Tween::RotateLocal(back, {0, 0, 90}, 1.0f).SetDelay(0.25f).SetEase(rotateEaseInType);
  Tween::Scale(back, {1, 1, 1}, 0.5f).SetDelay(0.5f).SetEase(scaleEaseInType);
  Tween::MoveLocal(back, {-210, -720, 0}, 0.5f).SetDelay(1.0f).SetEase(positionEaseInType);
}

void Tween_CT::Tween_CategoryHolder_Out() {
  if (!tweenObjects || !tweenObjects->obj_categoryHolder) return;
  // Back to the entrance's starting point at x 650. It takes the ease-in setting, so changing
  // positionEaseOutType leaves this motion as it was.
  Tween::MoveLocal(tweenObjects->obj_categoryHolder, {650, -88, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseInType);
}

void Tween_CT::Tween_CategoryTitle_Out() {
  if (!tweenObjects || !tweenObjects->obj_categoryTitle) return;
  // Mirrors the holder's exit to the left over the same quarter second, so the two part in
  // opposite directions.
  Tween::MoveLocal(tweenObjects->obj_categoryTitle, {-650, 440, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseInType);
}
