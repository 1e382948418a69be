// Letter squares under the pointer: what they raise on the bus and which look they show, driven
// by routed pointer events on a grid built from the CatsAndCode fixture board:
//   row 0: C A T S W      index = column * 5 + row
//   row 1: O O X Y V      words: CATS, CAT, GO, CODE
//   row 2: G E D I J
#include <gtest/gtest.h>

#include "GridSceneFixture.h"

namespace {
using Events = std::vector<std::string>;

class GridSquareScene : public GridScene {
 protected:
  void SetUp() override {
    GridScene::SetUp();
    Build();
  }
  Color Palette(int i) { return Square(0)->colorlist[static_cast<size_t>(i)]; }
  static constexpr int C = 0, O = 1, G = 2, A = 5, O2 = 6, T = 10, S = 15;
};

TEST_F(GridSquareScene, PressAndReleaseShowsSelectedThenNormalAndReportsOnce) {
  Press(A);
  EXPECT_EQ(Look(A), "selected");
  EXPECT_EQ(Look(C), "normal");
  EXPECT_EQ(bus.events, (Events{"check A 5"}));
  Up(World(A));
  EXPECT_EQ(Look(A), "normal");
  EXPECT_EQ(bus.events, (Events{"check A 5", "clear"}));
  EXPECT_EQ(checker->word(), "");
  EXPECT_EQ(checker->assignedPoints(), 0);
}

TEST_F(GridSquareScene, ReleaseGoesToThePressedSquareWhereverThePointerIs) {
  Press(C);
  Enter(A);
  Up({-1.5f, 40});  // far above the grid, crossing no other square on the way
  // The checker answers A's report with SelectSquare before the report reaches later listeners.
  EXPECT_EQ(bus.events, (Events{"check C 0", "select -1.5,3", "check A 5", "clear"}));
  EXPECT_EQ(Look(C), "normal");
  EXPECT_EQ(Look(A), "normal");
}

TEST_F(GridSquareScene, ADragThatBeginsOutsideEverySquareSelectsNothing) {
  Down({-6, 3});
  Move(World(C));
  Move(World(A));
  Move(World(T));
  Up(World(T));
  EXPECT_EQ(bus.events, Events{});
  for (int i : {C, A, T}) EXPECT_EQ(Look(i), "normal") << i;
  // And a later press still works as usual.
  Press(C);
  EXPECT_EQ(bus.events, (Events{"check C 0"}));
}

TEST_F(GridSquareScene, MovingBackOntoAReportedSquareRaisesNothing) {
  Press(C);
  Enter(A);
  Enter(C);  // back onto the first
  Enter(A);  // and forward again
  EXPECT_EQ(bus.Count("check"), 2);
  EXPECT_EQ(bus.events, (Events{"check C 0", "select -1.5,3", "check A 5"}));
  EXPECT_EQ(Look(C), "selected");
  EXPECT_EQ(Look(A), "selected");
}

TEST_F(GridSquareScene, AWordFoundMidDragEndsTheDragForEverySquare) {
  Press(C);
  Enter(A);
  Enter(T);  // CAT
  EXPECT_EQ(bus.Count("correct CAT 0,5,10"), 1);
  Enter(S);  // would make CATS, but the drag is over
  EXPECT_EQ(bus.Count("check S"), 0);
  EXPECT_EQ(Look(S), "normal");
  for (int i : {C, A, T}) EXPECT_EQ(Look(i), "found") << i;
  Up(World(S));
  for (int i : {C, A, T}) EXPECT_EQ(Look(i), "found") << i;
  EXPECT_EQ(Look(S), "normal");
  EXPECT_EQ(bus.events.back(), "clear");
}

TEST_F(GridSquareScene, TheFirstFindOfTheRunTakesTintZeroAndTheNextTheIndexDrawnThen) {
  Drag({C, A, T});
  for (int i : {C, A, T}) EXPECT_EQ(Tint(i), Palette(0)) << i;
  EXPECT_EQ(Tint(S), Color::white()) << "squares outside the word keep their colour";
  const int drawn = WordChecker::color_randomInteger;
  ASSERT_GE(drawn, 0);
  ASSERT_LT(drawn, 3);
  Drag({G, O});
  EXPECT_EQ(Tint(G), Palette(drawn));
  EXPECT_EQ(Tint(O), Palette(drawn));
  EXPECT_EQ(Look(G), "found");
}

TEST_F(GridSquareScene, AFoundSquarePressedAgainKeepsItsTintAndLook) {
  Drag({C, A, T});
  const Color tint = Tint(C);
  Press(C);
  EXPECT_EQ(Look(C), "selected");
  Enter(O);  // C-O: no word
  EXPECT_EQ(Look(O), "selected");
  EXPECT_EQ(Tint(C), tint);
  Up(World(O));
  EXPECT_EQ(Look(C), "found");
  EXPECT_EQ(Tint(C), tint);
  EXPECT_EQ(Look(O), "normal");
  EXPECT_EQ(Tint(O), Color::white());
}

TEST_F(GridSquareScene, AFoundSquareInASecondWordTakesThatWordsTint) {
  Drag({C, A, T});
  WordChecker::color_randomInteger = 2;  // the index the next find uses
  Drag({C, O2, 12, 18});                 // CODE, through the found C
  EXPECT_EQ(bus.Count("correct CODE 0,6,12,18"), 1);
  EXPECT_EQ(Tint(C), Palette(2));
  EXPECT_EQ(Tint(A), Palette(0));
  EXPECT_EQ(Look(C), "found");
}
}  // namespace

namespace {
// A released line that spells no word shakes its squares and puts them back exactly; a tap, a
// find, or a press released before a second square leaves every square where it stood.
TEST_F(GridScene, OnlyAReleasedLineThatSpellsNoWordShakesItsSquares) {
  struct Case {
    std::vector<int> drag;
    std::vector<int> shaken;
  } cases[] = {
      {{0, 1}, {0, 1}},              // C-O: no word
      {{0, 6, 12, 17}, {0, 6, 12}},  // C-O-D then off the line: the accepted three
      {{5}, {}},                     // a tap
      {{0, 5, 10}, {}},              // CAT is found
  };
  for (const Case& c : cases) {
    Build();
    std::vector<Vector3> rest;
    for (int i = 0; i < 25; ++i) rest.push_back(Square(i)->transform().localPosition);
    Drag(c.drag);
    Frames(4);
    for (int i = 0; i < 25; ++i) {
      bool moved = (Square(i)->transform().localPosition - rest[static_cast<size_t>(i)]).Magnitude() > 1e-4f;
      bool shaken = std::find(c.shaken.begin(), c.shaken.end(), i) != c.shaken.end();
      EXPECT_EQ(moved, shaken) << "square " << i << " of " << testing::PrintToString(c.drag);
    }
    Frames(20);
    for (int i = 0; i < 25; ++i)
      EXPECT_EQ(Square(i)->transform().localPosition, rest[static_cast<size_t>(i)]) << "square " << i;
    bus.Detach();
    TearDown();
    SetUp();
  }
}
}  // namespace
