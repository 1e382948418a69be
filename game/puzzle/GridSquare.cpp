#include "game/puzzle/GridSquare.h"

#include <algorithm>

#include "game/audio/AudioPlayer.h"
#include "game/events/GameEvents.h"
#include "game/puzzle/WordChecker.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

int GridSquare::color_length = 0;

namespace {
// The float nearest 1e-10: squares are compared by position, and positions come from the same
// transforms, so anything but the same square is much further away.
constexpr float kSamePosition = 9.9999994e-11f;

bool SamePosition(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return Vector3::Dot(d, d) < kSamePosition;
}
}  // namespace

SpriteRenderer* GridSquare::Display() {
  // The grid sets the sprites before the scene-start step has taken the renderer.
  if (!_displayImage) _displayImage = GetComponent<SpriteRenderer>();
  return _displayImage;
}

void GridSquare::Show(const AlphabetData::LetterData& look) {
  if (SpriteRenderer* r = Display()) r->sprite = look.image;
}

void GridSquare::SetSprite(const AlphabetData::LetterData& _normalLetterData,
                           const AlphabetData::LetterData& _selectedLetterData,
                           const AlphabetData::LetterData& _correctLetterData) {
  normalLetterData = _normalLetterData;
  selectedLetterData = _selectedLetterData;
  correctLetterData = _correctLetterData;
  Show(normalLetterData);
}

void GridSquare::Start() {
  _selected = false;
  _clicked = false;
  _correct = false;
  _displayImage = GetComponent<SpriteRenderer>();
  color_length = static_cast<int>(colorlist.size());
}

void GridSquare::OnEnable() {
  GameEvents::OnEnableSquareSelection.Subscribe(this, &GridSquare::OnEnableSquareSelection);
  GameEvents::OnDisableSquareSelection.Subscribe(this, &GridSquare::OnDisableSquareSelection);
  GameEvents::OnSelectSquare.Subscribe(this, &GridSquare::SelectSquare);
  GameEvents::OnCorrectWord.Subscribe(this, &GridSquare::CorrectWord);
}

void GridSquare::OnDisable() {
  GameEvents::OnEnableSquareSelection.Unsubscribe(this, &GridSquare::OnEnableSquareSelection);
  GameEvents::OnDisableSquareSelection.Unsubscribe(this, &GridSquare::OnDisableSquareSelection);
  GameEvents::OnSelectSquare.Unsubscribe(this, &GridSquare::SelectSquare);
  GameEvents::OnCorrectWord.Unsubscribe(this, &GridSquare::CorrectWord);
}

void GridSquare::CheckSquare() {
  if (_selected || !_clicked) return;
  if (AudioPlayer::instance) AudioPlayer::instance->PlayGameSFX(AudioType::Game_SFX_LetterPress);
  _selected = true;
  GameEvents::CheckSquareMethod(normalLetterData.letter, transform().position(), _index);
}

void GridSquare::Shake() {
  GameObject* self = gameObject();
  // While an earlier shake runs, the square is off its place: shake about the place it left.
  // (Other tweens of the square, a hint's pulse, leave its place alone.)
  if (Time::time() >= _shakeEnds) _shakeRest = transform().localPosition;
  _shakeEnds = Time::time() + kShakeSeconds;
  SpriteRenderer* r = Display();
  float side = r && r->sprite ? r->sprite->worldSize().x * transform().localScale.x : 1;
  // Out and back, a little less each way, 0.2 s in all: a shake of the head, not a jolt.
  const float offsets[] = {0.07f, -0.07f, 0.04f, 0};
  const float step = static_cast<float>(kShakeSeconds) / 4;
  for (int i = 0; i < 4; ++i)
    Tween::MoveLocal(self, _shakeRest + Vector3{offsets[i] * side, 0, 0}, step)
        .SetDelay(step * static_cast<float>(i))
        .SetEase(EaseKind::easeInOutSine);
}

Vector3 GridSquare::RestLocalPosition() const {
  return Time::time() < _shakeEnds ? _shakeRest : transform().localPosition;
}

void GridSquare::OnMouseDown() {
  _selected = false;
  _clicked = true;
  // Every square, this one included, starts the new drag unreported.
  GameEvents::EnableSquareSelectionMethod();
  CheckSquare();
  // The checker raises no SelectSquare for the first square of a drag.
  Show(selectedLetterData);
}

void GridSquare::OnMouseEnter() { CheckSquare(); }

void GridSquare::OnMouseUp() {
  GameEvents::ClearSelectionMethod();
  GameEvents::DisableSquareSelectionMethod();
}

void GridSquare::OnEnableSquareSelection() {
  _selected = false;
  _clicked = true;
}

void GridSquare::OnDisableSquareSelection() {
  _selected = false;
  _clicked = false;
  // The tint stays: a found square keeps its word's colour under the found look.
  Show(_correct ? correctLetterData : normalLetterData);
}

void GridSquare::SelectSquare(const Vector3& position) {
  if (SamePosition(transform().position(), position)) Show(selectedLetterData);
}

void GridSquare::CorrectWord(const std::string&, const std::vector<int>& squareIndexes) {
  if (_selected && std::find(squareIndexes.begin(), squareIndexes.end(), _index) != squareIndexes.end()) {
    _correct = true;
    Show(correctLetterData);
    // An index past the list (a template with fewer tints than the one that set color_length)
    // leaves the colour as it is rather than reading past the end.
    int tint = WordChecker::color_randomInteger;
    if (SpriteRenderer* r = Display(); r && tint >= 0 && tint < static_cast<int>(colorlist.size()))
      r->color = colorlist[static_cast<size_t>(tint)];
  }
  // A found word ends the drag for every square: nothing reports until the next press.
  _selected = false;
  _clicked = false;
}

WH_REGISTER_COMPONENT(GridSquare) {
  type.Field("normalLetterData", &GridSquare::normalLetterData)
      .Field("selectedLetterData", &GridSquare::selectedLetterData)
      .Field("correctLetterData", &GridSquare::correctLetterData)
      .Field("colorlist", &GridSquare::colorlist);
}
