#include "game/screens/PausePopup.h"

#include "game/ads/AdCounter.h"
#include "game/audio/AudioPlayer.h"
#include "game/motion/ButtonPulse.h"
#include "game/motion/Tween_Casual.h"
#include "game/motion/Tween_Casual_Objects.h"
#include "game/progress/DataManager.h"
#include "game/puzzle/DataSaver.h"
#include "game/puzzle/ScoreManager.h"
#include "game/puzzle/Timer.h"
#include "game/screens/GameManager.h"
#include "game/screens/GameUIHandler.h"
#include "game/screens/PauseController.h"
#include "game/screens/StartPopup.h"
#include "platform/core/Log.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

// The strings are the names by which scene data reaches fields and operations, so renaming one
// breaks the scenes that use it. The manager pointers and sceneName are absent because Start fills
// them.
WH_REGISTER_COMPONENT(PausePopup) {
  type.Field("quitBtn", &PausePopup::quitBtn)
      .Field("pauseBtn", &PausePopup::pauseBtn)
      .Field("pausePopup", &PausePopup::pausePopup)
      .Field("pausePopupConfirm", &PausePopup::pausePopupConfirm)
      .Field("scene_casual", &PausePopup::scene_casual)
      .Field("scene_challenge", &PausePopup::scene_challenge)
      .Field("scene_daily", &PausePopup::scene_daily)
      .Field("btnMusic_On", &PausePopup::btnMusic_On)
      .Field("btnMusic_Off", &PausePopup::btnMusic_Off)
      .Field("btnSfx_On", &PausePopup::btnSfx_On)
      .Field("btnSfx_Off", &PausePopup::btnSfx_Off)
      .Field("scoreTextAmount", &PausePopup::scoreTextAmount)
      .Field("timerText_minutes", &PausePopup::timerText_minutes)
      .Field("timerText_seconds", &PausePopup::timerText_seconds)
      .Field("bt_Sfx", &PausePopup::bt_Sfx)
      .Field("bt_Music", &PausePopup::bt_Music)
      .Operation("Pause", &PausePopup::Pause)
      .Operation("Show_PausePopup", &PausePopup::Show_PausePopup)
      .Operation("Hide_PausePopup", &PausePopup::Hide_PausePopup)
      .Operation("Toggle_Button_State", &PausePopup::Toggle_Button_State)
      .Operation("Load_AudioData", &PausePopup::Load_AudioData)
      .Operation("Toggle_Music", &PausePopup::Toggle_Music)
      .Operation("Toggle_SFX", &PausePopup::Toggle_SFX)
      .Operation("Btn_Resume", &PausePopup::Btn_Resume)
      .Operation("Btn_Menu", &PausePopup::Btn_Menu)
      .Operation("CheckScene", &PausePopup::CheckScene)
      .Operation("Show_PausePopupConfirm", &PausePopup::Show_PausePopupConfirm)
      .Operation("Hide_PausePopupConfirm", &PausePopup::Hide_PausePopupConfirm)
      .Operation("Btn_Confirm_Yes", &PausePopup::Btn_Confirm_Yes)
      .Operation("Btn_Confirm_Cancel", &PausePopup::Btn_Confirm_Cancel);
}

namespace {
void Play(AudioType sound) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(sound);
}
void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
template <class T>
T* Tagged(const char* tag) {
  // Gives null when no object carries the tag, which is why later uses of these pointers test them
  // first.
  GameObject* o = GameObject::FindWithTag(tag);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void PausePopup::Awake() { instance = this; }

void PausePopup::OnDestroy() {
  // The popup of a newer scene may already have put itself here in Awake; clearing without this
  // test would wipe out its pointer.
  if (instance == this) instance = nullptr;
}

void PausePopup::Start() {
  gameManager = Tagged<GameManager>("GameManager");
  scoreManager = Tagged<ScoreManager>("ScoreManager");
  gameUIHandler = Tagged<GameUIHandler>("GameUIHandler");
  timer = Tagged<Timer>("Timer");
  // Two tags serve two look-ups each: "GameManager" also yields the DataSaver, and "Tween_Casual"
  // yields both tween components. Each such object must carry both.
  dataSaver = Tagged<DataSaver>("GameManager");
  tweenCasual = Tagged<Tween_Casual>("Tween_Casual");
  tweenObjects = Tagged<Tween_Casual_Objects>("Tween_Casual");
  SetActive(pausePopup, false);
  SetActive(pausePopupConfirm, false);
  // Kept for CheckScene, which compares it with the three scene names when Menu is pressed.
  sceneName = SceneManager::GetActiveSceneName();
  Load_AudioData();
}

void PausePopup::Tween_Btn(GameObject* _obj) { ButtonPulse(_obj, EaseKind::linear); }

void PausePopup::Pause() {
  Tween_Btn(pauseBtn);
  Play(AudioType::Menu_SFX_UIButtonPress);
  StartCoroutine(PauseEnum());
}

Sequence PausePopup::PauseEnum() {
  // Leaves time for the button's pulse before the panel covers the play area.
  co_await WaitForSeconds{0.5f};
  Show_PausePopup();
}

void PausePopup::Show_PausePopup() {
  Play(AudioType::Menu_SFX_UIPopup);
  // Undone by Show_GamePlayObjects in Btn_Resume_Enum; the two calls must stay paired, or the
  // board stays hidden after a resume.
  if (gameUIHandler) gameUIHandler->Hide_GamePlayObjects();
  SetActive(pausePopup, true);
  // The score and time are copied as text at this moment. They do not follow later changes until
  // the popup is shown again.
  if (scoreTextAmount && scoreManager && scoreManager->scoreText) scoreTextAmount->text = scoreManager->scoreText->text;
  if (timer) {
    if (timerText_minutes && timer->timerText_mm) timerText_minutes->text = timer->timerText_mm->text;
    if (timerText_seconds && timer->timerText_ss) timerText_seconds->text = timer->timerText_ss->text;
  }
  // Overwrites bt_Music and bt_Sfx with the saved settings, so a flip that Hide_PausePopup has not
  // yet saved would be lost here.
  Toggle_Button_State();
  if (PauseController::instance) PauseController::instance->Pause_Timer();
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_In(pausePopup);
}

void PausePopup::Load_AudioData() { audio_Data = DataManager::Load_AudioData(); }

// Read afresh, so the switches always show the settings as last saved.
void PausePopup::Toggle_Button_State() {
  Load_AudioData();
  bt_Music = audio_Data.playMusic;
  // The face that does not apply is switched off before the other is switched on, so the two are
  // not active together. With playMusic true, btnMusic_Off goes off and btnMusic_On comes on.
  SetActive(bt_Music ? btnMusic_Off : btnMusic_On, false);
  SetActive(bt_Music ? btnMusic_On : btnMusic_Off, true);
  bt_Sfx = audio_Data.playSfx;
  SetActive(bt_Sfx ? btnSfx_Off : btnSfx_On, false);
  SetActive(bt_Sfx ? btnSfx_On : btnSfx_Off, true);
}

void PausePopup::Toggle_Music() {
  // The flag is flipped first because both faces and the game manager take the new value. From
  // true it becomes false: the On face hides, the Off face shows and PlayMusic gets false.
  bt_Music = !bt_Music;
  SetActive(btnMusic_On, bt_Music);
  SetActive(btnMusic_Off, !bt_Music);
  if (GameManager::instance) GameManager::instance->PlayMusic(bt_Music);
}

void PausePopup::Toggle_SFX() {
  bt_Sfx = !bt_Sfx;
  SetActive(btnSfx_On, bt_Sfx);
  SetActive(btnSfx_Off, !bt_Sfx);
  if (GameManager::instance) GameManager::instance->PlaySfx(bt_Sfx);
}

void PausePopup::Hide_PausePopup() {
  // Saved outside the delayed sequence, so the switches are stored even if the scene is left
  // before the delay ends, as on the way to the main menu.
  DataManager::Save_AudioData(bt_Music, bt_Sfx);
  StartCoroutine(HidePopupAfterDelay(0.15f));
}

Sequence PausePopup::HidePopupAfterDelay(float delay) {
  co_await WaitForSeconds{delay};
  SetActive(pausePopup, false);
}

void PausePopup::Btn_Resume() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  StartCoroutine(Btn_Resume_Enum());
}

Sequence PausePopup::Btn_Resume_Enum() {
  if (Tween_Casual::instance) Tween_Casual::instance->Tween_Panel_Out(pausePopup);
  // The panel's closing motion gets 0.25 s before play resumes. Hide_PausePopup then adds its own
  // 0.15 s, so the panel object is switched off about 0.4 s after the sequence begins, while the
  // board is already back at 0.25 s.
  co_await WaitForSeconds{0.25f};
  if (PauseController::instance) PauseController::instance->Resume();
  Hide_PausePopup();
  if (gameUIHandler) gameUIHandler->Show_GamePlayObjects();
}

void PausePopup::Btn_Menu() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  Tween_Btn(quitBtn);
  if (AdCounter::instance) AdCounter::instance->ShowRewardedAd();
  CheckScene();
}

void PausePopup::CheckScene() {
  // In this scene the timer stays held while the question is open, as Resume is not called here.
  // Btn_Confirm_Yes releases it, and Btn_Confirm_Cancel goes back to the paused popup.
  if (sceneName == scene_casual) {
    Hide_PausePopup();
    Show_PausePopupConfirm();
    return;
  }
  if (sceneName == scene_challenge || sceneName == scene_daily) {
    // Releases the pause before leaving, since no later step on this path would do it. A scene
    // named "GameDaily" fails the first test, matches here and ends in Load_Menu.
    if (PauseController::instance) PauseController::instance->Resume();
    Hide_PausePopup();
    if (StartPopup::instance) StartPopup::instance->ResetFirstPlayThru();
    if (gameUIHandler) gameUIHandler->Load_Menu();
    return;
  }
  Log::Error("Something went wrong!");
}

void PausePopup::Show_PausePopupConfirm() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  SetActive(pausePopupConfirm, true);
  if (tweenCasual) tweenCasual->Tween_Panel_In(pausePopupConfirm);
}

void PausePopup::Hide_PausePopupConfirm() { StartCoroutine(Hide_Panel()); }

Sequence PausePopup::Hide_Panel() {
  if (tweenCasual) tweenCasual->Tween_Panel_Out(pausePopupConfirm);
  co_await WaitForSeconds{0.25f};
  // Switched off after the wait, so that the closing motion can be seen.
  SetActive(pausePopupConfirm, false);
}

void PausePopup::Btn_Confirm_Yes() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  if (PauseController::instance) PauseController::instance->Resume();
  StartCoroutine(Hide_Panel());
  if (gameUIHandler) gameUIHandler->Load_Categories();
}

void PausePopup::Btn_Confirm_Cancel() {
  Play(AudioType::Menu_SFX_UIButtonPress);
  StartCoroutine(Hide_Panel());
  // Reopens through the full Show_PausePopup: texts are copied again and the switches reloaded.
  // Flips made before Menu was pressed survive, because CheckScene saved them through
  // Hide_PausePopup.
  Show_PausePopup();
}
