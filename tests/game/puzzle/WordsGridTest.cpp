// The letter grid: squares created column by column from the board, indexed in creation order,
// scaled to fit the screen and laid out centred on x = 0.
#include <gtest/gtest.h>

#include <cmath>

#include "GridSceneFixture.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

namespace {
class WordsGridScene : public GridScene {
 protected:
  Vector3 ScaleOf(int index) { return Square(index)->transform().localScale; }
  // Half the grid's width as the scale test estimates it, for a 100-pixel sprite.
  static float HalfWidth(float scale, int columns, float offset = 0) {
    return (offset + scale * 100) * static_cast<float>(columns) / 2.06f * 0.01f;
  }
};

constexpr float kEps = 1e-4f;

TEST_F(WordsGridScene, FourByThreeBoardIndexesSquaresColumnByColumn) {
  GridSceneOptions o;
  o.board = "boards/Grid4x3.json";
  o.gridPosition = {3, 2, 0};  // the grid's x is ignored, its y is the middle row's
  Build(o);
  ASSERT_EQ(grid->squareList().size(), 12u);
  struct Case {
    int index;
    std::string letter;
    Vector2 position;
  };
  // Columns 1.5 units apart centred on x = 0; rows 1.5 apart centred on the grid's y = 2.
  std::vector<Case> cases = {
      {0, "A", {-2.25f, 3.5f}}, {1, "B", {-2.25f, 2.0f}}, {2, "C", {-2.25f, 0.5f}}, {3, "D", {-0.75f, 3.5f}},
      {5, "F", {-0.75f, 0.5f}}, {6, "G", {0.75f, 3.5f}},  {10, "K", {2.25f, 2.0f}}, {11, "L", {2.25f, 0.5f}},
  };
  for (const Case& c : cases) {
    GridSquare* s = Square(c.index);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetIndex(), c.index);
    EXPECT_EQ(s->normalLetterData.letter, c.letter) << c.index;
    Vector3 p = s->transform().position();
    EXPECT_NEAR(p.x, c.position.x, kEps) << c.index;
    EXPECT_NEAR(p.y, c.position.y, kEps) << c.index;
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(s->gameObject()->parentObject(), grid->gameObject());
    EXPECT_EQ(s->gameObject()->name, "#" + std::to_string(c.index));
  }
  // It fits at the default scale, which it keeps.
  EXPECT_EQ(ScaleOf(0), (Vector3{1.5f, 1.5f, 0.1f}));
  // The three looks come from the three alphabet lists.
  EXPECT_EQ(Look(4), "normal");
  EXPECT_EQ(Square(4)->selectedLetterData.image->picture, "pictures/selected.svg");
  EXPECT_EQ(Square(4)->correctLetterData.image->picture, "pictures/found.svg");
  EXPECT_EQ(Square(4)->correctLetterData.image->glyph, "E");
}

TEST_F(WordsGridScene, SquareOffsetSpacesTheStepsButNotTheFirstSquare) {
  GridSceneOptions o;
  o.board = "boards/Grid4x3.json";
  o.squareOffset = 10;  // pixels
  Build(o);
  // Steps of 1.6 units from a first square still placed as if there were no gap: the middle
  // moves 3 gaps × 0.05 right and 2 × 0.05 down.
  EXPECT_NEAR(World(0).x, -2.25f, kEps);
  EXPECT_NEAR(World(3).x, -0.65f, kEps);
  EXPECT_NEAR(World(11).x, 2.55f, kEps);
  EXPECT_NEAR(World(0).y, 1.5f, kEps);
  EXPECT_NEAR(World(2).y, -1.7f, kEps);
  EXPECT_NEAR((World(0).x + World(11).x) / 2, 0.15f, kEps);
}

TEST_F(WordsGridScene, TooWideBoardShrinksInHundredthsUntilItFits) {
  struct Case {
    std::string board;
    int columns;
    float topPosition;
  };
  std::vector<Case> cases = {
      {"boards/Wide12x1.json", 12, 5.0f},
      {"boards/Wide12x1.json", 12, 2.0f},
      {"boards/Wide16x1.json", 16, 3.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board + " top " + std::to_string(c.topPosition));
    TearDown();
    SetUp();
    GridSceneOptions o;
    o.board = c.board;
    o.topPosition = c.topPosition;
    Build(o);
    Vector3 s = ScaleOf(0);
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.z, 0.1f);
    // Reached from 1.5 in whole steps of 0.01 ...
    float steps = (1.5f - s.x) / 0.01f;
    EXPECT_NEAR(steps, std::round(steps), 0.01f);
    EXPECT_GT(steps, 0.5f);
    // ... and the first of them that fits.
    EXPECT_LE(HalfWidth(s.x, c.columns), c.topPosition);
    EXPECT_GT(HalfWidth(s.x + 0.01f, c.columns), c.topPosition);
    // Every square shares the scale, and the columns are spaced by it.
    EXPECT_EQ(ScaleOf(c.columns - 1), s);
    EXPECT_NEAR(World(1).x - World(0).x, s.x, kEps);
    EXPECT_NEAR(World(0).x + World(c.columns - 1).x, 0.0f, kEps);
  }
}

TEST_F(WordsGridScene, AGridThatNeverFitsGetsTheSmallestScale) {
  for (float top : {0.0f, -1.0f}) {
    SCOPED_TRACE(top);
    TearDown();
    SetUp();
    GridSceneOptions o;
    o.board = "boards/Grid4x3.json";
    o.topPosition = top;
    Build(o);
    EXPECT_EQ(ScaleOf(0), (Vector3{0.01f, 0.01f, 0.1f}));
    EXPECT_EQ(ScaleOf(11), (Vector3{0.01f, 0.01f, 0.1f}));
    EXPECT_NEAR(World(3).x - World(0).x, 0.01f, kEps);
  }
}

TEST_F(WordsGridScene, AWiderScreenAllowsALargerScale) {
  // 16 columns: the screen, not topPosition, limits the width.
  struct Case {
    Vector2 screen;
    float expectedHalfScreen;
  };
  // A screen narrower than 9 : 16 shows the reference's full width (and more height).
  std::vector<Case> cases = {{{1080, 1920}, 9.18f}, {{1440, 1920}, 12.24f}, {{1080, 2400}, 9.18f}};
  std::vector<float> scales;
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    GridSceneOptions o;
    o.board = "boards/Wide16x1.json";
    o.topPosition = 100;
    o.screen = c.screen;
    Build(o);
    EXPECT_NEAR(grid->GetHalfScreenWidth(), c.expectedHalfScreen, 1e-3f);
    float s = ScaleOf(0).x;
    EXPECT_LE(HalfWidth(s, 16), c.expectedHalfScreen);
    if (s < 1.5f) {
      EXPECT_GT(HalfWidth(s + 0.01f, 16), c.expectedHalfScreen);
    }
    scales.push_back(s);
  }
  EXPECT_LT(scales[0], scales[1]);
  EXPECT_EQ(scales[1], 1.5f) << "fits at full size on the wider screen";
  EXPECT_EQ(scales[2], scales[0]) << "a taller, narrower screen keeps the reference's width";
}

TEST_F(WordsGridScene, ALetterWithoutSpriteOrEntryIsReportedAndShiftsTheGrid) {
  const std::string message =
      "All fields in the array shoukd have some letters. Press Fill up with randon button in the Board Data "
      "to add random letters. Letter: ";
  struct Case {
    std::string board;
    std::vector<std::string> reported;
    std::string letters;  // of the squares made, in index order
  };
  std::vector<Case> cases = {
      // Q has an entry without a normal sprite.
      {"boards/Grid4x3MissingQ.json", {"Q"}, "ABCEFGHIJKL"},
      // Z has no entry at all.
      {"boards/Grid4x3MissingQAndZ.json", {"Q", "Z"}, "ABCEGHIJKL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    TearDown();
    SetUp();
    GridSceneOptions o;
    o.board = c.board;
    Build(o);
    std::vector<std::string> errors;
    for (auto& line : log.lines())
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    std::vector<std::string> expected;
    for (auto& l : c.reported) expected.push_back(message + l);
    EXPECT_EQ(errors, expected);
    std::string letters;
    for (size_t i = 0; i < grid->squareList().size(); ++i) {
      letters += Square(static_cast<int>(i))->normalLetterData.letter;
      EXPECT_EQ(Square(static_cast<int>(i))->GetIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(letters, c.letters);
    // The square after the gap takes the gap's place: E (made 4th) sits at the top of column 2.
    EXPECT_NEAR(World(3).x, -0.75f, kEps);
    EXPECT_NEAR(World(3).y, 1.5f, kEps);
    EXPECT_EQ(Square(3)->normalLetterData.letter, "E");
  }
}

TEST_F(WordsGridScene, RealContentBuildsTheBoardFromTheSquareTemplate) {
  GridSceneOptions o;
  o.realContent = true;
  o.board = "boards/Bird/Bird_0.json";
  o.category = "Bird";
  o.topPosition = 4.8f;
  Build(o);
  ASSERT_EQ(grid->squareList().size(), 36u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  GridSquare* s = Square(28);  // column 4, row 4: the W of OWL
  ASSERT_TRUE(s);
  EXPECT_EQ(s->normalLetterData.letter, "W");
  EXPECT_FALSE(s->colorlist.empty());
  EXPECT_EQ(GridSquare::color_length, static_cast<int>(s->colorlist.size()));
  // The whole grid lies on the screen (10.8 units wide at 9.6 and 9:16).
  Vector2 min, max;
  Square(0)->GetComponent<SpriteRenderer>()->WorldRect(min, max);
  EXPECT_GT(min.x, -5.4f);
  Square(35)->GetComponent<SpriteRenderer>()->WorldRect(min, max);
  EXPECT_LT(max.x, 5.4f);
}
}  // namespace
