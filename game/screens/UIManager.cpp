#include "game/screens/UIManager.h"

#include "game/ads/AdManager.h"
#include "game/motion/Tween_CT.h"
#include "game/motion/Tween_MM.h"
#include "game/motion/Tween_OB.h"
#include "game/motion/Tween_OB_Objects.h"
#include "game/screens/GameManager.h"
#include "game/screens/TagLookup.h"
#include "platform/assets/ClassFields.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"

WH_REGISTER_COMPONENT(UIManager) {
  type.Field("categoryScene", &UIManager::categoryScene)
      .Field("gameSceneCasual", &UIManager::gameSceneCasual)
      .Field("gameSceneChallenge", &UIManager::gameSceneChallenge)
      .Field("gameSceneDaily", &UIManager::gameSceneDaily)
      .Field("onboardingScene", &UIManager::onboardingScene)
      .Field("mainMenuScene", &UIManager::mainMenuScene)
      .Field("delayInSeconds", &UIManager::delayInSeconds)
      .Operation("Begin", &UIManager::Begin)
      .Operation("Casual", &UIManager::Casual)
      .Operation("DailyPuzzle", &UIManager::DailyPuzzle)
      .Operation("Challenge", &UIManager::Challenge)
      .Operation("Back_Onboarding", &UIManager::Back_Onboarding)
      .Operation("Casual_Start", &UIManager::Casual_Start)
      .Operation("Back_CT_MainMenu", &UIManager::Back_CT_MainMenu)
      .Operation("Back_MainMenu", &UIManager::Back_MainMenu)
      .Operation("Btn_ExitGame", &UIManager::Btn_ExitGame)
      .Operation("Btn_Cancel", &UIManager::Btn_Cancel)
      .Operation("ExitHolder_In", &UIManager::ExitHolder_In)
      .Operation("ExitHolder_Out", &UIManager::ExitHolder_Out);
}

static const bool kClassFields =
    ClassFields::Add("UIManager.instance", [] { return ClassFields::PathOf(UIManager::instance); });

namespace {
constexpr const char* kWho = "UIManager";

// Searches direct children only and returns the first with that name. A null parent gives null
// without a message, because FindObject has already logged it.
GameObject* ChildNamed(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  for (auto& c : parent->children())
    if (c->name == name) return c.get();
  Log::Error(std::string(kWho) + ": the object tagged \"Onboarding\" has no child \"" + name + "\"");
  return nullptr;
}
}  // namespace

void UIManager::Awake() { instance = this; }

void UIManager::OnDestroy() {
  // Leaves the pointer alone if another UIManager has taken it over in its Awake.
  if (instance == this) instance = nullptr;
}

void UIManager::Start() {
  gameManager = TagLookup::Find<GameManager>("GameManager", kWho, "GameManager");
  std::string scene = SceneManager::GetActiveSceneName();
  if (scene == onboardingScene) {
    tweenOB = TagLookup::Find<Tween_OB>("Tween_OB", kWho, "Tween_OB");
    tweenOB_Ob = TagLookup::Find<Tween_OB_Objects>("Tween_OB", kWho, "Tween_OB_Objects");
    GameObject* root = TagLookup::FindObject("Onboarding", kWho);
    button_holder = ChildNamed(root, "Button Holder");
    exit_holder = ChildNamed(root, "Exit Holder");
    // Sets the opening state explicitly, whatever visibility the two holders were saved with in
    // the scene.
    if (button_holder) button_holder->SetActive(true);
    if (exit_holder) exit_holder->SetActive(false);
  } else if (scene == mainMenuScene) {
    tweenMM = TagLookup::Find<Tween_MM>("Tween_MM", kWho, "Tween_MM");
  } else if (scene == categoryScene) {
    tweenCT = TagLookup::Find<Tween_CT>("Tween_CT", kWho, "Tween_CT");
  } else {
    // In any other scene only gameManager is kept, which is all Back_MainMenu needs, and no banner
    // is asked for.
    return;
  }
  if (AdManager::instance) AdManager::instance->ShowBannerAd();
}

void UIManager::Update() {
  // The back key only means something on the title screen, where the exit panel exists.
  if (!Input::GetBackKeyDown() || !exit_holder) return;
  if (button_holder) button_holder->SetActive(false);
  ExitHolder_In();
}

void UIManager::Begin() {
  // Both are checked before anything moves, so the screen never animates away without a load being
  // requested.
  if (!tweenOB || !gameManager) return;
  tweenOB->Tween_Out();
  gameManager->LoadScene_Delay(mainMenuScene, delayInSeconds);
}

void UIManager::Casual() {
  if (!tweenMM || !gameManager) return;
  tweenMM->Button_Press_Casual();
  gameManager->LoadScene_Delay(categoryScene, delayInSeconds);
}

void UIManager::DailyPuzzle() {
  if (!tweenMM || !gameManager) return;
  tweenMM->Button_Press_Daily();
  // Goes through LoadScene, so delayInSeconds plays no part here, unlike in Casual.
  gameManager->LoadScene(gameSceneDaily);
}

void UIManager::Challenge() {
  if (!tweenMM || !gameManager) return;
  tweenMM->Button_Press_Challenge();
  gameManager->LoadScene(gameSceneChallenge);
}

void UIManager::Back_Onboarding() {
  if (!tweenMM || !gameManager) return;
  tweenMM->Button_Press_Back();
  gameManager->LoadScene_Delay(onboardingScene, delayInSeconds);
}

void UIManager::Casual_Start() {
  if (!tweenCT || !gameManager) return;
  tweenCT->Tween_Out();
  gameManager->LoadScene_Delay(gameSceneCasual, delayInSeconds);
}

void UIManager::Back_CT_MainMenu() {
  if (!tweenCT || !gameManager) return;
  tweenCT->Tween_Out();
  gameManager->LoadScene_Delay(mainMenuScene, delayInSeconds);
}

void UIManager::Back_MainMenu() {
  if (gameManager) gameManager->LoadScene(mainMenuScene);
}

void UIManager::Btn_ExitGame() { Application::Quit(); }

void UIManager::Btn_Cancel() {
  ExitHolder_Out();
  StartCoroutine(CancelSequence());
}

Sequence UIManager::CancelSequence() {
  // Outlasts the 0.15 s shrink of ExitHolder_Out, so the panel has reached zero scale before it is
  // switched off. A shrink longer than 0.25 s would be cut short.
  co_await WaitForSeconds{0.25f};
  if (exit_holder) exit_holder->SetActive(false);
  if (button_holder) button_holder->SetActive(true);
}

void UIManager::ExitHolder_In() {
  if (!exit_holder) return;
  exit_holder->SetActive(true);
  // Starting from zero, the two tweens give a small overshoot: 0 to 1.05 in the first 0.15 s, then
  // 1.05 to 1 between 0.15 and 0.30 s. The delay of the second must match the duration of the
  // first.
  exit_holder->transform().localScale = {0, 0, 0};
  Tween::Scale(exit_holder, {1.05f, 1.05f, 1.05f}, 0.15f).SetEase(EaseKind::linear);
  Tween::Scale(exit_holder, {1, 1, 1}, 0.15f).SetDelay(0.15f).SetEase(EaseKind::linear);
}

void UIManager::ExitHolder_Out() {
  // The panel stays active at zero scale; CancelSequence is what switches it off.
  if (exit_holder) Tween::Scale(exit_holder, {0, 0, 0}, 0.15f).SetEase(EaseKind::linear);
}
