// The real game screen, drawn offscreen at 1080 x 1920 once the start popup is dismissed: a word
// found by a routed drag leaves its squares in the found tint and crosses its list entry out, as
// a player sees it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "game/puzzle/GameData.h"
#include "game/puzzle/SearchingWord.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
struct Rgb {
  int r, g, b;
};

class GameCasualPixels : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    FitToScreen({1080, 1920});
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
    target = std::make_unique<OffscreenBackend>(1080, 1920);
    renderer = std::make_unique<Renderer>(*target);
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
  }
  void TearDown() override {
    renderer.reset();
    target.reset();
    Font::Shutdown();
    EngineTest::TearDown();
  }

  Rgb At(Vector2 p) {
    renderer->Draw();
    SDL_Surface* s = target->surface();
    int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
  }
  // A point on a square's tile away from its letter: a quarter of the way in from the top-left.
  Vector2 TileSpot(GameObject* square) {
    Vector2 min, max;
    square->GetComponent<SpriteRenderer>()->WorldRect(min, max);
    Vector2 world{min.x + (max.x - min.x) * 0.2f, max.y - (max.y - min.y) * 0.2f};
    return Camera::main()->WorldToScreenPoint(world);
  }
  GameObject* Square(int index) {
    Transform* t = GameObject::FindWithTag("WordsGrid")->transform().Find(std::string("#") + std::to_string(index));
    return t ? t->gameObject() : nullptr;
  }
  void Drag(int from, int to) {
    auto screen = [&](int i) { return Camera::main()->WorldToScreenPoint(Square(i)->transform().position().xy()); };
    Input::PushPointer(PointerPhase::Down, screen(from));
    Frames(1);
    Input::PushPointer(PointerPhase::Move, screen(to));
    Frames(1);
    Input::PushPointer(PointerPhase::Up, screen(to));
    Frames(2);
  }
  int CountNear(Vector2 min, Vector2 max, Rgb want) {
    renderer->Draw();
    SDL_Surface* s = target->surface();
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
      for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x) {
        Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
        n += std::abs(r - want.r) < 24 && std::abs(g - want.g) < 24 && std::abs(b - want.b) < 24;
      }
    return n;
  }

  std::unique_ptr<OffscreenBackend> target;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(GameCasualPixels, AFoundWordTintsItsSquaresAndCrossesOutItsEntry) {
  // Bird_0 spells OWL down the fifth column, rows 3 to 5: squares 27, 28 and 29 (six rows a column).
  auto data = Assets::Load<GameData>("gamedata/GameData.json");
  ASSERT_TRUE(data && data->selectedBoardData);
  ASSERT_EQ(data->selectedBoardData->Board[4].Row[3] + data->selectedBoardData->Board[4].Row[4] +
                data->selectedBoardData->Board[4].Row[5],
            "OWL");
  SearchingWord* entry = nullptr;
  for (SearchingWord* w : GameObject::FindWithTag("SearchingWordsList")->GetComponentsInChildren<SearchingWord>())
    if (w->word() == "OWL") entry = w;
  ASSERT_NE(entry, nullptr);
  Vector2 emin, emax;
  entry->displayedText->WorldRect(emin, emax);
  Vector2 a = Camera::main()->WorldToScreenPoint(emin), b = Camera::main()->WorldToScreenPoint(emax);
  Vector2 entryMin{std::min(a.x, b.x), std::min(a.y, b.y)}, entryMax{std::max(a.x, b.x), std::max(a.y, b.y)};
  Color line = entry->foundLine->color;
  Rgb lineRgb{static_cast<int>(line.r * 255), static_cast<int>(line.g * 255), static_cast<int>(line.b * 255)};

  Rgb before = At(TileSpot(Square(28)));
  EXPECT_EQ(CountNear(entryMin, entryMax, lineRgb), 0) << "no crossing line before the find";

  Drag(27, 29);

  Color tint = Square(28)->GetComponent<SpriteRenderer>()->color;
  Rgb after = At(TileSpot(Square(28)));
  // The found tile is nearly white, so the drawn pixel is close to the tint itself.
  EXPECT_NEAR(after.r, tint.r * 255, 40);
  EXPECT_NEAR(after.g, tint.g * 255, 40);
  EXPECT_NEAR(after.b, tint.b * 255, 40);
  EXPECT_GT(std::abs(after.r - before.r) + std::abs(after.g - before.g) + std::abs(after.b - before.b), 60)
      << "the square changed look";
  Rgb untouched = At(TileSpot(Square(0)));
  EXPECT_NEAR(untouched.r, before.r, 6) << "a square outside the word keeps the normal look";
  EXPECT_GT(CountNear(entryMin, entryMax, lineRgb), 200) << "the entry is crossed out";
}
}  // namespace
