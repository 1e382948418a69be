// Retained drawing against a full redraw: two renderers watch the same scene frame by frame, one
// redrawing only what changed, one clearing and drawing everything, and after every frame their
// targets must hold the same pixels. The scenes move, scale, fade, turn, re-tint, re-order,
// relabel, show, hide and destroy things, as choreography, drags and popups do; the real game
// screen is then played with routed drags until a word is found.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/automation/Automation.h"
#include "platform/frame/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Button.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
constexpr int kWidth = 540, kHeight = 960;

class RetainedDrawing : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Tween::Reset();
    Camera::SetScreenSize({kWidth, kHeight});
    retainedTarget = std::make_unique<OffscreenBackend>(kWidth, kHeight);
    fullTarget = std::make_unique<OffscreenBackend>(kWidth, kHeight);
    retained = std::make_unique<Renderer>(*retainedTarget);
    full = std::make_unique<Renderer>(*fullTarget);
    full->SetRetained(false);
    Runtime::SetStage(FrameStage::Render, [this] { DrawAndCompare(); });
  }
  void TearDown() override {
    Runtime::SetStage(FrameStage::Render, nullptr);
    retained.reset();
    full.reset();
    retainedTarget.reset();
    fullTarget.reset();
    Font::Shutdown();
    Tween::Reset();
    Camera::SetScreenSize({1080, 1920});
    EngineTest::TearDown();
  }

  void DrawAndCompare() {
    ++frames;
    bool changed = retained->Draw();
    full->Draw();
    if (changed) ++changedFrames;
    if (retained->drawCalls() < full->drawCalls()) ++partialFrames;
    SDL_Surface* a = retainedTarget->surface();
    SDL_Surface* b = fullTarget->surface();
    for (int y = 0; y < kHeight; ++y) {
      const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
      const auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
      if (std::memcmp(ra, rb, static_cast<size_t>(kWidth) * 4) == 0) continue;
      int x = 0;
      while (std::memcmp(ra + x * 4, rb + x * 4, 4) == 0) ++x;
      ADD_FAILURE() << "frame " << frames << ": first differing pixel at " << x << ", " << y;
      mismatches++;
      return;
    }
  }

  std::unique_ptr<OffscreenBackend> retainedTarget, fullTarget;
  std::unique_ptr<Renderer> retained, full;
  int frames = 0, changedFrames = 0, partialFrames = 0, mismatches = 0;
};

std::string Tile(int i) {
  int col = i % 5, row = i / 5;
  return R"({"name": "T)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-2.4 + col * 1.2) + ", " +
         std::to_string(2.5 - row * 1.2) + R"(, 0], "scale": [0.9, 0.9, 1], "components": [{"type": "SpriteRenderer",
         "fields": {"sprite": {"picture": "pictures/tiles/normal.svg", "glyph": ")" +
         std::string(1, static_cast<char>('A' + i)) + R"("}}}]})";
}

const std::string kScene = [] {
  std::string tiles;
  for (int i = 0; i < 20; ++i) tiles += (i ? "," : "") + Tile(i);
  return R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera"}]},
    {"name": "Grid", "children": [)" +
         tiles + R"(]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bg", "components": [{"type": "Image", "fields": {"sprite": "pictures/backgrounds/Bird.svg", "size": [1080, 1920], "sortingOrder": -1}}]},
      {"name": "Header", "position": [0, 800, 0], "components": [{"type": "Image", "fields": {"sprite": "pictures/ui/header.svg", "size": [1080, 200]}}],
       "children": [{"name": "Title", "components": [{"type": "Text", "fields": {"text": "BIRDS", "fontSize": 72, "size": [800, 120]}}]}]},
      {"name": "Bar", "position": [0, -600, 0], "components": [{"type": "Image", "fields": {"sprite": "pictures/ui/bar_fill.svg", "size": [800, 60], "fillAmount": 0.2}}]},
      {"name": "Pause", "position": [420, 650, 0], "components": [{"type": "Image", "fields": {"sprite": "pictures/ui/button_round.svg", "size": [140, 140]}},
                                                            {"type": "Button"}]},
      {"name": "Clock", "position": [-400, 650, 0], "components": [{"type": "Text", "fields": {"text": "00:00", "fontSize": 48, "size": [200, 80]}}]},
      {"name": "Plain", "position": [0, -750, 0], "components": [{"type": "Image", "fields": {"size": [300, 40], "color": "#0072B2"}}]},
      {"name": "Popup", "active": false, "components": [{"type": "Image", "fields": {"sprite": "pictures/ui/panel.svg", "size": [800, 900]}}],
       "children": [{"name": "Label", "position": [0, 200, 0], "components": [{"type": "Text", "fields": {"text": "WELL DONE", "fontSize": 80, "size": [700, 140], "color": "#1B1F2A"}}]},
                    {"name": "Next", "position": [0, -250, 0], "components": [{"type": "Image", "fields": {"sprite": "pictures/ui/button.svg", "size": [400, 140]}}]}]}
    ]}]})";
}();

GameObject* Find(const std::string& path) { return Automation::FindObject(path); }

TEST_F(RetainedDrawing, SameAsFullRedrawThroughMotionPopupsAndChanges) {
  EnterScene("Retained", kScene);
  Frames(3);
  // The entrance: tiles drop in with overshoot, the header slides, the clock pops up, the
  // pause button spins in.
  for (int i = 0; i < 20; ++i) {
    GameObject* t = Find("Grid/T" + std::to_string(i));
    Vector3 home = t->transform().localPosition;
    t->transform().localPosition = home + Vector3{0, 9, 0};
    Tween::MoveLocal(t, home - Vector3{0, 0.3f, 0}, 0.3f).SetDelay(0.02f * i);
    Tween::MoveLocal(t, home, 0.2f).SetDelay(0.02f * i + 0.3f);
  }
  GameObject* header = Find("Canvas/Header");
  header->transform().localPosition = {0, 1100, 0};
  Tween::MoveLocal(header, {0, 800, 0}, 0.4f).SetDelay(0.1f);
  GameObject* clock = Find("Canvas/Clock");
  clock->transform().localScale = {0, 0, 0};
  Tween::Scale(clock, {1.1f, 1.1f, 1}, 0.25f).SetDelay(0.3f);
  Tween::Scale(clock, {1, 1, 1}, 0.15f).SetDelay(0.55f);
  GameObject* pause = Find("Canvas/Pause");
  pause->transform().localEulerAngles = {0, 0, 180};
  Tween::RotateLocal(pause, {0, 0, 360}, 0.5f).SetDelay(0.2f);
  Frames(60);

  // At rest: nothing changes, nothing is drawn.
  int before = changedFrames;
  Frames(10);
  EXPECT_EQ(changedFrames, before);

  // Play: tiles re-tinted and swapped in look as a drag would, the clock ticks, the bar fills, a
  // button is pressed, a plain quad fades, one tile is turned, the draw order changes.
  for (int step = 0; step < 8; ++step) {
    auto* r = Find("Grid/T" + std::to_string(step))->GetComponent<SpriteRenderer>();
    r->color = step % 2 ? Color{0.34f, 0.71f, 0.91f, 1} : Color{0.90f, 0.62f, 0, 1};
    Find("Canvas/Clock")->GetComponent<Text>()->text = "00:0" + std::to_string(step);
    Find("Canvas/Bar")->GetComponent<Image>()->fillAmount = 0.2f + 0.1f * step;
    Frames(2);
  }
  Find("Canvas/Pause")->GetComponent<Button>()->OnPointerDown();
  Frames(2);
  Find("Canvas/Pause")->GetComponent<Button>()->OnPointerUp();
  Tween::Alpha(Find("Canvas/Plain"), 0.3f, 0.2f);
  Find("Grid/T12")->transform().localEulerAngles = {0, 0, 15};
  Find("Grid/T3")->GetComponent<SpriteRenderer>()->sortingOrder = 5;
  Find("Grid/T3")->transform().localPosition = Find("Grid/T4")->transform().localPosition + Vector3{0.4f, 0, 0};
  Frames(15);

  // A popup grows in over the board, is grown again while growing, fades and goes.
  GameObject* popup = Find("Canvas/Popup");
  auto panelIn = [popup] {
    popup->transform().localScale = {0, 0, 0};
    Tween::Scale(popup, {1.05f, 1.05f, 1.05f}, 0.15f);
    Tween::Scale(popup, {1, 1, 1}, 0.15f).SetDelay(0.15f);
  };
  popup->SetActive(true);
  panelIn();
  Frames(6);
  panelIn();
  Frames(30);
  Find("Canvas/Popup/Label")->GetComponent<Text>()->text = "NEXT BOARD";
  Tween::Alpha(popup, 0, 0.3f);
  Frames(25);
  popup->SetActive(false);
  GameObject::Destroy(Find("Grid/T19"));
  Frames(5);

  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(partialFrames, 20) << "retained drawing redrew everything nearly every frame";
}

// The squares a word of the board covers, first letter to last (squares are numbered column by
// column); empty when it is not on the board.
std::vector<int> SquaresOf(const BoardData& board, const std::string& word) {
  auto letter = [&](int c, int r) { return board.Board[static_cast<size_t>(c)].Row[static_cast<size_t>(r)]; };
  for (int c = 0; c < board.Columns; ++c)
    for (int r = 0; r < board.Rows; ++r)
      for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
          if (!dc && !dr) continue;
          std::vector<int> squares;
          for (size_t k = 0; k < word.size(); ++k) {
            int cc = c + dc * static_cast<int>(k), rr = r + dr * static_cast<int>(k);
            if (cc < 0 || rr < 0 || cc >= board.Columns || rr >= board.Rows ||
                letter(cc, rr) != std::string(1, word[k]))
              break;
            squares.push_back(cc * board.Rows + rr);
          }
          if (squares.size() == word.size()) return squares;
        }
  return {};
}

TEST_F(RetainedDrawing, SameAsFullRedrawOverThePlayedGameScreen) {
  // A board of the game screen from the start popup through its choreographed entrance, a wrong
  // drag and every word, to the win popup and the exit motion.
  ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
  ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
  auto data = Assets::Load<GameData>("gamedata/GameData.json");
  ASSERT_TRUE(data && data->selectedBoardData);
  const BoardData& board = *data->selectedBoardData;
  auto at = [](int i) { return Automation::ScreenPointOf(*Find("WordsGrid/#" + std::to_string(i))); };
  auto drag = [&](std::vector<int> squares) {
    Input::PushPointer(PointerPhase::Down, at(squares.front()));
    Frames(1);
    for (size_t i = 1; i < squares.size(); ++i) {
      Input::PushPointer(PointerPhase::Move, at(squares[i]));
      Frames(1);
    }
    Input::PushPointer(PointerPhase::Up, at(squares.back()));
    Frames(3);
  };
  std::vector<std::vector<int>> words;
  for (const auto& w : board.SearchWords) {
    words.push_back(SquaresOf(board, w.Word));
    ASSERT_FALSE(words.back().empty()) << w.Word;
  }
  drag({words[0].rbegin(), words[0].rend()});  // backwards: not found
  for (const auto& squares : words) drag(squares);
  for (size_t i = 0; i < words.size(); ++i)
    EXPECT_TRUE(Find("Canvas/WordListHolder/SearchingWordsList/#" + std::to_string(i) + "/WordFound")->activeSelf())
        << i;
  EXPECT_TRUE(Find("Canvas/WinPopup")->activeInHierarchy());
  Frames(150);  // the popup's score and stars, the screen's exit motion, a second of the clock
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(partialFrames, 20);
}
}  // namespace
