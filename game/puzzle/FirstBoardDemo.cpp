#include "game/puzzle/FirstBoardDemo.h"

#include "game/puzzle/FirstLetterHint.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/WordChecker.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tween.h"

namespace {
// The picture's fingertip, from its centre, in its own pixels (make_pictures.py's hand()).
constexpr Vector2 kFingertip{-40, 94};
}  // namespace

void FirstBoardDemo::OnDisable() { End(); }

void FirstBoardDemo::Begin() {
  if (_running || PlayerPrefs::HasKey(kPreferenceKey)) return;
  auto* checker = GetComponent<WordChecker>();
  auto* grid = GetComponent<WordsGrid>();
  BoardData* board = checker && checker->currentGameData ? checker->currentGameData->selectedBoardData.get() : nullptr;
  if (!grid || !board || board->SearchWords.empty() || !handPicture) return;
  int first, last;
  if (!FirstLetterHint::WordEnds(*board, board->SearchWords.front().Word, first, last)) return;
  const auto& squares = grid->squareList();
  if (last >= static_cast<int>(squares.size())) return;
  // Once on screen it counts as shown, even if the player leaves before it ends.
  PlayerPrefs::SetInt(kPreferenceKey, 1);
  PlayerPrefs::Save();

  _hand = GameObject::Create("DemoHand", &transform());
  _hand->transform().localScale = {handScale, handScale, 1};
  GameObject* glove = GameObject::Create("Glove", &_hand->transform());
  glove->transform().localPosition = {-kFingertip.x / handPicture->pixelsPerUnit,
                                      -kFingertip.y / handPicture->pixelsPerUnit, 0};
  auto* r = glove->AddComponent<SpriteRenderer>();
  r->sprite = handPicture;
  r->sortingOrder = sortingOrder;
  r->color.a = 0;
  _running = true;
  _show = StartCoroutine(Show(squares[static_cast<size_t>(first)]->transform().localPosition,
                              squares[static_cast<size_t>(last)]->transform().localPosition));
}

Sequence FirstBoardDemo::Show(Vector3 from, Vector3 to) {
  for (int pass = 0; pass < 2; ++pass) {
    _hand->transform().localPosition = from;
    Tween::Alpha(_hand, 1, 0.25f);
    Tween::MoveLocal(_hand, to, 1.0f).SetDelay(0.45f).SetEase(EaseKind::easeInOutSine);
    Tween::Alpha(_hand, 0, 0.3f).SetDelay(1.75f);
    co_await WaitForSeconds{2.2f};
  }
  TakeHandAway();
}

// The game scene hides the play area for the start popup as it starts, so the grid's first frame
// comes once Start is pressed: the demonstration begins there.
void FirstBoardDemo::Update() {
  if (!_begun) {
    _begun = true;
    Begin();
    return;
  }
  if (!_running) return;
  bool touched = Input::PointerHeld();
  for (const char* key : {"Space", "Return", "Left", "Right", "Up", "Down", "Tab", "Escape"})
    touched = touched || Keyboard::GetKeyDown(key);
  if (touched) End();
}

void FirstBoardDemo::End() {
  if (!_running) return;
  StopCoroutine(_show);
  TakeHandAway();
}

void FirstBoardDemo::TakeHandAway() {
  _running = false;
  GameObject::Destroy(_hand);
  _hand = nullptr;
}

WH_REGISTER_COMPONENT(FirstBoardDemo) {
  type.Field("handPicture", &FirstBoardDemo::handPicture)
      .Field("handScale", &FirstBoardDemo::handScale)
      .Field("sortingOrder", &FirstBoardDemo::sortingOrder)
      .Field("_running", &FirstBoardDemo::_running);
}
