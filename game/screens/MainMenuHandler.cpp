#include "game/screens/MainMenuHandler.h"

#include "game/audio/AudioPlayer.h"
#include "game/motion/Tween_MM.h"
#include "game/motion/Tween_MM_Objects.h"
#include "game/screens/Settings.h"
#include "game/screens/TagLookup.h"
#include "game/screens/UIManager.h"
#include "platform/tween/Tween.h"

WH_REGISTER_COMPONENT(MainMenuHandler) {
  type.Field("buttonHolderObject", &MainMenuHandler::buttonHolderObject)
      .Field("tesselObject", &MainMenuHandler::tesselObject)
      .Field("notAvailableObject", &MainMenuHandler::notAvailableObject)
      .Field("_waitTime", &MainMenuHandler::_waitTime)
      .Operation("GameIsLive", &MainMenuHandler::GameIsLive)
      .Operation("Btn_Casual", &MainMenuHandler::Btn_Casual)
      .Operation("Btn_DailyPuzzle", &MainMenuHandler::Btn_DailyPuzzle)
      .Operation("Btn_Challenge", &MainMenuHandler::Btn_Challenge)
      .Operation("Btn_NotAvail_Close", &MainMenuHandler::Btn_NotAvail_Close)
      .Operation("Btn_Options", &MainMenuHandler::Btn_Options)
      .Operation("Btn_Credits", &MainMenuHandler::Btn_Credits)
      .Operation("Btn_Policy", &MainMenuHandler::Btn_Policy)
      .Operation("Btn_Back", &MainMenuHandler::Btn_Back);
}

namespace {
constexpr const char* kWho = "MainMenuHandler";

void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
}  // namespace

void MainMenuHandler::Start() {
  uiManager = TagLookup::Find<UIManager>("UIManager", kWho, "UIManager");
  settings = TagLookup::Find<Settings>("Settings", kWho, "Settings");
  // Two different components are looked up under this one tag: Tween_MM_Objects supplies the
  // buttons that panels grow from, Tween_MM the eases.
  tweenObjects = TagLookup::Find<Tween_MM_Objects>("Tween_MM", kWho, "Tween_MM_Objects");
  tweenMM = TagLookup::Find<Tween_MM>("Tween_MM", kWho, "Tween_MM");
  // Comes after the lookups because it hides the panels through settings; without settings those
  // three are left as they are.
  GameIsLive();
}

void MainMenuHandler::GameIsLive() {
  ShowMenu(true);
  if (settings) {
    SetActive(settings->options_panel, false);
    SetActive(settings->privacy_panel, false);
    SetActive(settings->credits_panel, false);
  }
  SetActive(notAvailableObject, false);
}

void MainMenuHandler::ShowMenu(bool shown) {
  SetActive(buttonHolderObject, shown);
  SetActive(tesselObject, shown);
}

void MainMenuHandler::ButtonSound() {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(AudioType::Menu_SFX_UIButtonPress);
}

// The eases go to the tweens as integers; 1 stands in when Tween_MM was not found, so the panels
// still animate.
int MainMenuHandler::ScaleIn() const { return tweenMM ? static_cast<int>(tweenMM->scaleEaseInType) : 1; }
int MainMenuHandler::PosIn() const { return tweenMM ? static_cast<int>(tweenMM->positionEaseInType) : 1; }
int MainMenuHandler::AlphaIn() const { return tweenMM ? static_cast<int>(tweenMM->alphaEaseInType) : 1; }
int MainMenuHandler::AlphaOut() const { return tweenMM ? static_cast<int>(tweenMM->alphaEaseOutType) : 1; }

void MainMenuHandler::Btn_Casual() {
  ButtonSound();
  if (uiManager) uiManager->Casual();
}

// Passes the daily button along only as the spot from which the not-available panel grows.
void MainMenuHandler::Btn_DailyPuzzle() {
  ButtonSound();
  if (tweenObjects) Btn_NotAvailable(tweenObjects->obj_bt_daily);
}

void MainMenuHandler::Btn_Challenge() {
  ButtonSound();
  if (tweenObjects) Btn_NotAvailable(tweenObjects->obj_bt_challenge);
}

// The parameter is the button to grow from, not a panel; the panel shown is notAvailableObject in
// both uses.
void MainMenuHandler::Btn_NotAvailable(GameObject* panel) {
  if (!notAvailableObject) return;
  notAvailableObject->SetActive(true);
  StartCoroutine(Open_Panel(notAvailableObject, panel));
}

void MainMenuHandler::Btn_NotAvail_Close() {
  ButtonSound();
  if (notAvailableObject) StartCoroutine(Close_Panel(notAvailableObject));
}

// The checks come first, so with a piece missing the press does nothing, not even a click; the two
// not-available buttons click before checking.
void MainMenuHandler::Btn_Options() {
  if (!settings || !settings->options_panel || !tweenObjects) return;
  settings->options_panel->SetActive(true);
  settings->Toggle_Button_State();
  ButtonSound();
  StartCoroutine(Open_Panel(settings->options_panel, tweenObjects->obj_bt_options));
}

void MainMenuHandler::Btn_Credits() {
  if (!settings || !settings->credits_panel || !tweenObjects) return;
  settings->credits_panel->SetActive(true);
  ButtonSound();
  StartCoroutine(Open_Panel(settings->credits_panel, tweenObjects->obj_bt_credits));
}

void MainMenuHandler::Btn_Policy() {
  if (!settings || !settings->privacy_panel || !tweenObjects) return;
  privacyFromOptions = false;
  settings->privacy_panel->SetActive(true);
  ButtonSound();
  StartCoroutine(Open_Panel(settings->privacy_panel, tweenObjects->obj_bt_credits));
}

// Plays no click here, unlike the buttons above.
void MainMenuHandler::Btn_Back() {
  if (uiManager) uiManager->Back_Onboarding();
}

// The move runs from 0.05 to 0.2 s, the scale from 0.1 to 0.25 s and the fade to 0.5 s. With the
// default _waitTime the popup sound plays and the ring goes at 0.15 s, while the panel is still
// growing.
Sequence MainMenuHandler::Open_Panel(GameObject* tweenObj, GameObject* objToOpen) {
  if (!tweenObj) co_return;
  tweenObj->transform().localScale = {0, 0, 0};
  // The start is set in world space because button and panel may have different parents; the
  // flight below then aims at a local position. Without a button the panel grows where it stands.
  if (objToOpen) tweenObj->transform().SetPosition(objToOpen->transform().position());
  Tween::Scale(tweenObj, {1, 1, 1}, 0.15f).SetDelay(0.1f).SetEase(ScaleIn());
  Tween::MoveLocal(tweenObj, {0, -30, 0}, 0.15f).SetDelay(0.05f).SetEase(PosIn());
  // Closing fades the panel towards 0, so a reopened one has to be brought back to 1.
  Tween::Alpha(tweenObj, 1, 0.5f).SetEase(AlphaIn());
  co_await WaitForSeconds{_waitTime};
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(AudioType::Menu_SFX_UIPopup);
  ShowMenu(false);
}

Sequence MainMenuHandler::Close_Panel(GameObject* tweenObj, GameObject* positionObj) {
  if (!tweenObj) co_return;
  Tween::Scale(tweenObj, {0, 0, 0}, 0.15f).SetDelay(0.1f).SetEase(ScaleIn());
  // The target is the anchor's world position used as a local one, read now.
  if (positionObj)
    Tween::MoveLocal(tweenObj, positionObj->transform().position(), 0.15f).SetDelay(0.05f).SetEase(PosIn());
  Tween::Alpha(tweenObj, 0, 0.5f).SetEase(AlphaOut());
  co_await WaitForSeconds{0.15f};
  tweenObj->SetActive(false);
  ShowMenu(true);
}

// Not a coroutine itself: it hands back ClosingTail's sequence, which the caller must start.
// Close_Policy works the same way and differs only in what is shown afterwards.
Sequence MainMenuHandler::Close_Panel(GameObject* tweenObj) { return ClosingTail(tweenObj, false); }

Sequence MainMenuHandler::Close_Policy(GameObject* tweenObj) { return ClosingTail(tweenObj, true); }

Sequence MainMenuHandler::ClosingTail(GameObject* tweenObj, bool toOptions) {
  if (!tweenObj) co_return;
  Tween::Scale(tweenObj, {0, 0, 0}, 0.15f).SetDelay(0.05f).SetEase(ScaleIn());
  Tween::Alpha(tweenObj, 0, 0.5f).SetEase(AlphaOut());
  co_await WaitForSeconds{0.15f};
  tweenObj->SetActive(false);
  if (toOptions && privacyFromOptions && settings && settings->options_panel) {
    ShowAtRest(settings->options_panel);
    co_return;
  }
  ShowMenu(true);
}

void MainMenuHandler::ShowAtRest(GameObject* panel) {
  if (!panel) return;
  panel->SetActive(true);
  // Zero-length tweens, so that they drive over whatever the closing motion still has running
  // (its fade outlasts the panel's deactivation).
  panel->transform().localScale = {1, 1, 1};
  panel->transform().localPosition = {0, -30, 0};
  Tween::Scale(panel, {1, 1, 1}, 0);
  Tween::MoveLocal(panel, {0, -30, 0}, 0);
  Tween::Alpha(panel, 1, 0);
}
