#include "game/puzzle/FoundWordBands.h"

#include <algorithm>
#include <cmath>

#include "game/events/GameEvents.h"
#include "game/puzzle/GridSquare.h"
#include "game/puzzle/WordChecker.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
// The pulse: a little larger and back, twice.
constexpr float kPulseScale = 1.15f;
constexpr float kPulseStep = 0.15f;
}  // namespace

BandPose BandAlong(Vector2 first, Vector2 last, float width) {
  Vector2 d = last - first;
  BandPose pose;
  pose.position = {(first.x + last.x) / 2, (first.y + last.y) / 2, 0};
  pose.angle = d.Magnitude() > 1e-6f ? std::atan2(d.y, d.x) * kDegreesPerRadian : 0;
  pose.size = {d.Magnitude() + width, width};
  return pose;
}

std::shared_ptr<Sprite> NearestBandPicture(const std::vector<std::shared_ptr<Sprite>>& pictures, float aspect) {
  std::shared_ptr<Sprite> best;
  float bestGap = 0;
  for (const auto& p : pictures) {
    if (!p || p->pixelSize.y <= 0) continue;
    float gap = std::fabs(p->pixelSize.x / p->pixelSize.y - aspect);
    if (!best || gap < bestGap) best = p, bestGap = gap;
  }
  return best;
}

void FoundWordBands::Awake() { instance = this; }

void FoundWordBands::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FoundWordBands::Start() { _grid = GetComponent<WordsGrid>(); }

void FoundWordBands::OnEnable() { GameEvents::OnCorrectWord.Subscribe(this, &FoundWordBands::CorrectWord); }

void FoundWordBands::OnDisable() { GameEvents::OnCorrectWord.Unsubscribe(this, &FoundWordBands::CorrectWord); }

void FoundWordBands::CorrectWord(const std::string& word, const std::vector<int>& squareIndexes) {
  if (!_grid) _grid = GetComponent<WordsGrid>();
  if (!_grid || squareIndexes.empty()) return;
  const auto& squares = _grid->squareList();
  auto at = [&](int i) -> GameObject* {
    return i >= 0 && i < static_cast<int>(squares.size()) ? squares[static_cast<size_t>(i)] : nullptr;
  };
  GameObject* first = at(squareIndexes.front());
  GameObject* last = at(squareIndexes.back());
  if (!first || !last) return;
  auto* tile = first->GetComponent<SpriteRenderer>();
  auto* square = first->GetComponent<GridSquare>();
  auto* lastSquare = last->GetComponent<GridSquare>();
  if (!tile || !tile->sprite || !square || !lastSquare) return;

  // Squares are children of the grid, so their local poses are in the band's units. A square may
  // still be shaking from a miss: the band goes where the squares belong.
  // A hinted first letter may be mid-pulse, larger than its rest; the other end is not.
  float side = tile->sprite->worldSize().x * std::min(first->transform().localScale.x, last->transform().localScale.x);
  BandPose pose = BandAlong(square->RestLocalPosition().xy(), lastSquare->RestLocalPosition().xy(), side * bandWidth);
  std::shared_ptr<Sprite> picture = NearestBandPicture(bandPictures, pose.size.x / pose.size.y);
  if (!picture) return;

  // The same tint the squares of the word take (read during the same raise).
  Color tint = Color::white();
  int index = WordChecker::color_randomInteger;
  if (index >= 0 && index < static_cast<int>(square->colorlist.size()))
    tint = square->colorlist[static_cast<size_t>(index)];
  tint.a = bandAlpha;

  GameObject* band = GameObject::Create("Band_" + word, &transform());
  band->transform().localPosition = pose.position;
  band->transform().localEulerAngles = {0, 0, pose.angle};
  Vector2 size = picture->worldSize();
  band->transform().localScale = {pose.size.x / size.x, pose.size.y / size.y, 1};
  auto* r = band->AddComponent<SpriteRenderer>();
  r->sprite = picture;
  r->color = tint;
  r->sortingOrder = sortingOrder;
  _bands.push_back(band);
  _words.push_back(word);
}

void FoundWordBands::PulseAfterWordInfo(const std::string& word) {
  for (const std::string& w : _words)
    if (w == word) {
      _pulseAfterWordInfo = word;
      return;
    }
}

void FoundWordBands::WordInfoClosed() {
  std::string word;
  word.swap(_pulseAfterWordInfo);
  if (!word.empty()) Pulse(word);
}

void FoundWordBands::Pulse(const std::string& word) {
  for (size_t i = 0; i < _words.size(); ++i) {
    if (_words[i] != word) continue;
    GameObject* band = _bands[i];
    // The rest size is the band's own, set when it was made; the pulse returns to it exactly.
    Vector3 rest = band->transform().localScale;
    for (int k = 0; k < 2; ++k) {
      float at = 2 * k * kPulseStep;
      Tween::Scale(band, rest * kPulseScale, kPulseStep).SetDelay(at).SetEase(EaseKind::easeOutQuad);
      Tween::Scale(band, rest, kPulseStep).SetDelay(at + kPulseStep).SetEase(EaseKind::easeInQuad);
    }
  }
}

WH_REGISTER_COMPONENT(FoundWordBands) {
  type.Field("bandPictures", &FoundWordBands::bandPictures)
      .Field("bandWidth", &FoundWordBands::bandWidth)
      .Field("bandAlpha", &FoundWordBands::bandAlpha)
      .Field("sortingOrder", &FoundWordBands::sortingOrder);
}
