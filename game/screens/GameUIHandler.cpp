#include "game/screens/GameUIHandler.h"

#include "game/ads/AdManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/GameEvents.h"
#include "game/motion/Tween_Casual.h"
#include "game/puzzle/FoundWordBands.h"
#include "game/puzzle/Timer.h"
#include "game/puzzle/WordChecker.h"
#include "game/screens/GameManager.h"
#include "game/screens/LevelCompletePopup.h"
#include "game/screens/PausePopup.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"

WH_REGISTER_COMPONENT(GameUIHandler) {
  type.Field("pauseImg", &GameUIHandler::pauseImg)
      .Field("timerObject", &GameUIHandler::timerObject)
      .Field("wordInfoObject", &GameUIHandler::wordInfoObject)
      .Field("wordInfoWord", &GameUIHandler::wordInfoWord)
      .Field("scene_Menu", &GameUIHandler::scene_Menu)
      .Field("scene_Categories", &GameUIHandler::scene_Categories)
      .Field("scene_Game", &GameUIHandler::scene_Game)
      .Field("gameData", &GameUIHandler::gameData)
      .Field("categoryNameText", &GameUIHandler::categoryNameText)
      .Field("waitTime", &GameUIHandler::waitTime)
      .Operation("WordInfo_Open", &GameUIHandler::WordInfo_Open)
      .Operation("Btn_WordInfo_Close", &GameUIHandler::Btn_WordInfo_Close)
      .Operation("Tween_InfoObject_In", &GameUIHandler::Tween_InfoObject_In)
      .Operation("Tween_InfoObject_Out", &GameUIHandler::Tween_InfoObject_Out)
      .Operation("Show_GamePlayObjects", &GameUIHandler::Show_GamePlayObjects)
      .Operation("Hide_GamePlayObjects", &GameUIHandler::Hide_GamePlayObjects)
      .Operation("Game_Button_Pause", &GameUIHandler::Game_Button_Pause)
      .Operation("Load_Game", &GameUIHandler::Load_Game)
      .Operation("Load_Categories", &GameUIHandler::Load_Categories)
      .Operation("Load_Menu", &GameUIHandler::Load_Menu)
      .Operation("LCPopup_Button_Next", &GameUIHandler::LCPopup_Button_Next)
      .Operation("LCPopup_Button_Menu", &GameUIHandler::LCPopup_Button_Menu)
      .Operation("LUPopup_Button_Category", &GameUIHandler::LUPopup_Button_Category)
      .Operation("GCPopup_Button_Menu", &GameUIHandler::GCPopup_Button_Menu)
      .Operation("PPopup_Button_Menu", &GameUIHandler::PPopup_Button_Menu)
      .Operation("LFPopup_Button_WatchAd", &GameUIHandler::LFPopup_Button_WatchAd)
      .Operation("LFPopup_Button_Retry", &GameUIHandler::LFPopup_Button_Retry)
      .Operation("LFPopup_Button_Quit", &GameUIHandler::LFPopup_Button_Quit)
      .Operation("Adverts_Show_RewardedAd", &GameUIHandler::Adverts_Show_RewardedAd)
      .Operation("Adverts_Show_Interstitial", &GameUIHandler::Adverts_Show_Interstitial)
      .Operation("Adverts_Show_Banner", &GameUIHandler::Adverts_Show_Banner)
      .Operation("Adverts_Hide_Banner", &GameUIHandler::Adverts_Hide_Banner);
}

namespace {
// Null means nothing to do, so a scene without one of the play-area objects still switches the
// others.
void SetActive(GameObject* o, bool active) {
  if (o) o->SetActive(active);
}
void PlaySound(AudioType sound) {
  if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(sound);
}
}  // namespace

void GameUIHandler::Start() {
  // If no object carries the tag, gameManager stays null and LoadScene later drops its requests.
  if (GameObject* o = GameObject::FindWithTag("GameManager")) gameManager = o->GetComponent<GameManager>();
  wordsGridObject = GameObject::FindWithTag("WordsGrid");
  searchingWordsListObject = GameObject::FindWithTag("SearchingWordsList");
  if (GameObject* o = GameObject::FindWithTag("Tween_Casual")) tweenCasual = o->GetComponent<Tween_Casual>();
  sceneName = SceneManager::GetActiveSceneName();
  // The label is filled once, here; a category chosen later does not reach it through this class.
  if (categoryNameText && gameData) categoryNameText->text = gameData->selectedCategoryName;
  StartCoroutine(Show_Banner());
  // Load_Game must come back to the scene being played: started in "GameDaily", scene_Game becomes
  // "GameDaily". Under a name outside these three it keeps the value it already had.
  if (sceneName == "GameCasual" || sceneName == "GameDaily" || sceneName == "GameChallenge") scene_Game = sceneName;
}

// The advert singleton is read after the wait, so one that appears during those five seconds is
// still used.
Sequence GameUIHandler::Show_Banner() {
  co_await WaitForSeconds{5.0f};
  if (AdManager::instance) AdManager::instance->ShowBannerAd();
}

// Pauses the timer directly and not through the pause controller; Btn_WordInfo_Close is the
// counterpart that resumes it.
void GameUIHandler::WordInfo_Open() {
  if (Timer::instance) Timer::instance->PauseTimer();
  PlaySound(AudioType::Menu_SFX_UIButtonPress);
  Tween_InfoObject_In();
}

// The scale is set to zero before the tweens so that the window grows from nothing. The first
// tween runs from 0 to 0.1 s and overshoots to 1.05, the second from 0.15 to 0.25 s and settles at
// 1. The delay is longer than the first tween, which keeps the two from driving the scale at once.
void GameUIHandler::Tween_InfoObject_In() {
  if (!wordInfoObject) return;
  wordInfoObject->SetActive(true);
  wordInfoObject->transform().localScale = {0, 0, 0};
  Tween::Scale(wordInfoObject, {1.05f, 1.05f, 1.05f}, 0.1f).SetEase(EaseKind::linear);
  Tween::Scale(wordInfoObject, {1, 1, 1}, 0.1f).SetDelay(0.15f).SetEase(EaseKind::linear);
  PlaySound(AudioType::Menu_SFX_UIPopup);
}

// The play timer resumes in every game scene here, unlike after the popups that go through the
// pause controller.
void GameUIHandler::Btn_WordInfo_Close() {
  if (Timer::instance) Timer::instance->ResumeTimer();
  PlaySound(AudioType::Menu_SFX_UIButtonPress);
  Tween_InfoObject_Out();
}

// Mirrors the opening: a swell to 1.05 by 0.1 s, then a shrink to zero between 0.15 and 0.25 s.
// The object stays active until Delay switches it off.
void GameUIHandler::Tween_InfoObject_Out() {
  if (!wordInfoObject) return;
  Tween::Scale(wordInfoObject, {1.05f, 1.05f, 1.05f}, 0.1f).SetEase(EaseKind::linear);
  Tween::Scale(wordInfoObject, {0, 0, 0}, 0.1f).SetDelay(0.15f).SetEase(EaseKind::linear);
  StartCoroutine(Delay());
}

Sequence GameUIHandler::Delay() {
  co_await WaitForSeconds{0.5f};
  SetActive(wordInfoObject, false);
  // A found word opened from the list shows where it lies once its window is gone.
  if (FoundWordBands::instance) FoundWordBands::instance->WordInfoClosed();
}

// Uses the references already held, so bringing hidden objects back needs no new lookup by tag.
void GameUIHandler::Show_GamePlayObjects() {
  SetActive(wordsGridObject, true);
  SetActive(searchingWordsListObject, true);
  SetActive(pauseImg, true);
  SetActive(timerObject, true);
}

// Makes no pause call on Timer; a caller that wants the play time held must ask for that
// separately.
void GameUIHandler::Hide_GamePlayObjects() {
  SetActive(wordsGridObject, false);
  SetActive(searchingWordsListObject, false);
  SetActive(pauseImg, false);
  SetActive(timerObject, false);
}

void GameUIHandler::Game_Button_Pause() {
  if (PausePopup::instance) PausePopup::instance->Pause();
}

// The single way from this class to a scene change.
void GameUIHandler::LoadScene(const std::string& name) {
  if (gameManager) gameManager->LoadScene(name);
}

void GameUIHandler::Load_Game() { LoadScene(scene_Game); }
void GameUIHandler::Load_Categories() { LoadScene(scene_Categories); }

// Leaving for the menu also takes the banner down, which Load_Categories does not do. After the
// load request only the advert singleton is used, nothing of this scene.
void GameUIHandler::Load_Menu() {
  LoadScene(scene_Menu);
  if (AdManager::instance) AdManager::instance->HideBannerAd();
}

// The flags are read here, not cleared. With both unlockNextCategory and boardCompleted set, only
// the unlock event is raised and no next level is requested, so the order of the tests matters.
void GameUIHandler::LCPopup_Button_Next() {
  if (WordChecker::unlockNextCategory) {
    // HideWindow begins with its wait, so the win popup is still up while the event's listeners
    // respond.
    StartCoroutine(HideWindow());
    GameEvents::UnlockNextCategoryMethod();
    return;
  }
  if (WordChecker::boardCompleted) {
    GameEvents::LoadNextLevelMethod();
    return;
  }
  if (WordChecker::lastBoardCompleted) {
    StartCoroutine(HideWindow());
    GameEvents::LastBoardCompletedMethod();
  }
}

// The popup is looked up and checked after the wait, since it may have gone in the meantime.
Sequence GameUIHandler::HideWindow() {
  co_await WaitForSeconds{waitTime};
  if (LevelCompletePopup::instance && LevelCompletePopup::instance->winPopup)
    LevelCompletePopup::instance->winPopup->SetActive(false);
}

// Goes to the category screen in spite of its name. This button and the next leave the banner as
// it is; the two after them go through Load_Menu and hide it.
void GameUIHandler::LCPopup_Button_Menu() { Load_Categories(); }
void GameUIHandler::LUPopup_Button_Category() { Load_Categories(); }
void GameUIHandler::GCPopup_Button_Menu() { Load_Menu(); }
void GameUIHandler::PPopup_Button_Menu() { Load_Menu(); }

void GameUIHandler::Adverts_Show_RewardedAd() {
  if (AdManager::instance) AdManager::instance->ShowRewardedAd();
}
void GameUIHandler::Adverts_Show_Interstitial() {
  if (AdManager::instance) AdManager::instance->ShowInterstitialAd();
}
void GameUIHandler::Adverts_Show_Banner() {
  if (AdManager::instance) AdManager::instance->ShowBannerAd();
}
void GameUIHandler::Adverts_Hide_Banner() {
  if (AdManager::instance) AdManager::instance->HideBannerAd();
}
