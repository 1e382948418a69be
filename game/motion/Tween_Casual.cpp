/*
 * Runs the game screen's arrival, departure and popup motions as fixed timelines. Start calls
 * Tween_In, which runs one script per part of the screen; each puts its objects in a start pose
 * and queues tweens whose delays count from that call, so the delays and not the call order decide
 * what moves first. Tween_Out queues the departure the same way, from wherever the objects stand.
 * These scripts share the holder found in Awake and do nothing without it. Two coroutines time the
 * arrival sounds to the drops.
 */
#include "game/motion/Tween_Casual.h"

#include "game/audio/AudioPlayer.h"
#include "game/motion/Tween_Casual_Objects.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

WH_REGISTER_COMPONENT(Tween_Casual) {
  type.Field("scaleEaseInType", &Tween_Casual::scaleEaseInType)
      .Field("scaleEaseOutType", &Tween_Casual::scaleEaseOutType)
      .Field("positionEaseInType", &Tween_Casual::positionEaseInType)
      .Field("positionEaseOutType", &Tween_Casual::positionEaseOutType)
      .Field("alphaEaseInType", &Tween_Casual::alphaEaseInType)
      .Field("alphaEaseOutType", &Tween_Casual::alphaEaseOutType)
      .Field("rotateEaseInType", &Tween_Casual::rotateEaseInType)
      .Field("rotateEaseOutType", &Tween_Casual::rotateEaseOutType)
      .Operation("Tween_In", &Tween_Casual::Tween_In)
      .Operation("Tween_Out", &Tween_Casual::Tween_Out);
}

namespace {
const Vector3 kZero{0, 0, 0};
const Vector3 kOne{1, 1, 1};

// Poses at once, without a tween. The null check is needed because the transform is reached
// directly here, not through the tween layer.
void SetPosition(GameObject* o, Vector3 p) {
  if (o) o->transform().localPosition = p;
}
void SetScale(GameObject* o, Vector3 s) {
  if (o) o->transform().localScale = s;
}
// Takes the current local position as the resting place, so it must be read before SetPosition
// overwrites it. For a null object the zero result has no effect, because the tweens built from it
// are ignored.
Vector3 Home(GameObject* o) { return o ? o->transform().localPosition : kZero; }

// Without an audio player the motion simply runs silent.
void Play(AudioType sound) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(sound);
}
}  // namespace

// The holder is looked up by tag rather than on this object. If no object carries the tag,
// tweenObjects stays null and the screen scripts return early.
void Tween_Casual::Awake() {
  instance = this;
  if (GameObject* holder = GameObject::FindWithTag("Tween_Casual"))
    tweenObjects = holder->GetComponent<Tween_Casual_Objects>();
}

void Tween_Casual::OnDestroy() {
  // Clears the pointer only while it still names this object, so destroying an older choreographer
  // after a newer one has woken leaves the newer one registered.
  if (instance == this) instance = nullptr;
}

void Tween_Casual::Start() { Tween_In(); }

void Tween_Casual::Tween_In() {
  Tween_WordGrid_In();
  Tween_BannerOB_In();
  Tween_ToolsButtons_In();
  Tween_Timer_In();
  Tween_CategoryLabel_In();
  Tween_SearchingWords_In();
  Tween_CategoryOB_In();
}

void Tween_Casual::Tween_Out() {
  Tween_WordGrid_Out();
  Tween_BannerOB_Out();
  Tween_ToolsButtons_Out();
  Tween_Timer_Out();
  Tween_CategoryLabel_Out();
  Tween_SearchingWords_Out();
  Tween_CategoryOB_Out();
}

// The grid's home is wherever it stands at the call; it drops from far above, overshoots 50
// units below home and settles.
void Tween_Casual::Tween_WordGrid_In() {
  if (!tweenObjects) return;
  GameObject* grid = tweenObjects->obj_wordGrid;
  const Vector3 h = Home(grid);
  SetPosition(grid, {0, 1000, 0});
  Tween::MoveLocal(grid, {h.x, h.y - 50, h.z}, 0.15f).SetDelay(1.0f).SetEase(positionEaseInType);
  // Starts at 1.15 s because the drop runs from 1.0 s for 0.15 s; change one number and the other
  // has to follow. A grid resting at y = 20 falls from 1000 to -30, then rises to 20 by 1.4 s.
  Tween::MoveLocal(grid, h, 0.25f).SetDelay(1.15f).SetEase(positionEaseInType);
  // Same 1 s as the delay of the drop, so the sound comes as the grid starts to fall.
  StartCoroutine(Delay_Grid(1.0f));
}

// The first strip rises from 0.5 to 0.75 s, the second from 0.75 to 1.2 s, and the text grows from
// 1.0 to 1.25 s while the second strip is still moving. The strips end at local zero, not at a
// remembered home.
void Tween_Casual::Tween_BannerOB_In() {
  if (!tweenObjects) return;
  SetPosition(tweenObjects->obj_bg0, {0, -80, 0});
  Tween::MoveLocal(tweenObjects->obj_bg0, kZero, 0.25f).SetDelay(0.5f).SetEase(positionEaseInType);
  SetPosition(tweenObjects->obj_bg1, {0, -80, 0});
  Tween::MoveLocal(tweenObjects->obj_bg1, kZero, 0.45f).SetDelay(0.75f).SetEase(positionEaseInType);
  SetScale(tweenObjects->obj_text, kZero);
  Tween::Scale(tweenObjects->obj_text, kOne, 0.25f).SetDelay(1.0f).SetEase(scaleEaseInType);
}

void Tween_Casual::Tween_ToolsButtons_In() {
  if (!tweenObjects) return;
  SetPosition(tweenObjects->obj_pauseBtn, {0, 150, 0});
  Tween::MoveLocal(tweenObjects->obj_pauseBtn, kZero, 0.25f).SetDelay(0.5f).SetEase(positionEaseInType);
  SetScale(tweenObjects->obj_pauseBg, kZero);
  // Grows to 110 percent by 1.5 s, when the next tween takes over and settles it at full size by
  // 1.75 s, the end of the whole entrance.
  Tween::Scale(tweenObjects->obj_pauseBg, {1.1f, 1.1f, 1.1f}, 0.25f).SetDelay(1.25f).SetEase(scaleEaseInType);
  Tween::Scale(tweenObjects->obj_pauseBg, kOne, 0.25f).SetDelay(1.5f).SetEase(scaleEaseInType);
}

void Tween_Casual::Tween_Timer_In() {
  if (!tweenObjects) return;
  SetScale(tweenObjects->obj_timerText, kZero);
  Tween::Scale(tweenObjects->obj_timerText, kOne, 0.25f).SetDelay(1.0f).SetEase(scaleEaseInType);
}

void Tween_Casual::Tween_CategoryLabel_In() {
  if (!tweenObjects) return;
  SetScale(tweenObjects->obj_categoryNameLabel, kZero);
  Tween::Scale(tweenObjects->obj_categoryNameLabel, kOne, 0.25f).SetDelay(1.0f).SetEase(scaleEaseInType);
}

void Tween_Casual::Tween_SearchingWords_In() {
  if (!tweenObjects) return;
  GameObject* list = tweenObjects->obj_searringWordsList;
  const Vector3 h = Home(list);
  SetPosition(list, {0, 1000, 0});
  // Same drop and settle as the grid, a quarter second earlier: down by 0.9 s, home by 1.15 s. The
  // sound below shares the 0.75 s delay.
  Tween::MoveLocal(list, {h.x, h.y - 50, h.z}, 0.15f).SetDelay(0.75f).SetEase(positionEaseInType);
  Tween::MoveLocal(list, h, 0.25f).SetDelay(0.9f).SetEase(positionEaseInType);
  StartCoroutine(Delay_SearchiList(0.75f));
}

// Mirrors the banner's timing from the other side: the strips start 80 above their rest and come
// down.
void Tween_Casual::Tween_CategoryOB_In() {
  if (!tweenObjects) return;
  SetPosition(tweenObjects->obj_category_bg0, {0, 80, 0});
  Tween::MoveLocal(tweenObjects->obj_category_bg0, kZero, 0.25f).SetDelay(0.5f).SetEase(positionEaseInType);
  SetPosition(tweenObjects->obj_category_bg1, {0, 80, 0});
  Tween::MoveLocal(tweenObjects->obj_category_bg1, kZero, 0.45f).SetDelay(0.75f).SetEase(positionEaseInType);
  SetScale(tweenObjects->obj_category_title, kZero);
  Tween::Scale(tweenObjects->obj_category_title, kOne, 0.25f).SetDelay(1.0f).SetEase(scaleEaseInType);
}

// Both grid tweens start together after 1 s; the grid ends at y = -1000.
void Tween_Casual::Tween_WordGrid_Out() {
  if (!tweenObjects) return;
  GameObject* grid = tweenObjects->obj_wordGrid;
  const Vector3 h = Home(grid);
  Tween::MoveLocal(grid, {h.x, h.y + 50, h.z}, 0.15f).SetDelay(1.0f).SetEase(positionEaseInType);
  Tween::MoveLocal(grid, {h.x, -1000, h.z}, 0.25f).SetDelay(1.0f).SetEase(positionEaseInType);
}

// Text first, then the second strip, then the first: the reverse of the arrival.
void Tween_Casual::Tween_BannerOB_Out() {
  if (!tweenObjects) return;
  // In time order the text leaves from 0.25 to 0.5 s, the second strip from 0.5 to 0.75 s and the
  // first from 0.75 to 1.1 s, each starting as the one before it ends.
  Tween::MoveLocal(tweenObjects->obj_bg0, {0, -80, 0}, 0.35f).SetDelay(0.75f).SetEase(positionEaseOutType);
  Tween::MoveLocal(tweenObjects->obj_bg1, {0, -80, 0}, 0.25f).SetDelay(0.5f).SetEase(positionEaseOutType);
  Tween::MoveLocal(tweenObjects->obj_text, {0, -80, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseOutType);
}

void Tween_Casual::Tween_ToolsButtons_Out() {
  if (!tweenObjects) return;
  Tween::MoveLocal(tweenObjects->obj_pauseBtn, {0, 150, 0}, 0.5f).SetDelay(1.25f).SetEase(positionEaseInType);
  Tween::Scale(tweenObjects->obj_pauseBg, kZero, 0.25f).SetDelay(1.5f).SetEase(scaleEaseInType);
}

// The timer text vanishes at the call and grows back while it rises.
void Tween_Casual::Tween_Timer_Out() {
  if (!tweenObjects) return;
  // The timer rises from 0.95 to 1.45 s and its text from 0.75 to 1.5 s.
  Tween::MoveLocal(tweenObjects->obj_timer, {0, 75, 0}, 0.5f).SetDelay(0.95f).SetEase(positionEaseInType);
  Tween::MoveLocal(tweenObjects->obj_timerText, {0, 75, 0}, 0.75f).SetDelay(0.75f).SetEase(positionEaseInType);
  SetScale(tweenObjects->obj_timerText, kZero);
  Tween::Scale(tweenObjects->obj_timerText, kOne, 0.25f).SetDelay(0.75f).SetEase(scaleEaseInType);
}

void Tween_Casual::Tween_CategoryLabel_Out() {
  if (!tweenObjects) return;
  // A small dip to y = -5 during the first quarter second, before the next tween lifts the label
  // to 75 by 0.75 s.
  Tween::MoveLocal(tweenObjects->obj_categoryNameLabel, {0, -5, 0}, 0.25f).SetEase(positionEaseInType);
  Tween::MoveLocal(tweenObjects->obj_categoryNameLabel, {0, 75, 0}, 0.5f).SetDelay(0.25f).SetEase(positionEaseInType);
}

void Tween_Casual::Tween_SearchingWords_Out() {
  if (!tweenObjects) return;
  GameObject* list = tweenObjects->obj_searringWordsList;
  const Vector3 h = Home(list);
  Tween::MoveLocal(list, {h.x, h.y + 50, h.z}, 0.15f).SetDelay(0.75f).SetEase(positionEaseInType);
  // Waits for the 0.15 s lift that begins at 0.75 s. The target is an absolute y, so a list
  // resting at 20 goes to 70 and then to -1000, arriving at 1.15 s.
  Tween::MoveLocal(list, {h.x, -1000, h.z}, 0.25f).SetDelay(0.9f).SetEase(positionEaseInType);
}

void Tween_Casual::Tween_CategoryOB_Out() {
  if (!tweenObjects) return;
  Tween::MoveLocal(tweenObjects->obj_category_bg0, {0, 80, 0}, 0.35f).SetDelay(0.75f).SetEase(positionEaseOutType);
  Tween::MoveLocal(tweenObjects->obj_category_bg1, {0, 80, 0}, 0.25f).SetDelay(0.5f).SetEase(positionEaseOutType);
  Tween::MoveLocal(tweenObjects->obj_category_title, {0, 80, 0}, 0.25f).SetDelay(0.25f).SetEase(positionEaseOutType);
}

// Grows slightly past full size in 0.15 s, then settles at exactly 1 in the next 0.15 s. It needs
// no holder, only the popup passed in.
void Tween_Casual::Tween_Panel_In(GameObject* obj) {
  if (!obj) return;
  SetScale(obj, kZero);
  Tween::Scale(obj, {1.05f, 1.05f, 1.05f}, 0.15f).SetEase(scaleEaseInType);
  Tween::Scale(obj, kOne, 0.15f).SetDelay(0.15f).SetEase(scaleEaseInType);
}

// Sets no start pose, so it begins from the popup's current size. It ends at zero scale, and
// Tween_Panel_In brings the size back.
void Tween_Casual::Tween_Panel_Out(GameObject* obj) {
  if (!obj) return;
  Tween::Scale(obj, {1.05f, 1.05f, 1.05f}, 0.15f).SetEase(scaleEaseOutType);
  Tween::Scale(obj, kZero, 0.15f).SetDelay(0.15f).SetEase(scaleEaseOutType);
}

// The audio player is looked up after the wait, not when the coroutine starts.
Sequence Tween_Casual::Delay_Grid(float _sec) {
  co_await WaitForSeconds{_sec};
  Play(AudioType::Menu_SFX_WordGrid);
}

Sequence Tween_Casual::Delay_SearchiList(float _sec) {
  co_await WaitForSeconds{_sec};
  Play(AudioType::Menu_SFX_SearchList);
}
