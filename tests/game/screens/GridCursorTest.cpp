// The letter grid by keyboard: the cursor walks the squares in screen directions, and Space or
// Enter on a first and a last letter puts on the bus exactly what a pointer drag along the same
// line puts there (so the word checker sees the same selection).
#include "game/screens/GridCursor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/puzzle/GridSceneFixture.h"
#include "game/puzzle/GridSquare.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/Keyboard.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/Modal.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
// The fixture's board, squares numbered column by column from the top left:
//   C A T S W
//   O O X Y V
//   G E D I J
//   K L U E N
//   P M R H F
class GridCursorTest : public GridScene {
 protected:
  void TearDown() override {
    Keyboard::Reset();
    GridScene::TearDown();
  }
  void Key(const char* key) {
    Keyboard::Push(key, true);
    Frames(1);
    Keyboard::Push(key, false);
    Frames(1);
  }
  GridCursor* AddCursor() {
    GridCursor* c = grid->gameObject()->AddComponent<GridCursor>();
    Frames(1);
    return c;
  }
  // Arrows until the cursor is on the square (showing it first).
  void MoveTo(GridCursor* cursor, int index) {
    if (!cursor->shown()) Key("Right");
    GameObject* target = grid->squareList()[static_cast<size_t>(index)];
    for (int i = 0; i < 20 && cursor->current() != target; ++i) {
      Vector2 d = target->transform().position().xy() - cursor->current()->transform().position().xy();
      Key(std::abs(d.x) > 0.01f ? (d.x > 0 ? "Right" : "Left") : (d.y > 0 ? "Up" : "Down"));
    }
    ASSERT_EQ(cursor->current(), target) << "the arrows never reached square " << index;
  }
  int Index(GameObject* square) const {
    auto& list = grid->squareList();
    return static_cast<int>(std::find(list.begin(), list.end(), square) - list.begin());
  }
};

TEST_F(GridCursorTest, ArrowsWalkTheSquaresInScreenDirections) {
  Build();
  GridCursor* cursor = AddCursor();
  EXPECT_FALSE(cursor->shown());
  Key("Down");  // the first key only shows the cursor, on the top-left square
  EXPECT_TRUE(cursor->shown());
  EXPECT_EQ(Index(cursor->current()), 0);
  struct Step {
    const char* key;
    int square;
  };
  for (Step s : {Step{"Right", 5}, Step{"Right", 10}, Step{"Down", 11}, Step{"Left", 6}, Step{"Up", 5},
                 Step{"Up", 5} /* the top edge holds */, Step{"Left", 0}, Step{"Left", 0}}) {
    Key(s.key);
    EXPECT_EQ(Index(cursor->current()), s.square) << "after " << s.key;
  }
  GameObject* picture = cursor->picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->activeInHierarchy());
  EXPECT_NEAR((picture->transform().position().xy() - World(0)).Magnitude(), 0, 1e-4);
}

TEST_F(GridCursorTest, SpaceOnTheFirstAndLastLetterIsTheDragAlongThatLine) {
  struct Case {
    const char* what;
    std::vector<int> line;  // the squares a drag crosses, first to last
    bool found;
  };
  for (const Case& c : std::vector<Case>{
           {"CAT along the top row", {0, 5, 10}, true},
           {"GO upwards", {2, 1}, true},
           {"CODE down the diagonal", {0, 6, 12, 18}, true},
           {"EDOC, the diagonal backwards", {18, 12, 6, 0}, false},
           {"CATS, the longer word over CAT", {0, 5, 10, 15}, true},
           {"a single letter", {7}, false},
       }) {
    SCOPED_TRACE(c.what);
    // Each run subscribes its recorder after the scene's checker, so both record in one order.
    bus.Detach();
    Assets::Clear();
    Build();
    bus.events.clear();
    Drag(c.line);
    std::vector<std::string> byPointer = bus.events;

    bus.Detach();
    Assets::Clear();
    Build();
    GridCursor* cursor = AddCursor();
    bus.events.clear();
    MoveTo(cursor, c.line.front());
    Key("Space");
    EXPECT_EQ(Index(cursor->anchor()), c.line.front());
    MoveTo(cursor, c.line.back());
    Key("Return");
    EXPECT_EQ(cursor->anchor(), nullptr);
    Frames(static_cast<int>(c.line.size()) + 2);  // one square a frame, then the release
    EXPECT_EQ(bus.events, byPointer);
    EXPECT_EQ(bus.Count("correct") > 0, c.found);
  }
}

// While a selection is under way the squares between the first letter and the cursor show as a
// drag held there would show them: the same squares, in their selected look, drawn over them and
// leaving the squares themselves alone; a cursor off the eight directions previews none.
TEST_F(GridCursorTest, TheLineToTheCursorIsPreviewedAsADragHeldThereShowsIt) {
  struct Step {
    int cursorAt;
    std::vector<int> line;  // the squares a drag from square 1 to the cursor enters; empty: crooked
  };
  // From the O of the second row, on lines that spell no word (a word would show found instead).
  const std::vector<Step> steps = {{11, {6, 11}}, {13, {7, 13}}, {12, {}}, {3, {2, 3}}, {21, {6, 11, 16, 21}}};
  // What a held drag shows selected (the first letter aside), square by square.
  std::vector<std::vector<int>> byDrag;
  for (const Step& step : steps) {
    bus.Detach();
    Assets::Clear();
    Build();
    Press(1);
    for (int square : step.line) Enter(square);
    std::vector<int> selected;
    for (int square = 0; square < 25; ++square)
      if (square != 1 && Look(square) == "selected") selected.push_back(square);
    byDrag.push_back(selected);
    Up(World(1));
  }
  bus.Detach();
  Assets::Clear();
  Build();
  GridCursor* cursor = AddCursor();
  MoveTo(cursor, 1);
  Key("Space");
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].cursorAt);
    MoveTo(cursor, steps[i].cursorAt);
    std::vector<int> previewed;
    for (auto& h : cursor->previewed()) previewed.push_back(Index(h.Get()));
    std::vector<int> sorted = previewed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(previewed, steps[i].line);
    EXPECT_EQ(sorted, byDrag[i]) << "the squares a drag held there shows selected";
    for (int square : previewed) {
      EXPECT_EQ(Look(square), "normal") << "the square itself is untouched";
      bool drawn = false;
      auto* look = grid->squareList()[static_cast<size_t>(square)]->GetComponent<GridSquare>();
      for (auto& root : SceneManager::activeScene().roots())
        if (root->name == "GridCursorPreview" && root->activeSelf() &&
            (root->transform().position().xy() - World(square)).Magnitude() < 1e-4f &&
            root->GetComponent<SpriteRenderer>()->sprite == look->selectedLetterData.image)
          drawn = true;
      EXPECT_TRUE(drawn) << "no picture of the selected look over square " << square;
    }
  }
  Key("Space");
  Frames(6);
  EXPECT_TRUE(cursor->previewed().empty()) << "the selection is made: nothing left to preview";
  for (auto& root : SceneManager::activeScene().roots())
    if (root->name == "GridCursorPreview") {
      EXPECT_FALSE(root->activeSelf());
    }
}

TEST_F(GridCursorTest, AFirstAndLastLetterOffTheEightDirectionsFindNothing) {
  Build();
  GridCursor* cursor = AddCursor();
  MoveTo(cursor, 0);
  Key("Space");
  MoveTo(cursor, 11);  // two right, one down: no straight line
  Key("Space");
  Frames(4);
  EXPECT_EQ(bus.Count("correct"), 0);
  for (int square : {0, 11}) EXPECT_EQ(Look(square), "normal") << square;
}

TEST_F(GridCursorTest, KeysDoNothingWhileAPanelIsOpenEvenOneBesideTheGrid) {
  Build();
  GridCursor* cursor = AddCursor();
  MoveTo(cursor, 0);
  GameObject* panel = GameObject::Create("Panel");
  panel->AddComponent<Canvas>();
  panel->transform().localPosition = {0, 900, 0};
  panel->AddComponent<Image>()->size = {300, 100};
  panel->AddComponent<Modal>();
  Frames(1);
  Key("Space");
  EXPECT_EQ(cursor->anchor(), nullptr) << "the open panel holds the keys";
  GameObject::Destroy(panel);
  Frames(1);
  Key("Space");
  EXPECT_EQ(Index(cursor->anchor()), 0);
}

TEST_F(GridCursorTest, KeysDoNothingWhileTheGridIsCoveredOrAButtonHasTheFocus) {
  Build();
  GridCursor* cursor = AddCursor();
  MoveTo(cursor, 0);
  // A popup over the whole screen, with one button: a press would not reach the squares.
  GameObject* canvas = GameObject::Create("Popup");
  canvas->AddComponent<Canvas>()->sortingOrder = 5;
  auto* cover = canvas->AddComponent<Image>();
  cover->size = {1080, 1920};
  int presses = 0;
  GameObject* ok = GameObject::Create("OK", &canvas->transform());
  ok->AddComponent<Image>()->size = {300, 150};
  ok->AddComponent<Button>();
  canvas->AddComponent<Button>()->interactable = false;  // the cover catches the pointer
  ok->GetComponent<Button>()->onClick.AddListener([&] { ++presses; });
  Frames(1);
  Key("Space");
  EXPECT_EQ(cursor->anchor(), nullptr) << "a covered grid takes no selection";
  Key("Right");
  EXPECT_EQ(Index(cursor->current()), 0) << "nor moves its cursor";
  ASSERT_NE(cursor->picture(), nullptr);
  EXPECT_FALSE(cursor->picture()->activeInHierarchy()) << "and hides it";

  // With the popup gone, Tab focuses a button and Enter goes to it, not to the grid; an arrow
  // hands the keys back to the grid.
  GameObject::Destroy(canvas);
  GameObject* pause = GameObject::Create("Pause");
  pause->AddComponent<Canvas>();
  GameObject* button = GameObject::Create("Button", &pause->transform());
  button->transform().localPosition = {0, 800, 0};
  button->AddComponent<Image>()->size = {150, 150};
  button->AddComponent<Button>()->onClick.AddListener([&] { ++presses; });
  Frames(1);
  Key("Tab");
  EXPECT_EQ(KeyboardFocus::Focused(), button);
  Key("Return");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(cursor->anchor(), nullptr);
  Key("Right");
  EXPECT_EQ(KeyboardFocus::Focused(), nullptr);
  Key("Space");
  EXPECT_EQ(Index(cursor->anchor()), 5);
  EXPECT_EQ(presses, 1);
}
}  // namespace
