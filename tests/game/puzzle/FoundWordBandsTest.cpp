// Found-word bands: where a band lies for each of the eight directions, which capsule picture it
// takes, the least-used tint rule, and on the CatsAndCode fixture board (CAT along the top row,
// GO upwards, CODE diagonally down through CAT's C) the bands laid by real drags; the bus carries
// the same events with bands as without.
#include <gtest/gtest.h>

#include <cmath>

#include "GridSceneFixture.h"
#include "game/puzzle/FoundWordBands.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace {
TEST(BandAlong, LiesFromFirstCentreToLastInEveryDirection) {
  const float r2 = std::sqrt(2.0f);
  struct Case {
    Vector2 last;
    float angle;
    float length;  // centre to centre
  } cases[] = {
      {{2, 0}, 0, 2},    {{2, 2}, 45, 2 * r2},     {{0, 2}, 90, 2},   {{-2, 2}, 135, 2 * r2},
      {{-2, 0}, 180, 2}, {{-2, -2}, -135, 2 * r2}, {{0, -2}, -90, 2}, {{2, -2}, -45, 2 * r2},
  };
  const Vector2 first{1, -1};
  for (const Case& c : cases) {
    BandPose pose = BandAlong(first, first + c.last, 0.8f);
    EXPECT_NEAR(pose.position.x, first.x + c.last.x / 2, 1e-5f) << c.angle;
    EXPECT_NEAR(pose.position.y, first.y + c.last.y / 2, 1e-5f) << c.angle;
    EXPECT_NEAR(pose.angle, c.angle, 1e-3f);
    // Half the width past each end centre: the round ends sit on the end squares.
    EXPECT_NEAR(pose.size.x, c.length + 0.8f, 1e-5f) << c.angle;
    EXPECT_NEAR(pose.size.y, 0.8f, 1e-6f) << c.angle;
  }
}

TEST(BandAlong, PicksThePictureOfTheNearestShape) {
  auto picture = [](float w) {
    auto s = std::make_shared<Sprite>();
    s->pixelSize = {w, 100};
    return s;
  };
  std::vector<std::shared_ptr<Sprite>> pictures{picture(225), picture(350), picture(478)};
  EXPECT_EQ(NearestBandPicture(pictures, 2.0f), pictures[0]);
  EXPECT_EQ(NearestBandPicture(pictures, 3.4f), pictures[1]);
  EXPECT_EQ(NearestBandPicture(pictures, 9.0f), pictures[2]);
  EXPECT_EQ(NearestBandPicture({}, 3.0f), nullptr);
}

TEST(WordCheckerTint, TheLeastUsedTintComesNextAndTheFirstOfEqualOnes) {
  struct Case {
    std::vector<int> uses;
    int next;
  } cases[] = {{{}, 0},        {{0, 0, 0}, 0},    {{1, 0, 0}, 1}, {{1, 1, 0}, 2},
               {{1, 1, 1}, 0}, {{2, 1, 2, 1}, 1}, {{3, 2, 2}, 1}};
  for (const Case& c : cases) EXPECT_EQ(WordChecker::LeastUsedTint(c.uses), c.next) << testing::PrintToString(c.uses);
}

class BandsScene : public GridScene {
 protected:
  static constexpr int C = 0, O = 1, G = 2, A = 5, O2 = 6, T = 10, D = 12, E = 18;
  FoundWordBands* Bands() const { return grid->GetComponent<FoundWordBands>(); }
  Color Palette(int i) const { return Square(0)->colorlist[static_cast<size_t>(i)]; }
  // The drags of a short game: a miss, CAT, a press alone, GO, CODE through the found C.
  void Play() {
    Drag({C, O});
    Drag({C, A, T});
    Drag({A});
    Drag({G, O});
    Drag({C, O2, D, E});
  }
};

TEST_F(BandsScene, EachFindLaysABandOfItsTintAlongItsLine) {
  Build({.bands = true});
  Play();
  FoundWordBands* bands = Bands();
  ASSERT_TRUE(bands);
  ASSERT_EQ(bands->bandWords(), (std::vector<std::string>{"CAT", "GO", "CODE"}));
  struct Expect {
    int first, last;
    float angle;
    int tint;
  } expects[] = {{C, T, 0, 0}, {G, O, 90, 1}, {C, E, -45, 2}};
  for (size_t i = 0; i < 3; ++i) {
    const Expect& e = expects[i];
    GameObject* band = bands->bands()[i];
    const Transform& t = band->transform();
    Vector3 a = Square(e.first)->transform().localPosition, b = Square(e.last)->transform().localPosition;
    EXPECT_NEAR(t.localPosition.x, (a.x + b.x) / 2, 1e-4f) << i;
    EXPECT_NEAR(t.localPosition.y, (a.y + b.y) / 2, 1e-4f) << i;
    EXPECT_NEAR(t.localEulerAngles.z, e.angle, 1e-3f) << i;
    auto* r = band->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite);
    // Drawn size: the picture times the band's scale reaches half a band width past each end.
    float side = Square(0)->GetComponent<SpriteRenderer>()->sprite->worldSize().x * Square(0)->transform().localScale.x;
    float length = (b - a).Magnitude() + 0.8f * side;
    EXPECT_NEAR(r->sprite->worldSize().x * t.localScale.x, length, 1e-4f) << i;
    EXPECT_NEAR(r->sprite->worldSize().y * t.localScale.y, 0.8f * side, 1e-4f) << i;
    Color want = Palette(e.tint);
    want.a = bands->bandAlpha;
    EXPECT_EQ(r->color, want) << i;
    // The band's tint is the one its squares took.
    Color square = Square(e.last)->GetComponent<SpriteRenderer>()->color;
    EXPECT_EQ((Color{square.r, square.g, square.b, want.a}), want) << i;
    EXPECT_EQ(r->sortingOrder, 11);
  }
  // Length to width: GO 1.8 / 0.8 takes the short capsule (2), CAT 2.8 / 0.8 the long one (4).
  EXPECT_EQ(bands->bands()[1]->GetComponent<SpriteRenderer>()->sprite->picture, "pictures/band_short.svg");
  EXPECT_EQ(bands->bands()[0]->GetComponent<SpriteRenderer>()->sprite->picture, "pictures/band_long.svg");
}

TEST_F(BandsScene, TheBusCarriesTheSameEventsWithAndWithoutBands) {
  Build();
  Play();
  const std::vector<std::string> without = bus.events;
  bus.Detach();
  TearDown();
  SetUp();
  Build({.bands = true});
  Play();
  EXPECT_EQ(bus.events, without);
  EXPECT_EQ(bus.Count("correct"), 3);
}

TEST_F(BandsScene, APulseGrowsTheBandAndSettlesItBackAtItsSize) {
  Build({.bands = true});
  Drag({C, A, T});
  FoundWordBands* bands = Bands();
  GameObject* band = bands->bands()[0];
  const Vector3 rest = band->transform().localScale;
  bands->PulseAfterWordInfo("CAT");
  bands->PulseAfterWordInfo("DOG");  // no band: ignored, CAT still waits
  Frames(10);
  EXPECT_EQ(band->transform().localScale, rest) << "nothing before the window closes";
  bands->WordInfoClosed();
  Frames(9);
  EXPECT_GT(band->transform().localScale.x, rest.x * 1.1f);
  Frames(60);
  EXPECT_FALSE(Tween::IsTweening(band));
  EXPECT_EQ(band->transform().localScale, rest);
}
}  // namespace
