// Pixels the renderer draws into the offscreen target: tints, fill, placement at two screen
// sizes, alpha, draw order, letter colours and labels. Pictures are flat squares written into a
// content folder of the test's own, so every expected pixel is known exactly.
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/frame/Runtime.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
// Channels are widened to int so that the difference of two of them can go negative before
// std::abs takes it.
struct Rgba {
  int r, g, b, a;
};

class RendererTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    content = MakeTempDir("render-content");
    // The folder has to exist first, because std::ofstream creates a file but not the directories
    // above it.
    std::filesystem::create_directories(content + "/pictures");
    // 100 × 100 pixels: one world unit.
    std::ofstream(content + "/pictures/white.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#FFFFFF"/></svg>)";
    Storage::SetContentDirectory(content);
    Camera::SetScreenSize({1080, 1920});
  }
  void TearDown() override {
    // The renderer was built on *target, so it is released before the target is.
    renderer.reset();
    target.reset();
    Font::Shutdown();
    // The content directory is process-wide, so it is pointed back at the real one before the
    // temporary folder is removed at the end.
    Storage::SetContentDirectory(WORDHUNT_CONTENT_DIR);
    Camera::SetScreenSize({1080, 1920});
    EngineTest::TearDown();
    std::filesystem::remove_all(content);
  }

  // A scene of a camera (background #000000) and the given roots, drawn once at w × h.
  void Draw(const std::string& roots, int w = 1080, int h = 1920) {
    EnterScene("RenderPixels", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "fields": {"backgroundColor": "#000000"}}]}, )" +
                                   roots + "]}");
    target = std::make_unique<OffscreenBackend>(w, h);
    renderer = std::make_unique<Renderer>(*target);
    renderer->Draw();
  }

  // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to the
  // next, padding included. A pixel 0xFFE69F00 comes back as r 230, g 159, b 0, a 255. The
  // coordinates are not checked, so x and y must lie on the target.
  Rgba At(int x, int y) const {
    SDL_Surface* s = target->surface();
    Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
  }
  // Counts over the whole width of the target, wherever the matches lie, so a caller that cares
  // about position has to probe single pixels as well. Each channel may be off by 3; alpha is not
  // compared.
  int CountInRow(int y, int r, int g, int b) const {
    int n = 0;
    for (int x = 0; x < target->surface()->w; ++x) {
      Rgba c = At(x, y);
      n += std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
    }
    return n;
  }

  std::string content;
  std::unique_ptr<OffscreenBackend> target;
  std::unique_ptr<Renderer> renderer;
};

// Uses the same tolerance of 3 as CountInRow and leaves alpha out; the text names the probed spot
// when a check fails.
void ExpectColour(Rgba c, int r, int g, int b, const std::string& where) {
  EXPECT_NEAR(c.r, r, 3) << where;
  EXPECT_NEAR(c.g, g, 3) << where;
  EXPECT_NEAR(c.b, b, 3) << where;
}

// The fields follow a comma, so they must not be empty. They also come after the default picture,
// which lets a test name another one: of two "sprite" keys the later is expected to win.
std::string SpriteObject(const std::string& name, const std::string& fields, const std::string& pos = "[0, 0, 0]") {
  return R"({"name": ")" + name + R"(", "position": )" + pos +
         R"(, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "pictures/white.svg", )" + fields + "}}]}";
}
// The children are a comma-separated list of objects such as ImageAt returns. The order becomes
// the canvas's sortingOrder, which decides between overlapping canvases.
std::string CanvasWith(const std::string& children, int order = 0, const std::string& name = "Canvas") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "fields": {"sortingOrder": )" +
         std::to_string(order) + R"(}}], "children": [)" + children + "]}";
}
// The position is in canvas units from the centre with y pointing up, so on a 1080 × 1920 target
// [0, 300, 0] is centred at pixel (540, 660). As with SpriteObject, the fields must not be empty.
std::string ImageAt(const std::string& name, const std::string& fields, const std::string& pos = "[0, 0, 0]") {
  return R"({"name": ")" + name + R"(", "position": )" + pos +
         R"(, "components": [{"type": "Image", "fields": {"sprite": "pictures/white.svg", )" + fields + "}}]}";
}
}  // namespace

TEST_F(RendererTest, SpritePixelsCarryTheTint) {
  Draw(SpriteObject("Tile", R"("color": "#E69F00")"));
  // 1 world unit = 100 px at orthographic size 9.6 and 1920 px height: the tile spans 490..590.
  ExpectColour(At(540, 960), 0xE6, 0x9F, 0x00, "centre");
  // The tile spans 910..1010 vertically, so this probe is 5 pixels inside its top left corner, and
  // the next one, at y 1020, is 10 pixels below its bottom edge.
  ExpectColour(At(495, 915), 0xE6, 0x9F, 0x00, "inside corner");
  ExpectColour(At(540, 1020), 0, 0, 0, "below the tile");
  EXPECT_NEAR(CountInRow(960, 0xE6, 0x9F, 0x00), 100, 2);  // edges are antialiased
}

TEST_F(RendererTest, ALetterDrawnAtItsOwnOrderLiesOverWhatCoversItsTile) {
  // A tile with its letter, and an opaque sprite over the tile: the letter shows through only
  // when it is drawn at an order above the cover's.
  struct Case {
    const char* letterOrder;
    bool letterShows;
  } cases[] = {{"", false}, {R"(, "letterSortingOrder": 12)", true}, {R"(, "letterSortingOrder": 9)", false}};
  for (const Case& c : cases) {
    Draw(SpriteObject("Tile",
                      std::string(R"("sprite": {"picture": "pictures/white.svg", "glyph": "I"}, "sortingOrder": 10)") +
                          c.letterOrder) +
         ", " + SpriteObject("Cover", R"("color": "#E69F00", "sortingOrder": 11)"));
    int letter = 0;
    for (int y = 920; y < 1000; ++y)
      for (int x = 500; x < 580; ++x) {
        Rgba p = At(x, y);
        letter += p.r < 80 && p.g < 80 && p.b < 80;
      }
    EXPECT_EQ(letter > 100, c.letterShows) << c.letterOrder << ": " << letter << " dark pixels";
    ExpectColour(At(497, 925), 0xE6, 0x9F, 0x00, "the cover over the tile's corner");
  }
}

TEST_F(RendererTest, AMissingOrDamagedPictureDrawsAPlaceholderAndIsReportedOnce) {
  // One bad picture used to stop the whole scene from building, so the game could not be played.
  std::ofstream(content + "/pictures/broken.svg") << "<svg nothing to size";
  Draw(SpriteObject("Gone", R"("sprite": "pictures/missing.svg")", "[-2, 0, 0]") + ", " +
       SpriteObject("Again", R"("sprite": "pictures/missing.svg")", "[0, 2, 0]") + ", " +
       SpriteObject("Broken", R"("sprite": "pictures/broken.svg")", "[2, 0, 0]") + ", " +
       SpriteObject("Fine", R"("color": "#E69F00")"));
  ExpectColour(At(340, 960), 255, 0, 255, "the missing picture's placeholder");
  ExpectColour(At(540, 760), 255, 0, 255, "the same missing picture again");
  ExpectColour(At(740, 960), 255, 0, 255, "the damaged picture's placeholder");
  ExpectColour(At(540, 960), 0xE6, 0x9F, 0x00, "a good picture beside them");
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one line per bad file";
  EXPECT_TRUE(log.Contains(
      "picture \"pictures/missing.svg\" cannot be read (No such file or directory); a placeholder is drawn"));
  EXPECT_TRUE(log.Contains("picture \"pictures/broken.svg\" has no readable size; a placeholder is drawn"));
}

TEST_F(RendererTest, FillAmountShowsOnlyTheLeftPart) {
  struct Case {
    float fill;
    int whiteFrom, whiteTo;  // expected white span in row 960 (image 400 wide centred at 540)
  };
  // The cut is measured from the left edge at 340: a fill of 0.25 shows 400 × 0.25 = 100 pixels
  // and ends at 440.
  for (Case c : {Case{1, 340, 740}, Case{0.5f, 340, 540}, Case{0.25f, 340, 440}, Case{0, 0, 0}}) {
    Draw(CanvasWith(ImageAt("Bar", R"("size": [400, 100], "fillAmount": )" + std::to_string(c.fill))));
    int white = CountInRow(960, 255, 255, 255);
    EXPECT_NEAR(white, c.whiteTo - c.whiteFrom, 2) << "fill " << c.fill;
    // With a fill of 0 there is no edge to probe, and the count of white pixels already covers
    // that case.
    if (c.fill > 0) {
      ExpectColour(At(c.whiteFrom + 3, 960), 255, 255, 255, "left edge at fill " + std::to_string(c.fill));
      // At fill 1 this probes just outside the image itself; at the smaller fills it lands in the
      // part that was cut away.
      ExpectColour(At(c.whiteTo + 3, 960), 0, 0, 0, "right of the cut at fill " + std::to_string(c.fill));
    }
    // The next pass enters a scene again, so this one is ended first.
    Runtime::Shutdown();
  }
}

TEST_F(RendererTest, CanvasPositionLandsOnTheSamePlaceAtEverySize) {
  struct Case {
    int w, h;
    int x, y;  // expected centre pixel of a 40 × 40 image at canvas (300, -500)
  };
  // At full size the centre is 540 + 300 = 840 across and 960 + 500 = 1460 down. At half size
  // every distance halves: 270 + 150 = 420 and 480 + 250 = 730.
  for (Case c : {Case{1080, 1920, 840, 1460}, Case{540, 960, 420, 730}}) {
    Draw(CanvasWith(ImageAt("Dot", R"("size": [40, 40], "color": "#FF0000")", "[300, -500, 0]")), c.w, c.h);
    std::string where = std::to_string(c.w) + "x" + std::to_string(c.h);
    ExpectColour(At(c.x, c.y), 255, 0, 0, where + " centre");
    // Half the image's side in target pixels: 20 at a height of 1920 and 10 at 960. The probes sit
    // 3 pixels beyond that, clear of the antialiased edge.
    int half = 20 * c.h / 1920;
    ExpectColour(At(c.x - half - 3, c.y), 0, 0, 0, where + " left of it");
    ExpectColour(At(c.x, c.y + half + 3), 0, 0, 0, where + " below it");
    Runtime::Shutdown();
  }
}

TEST_F(RendererTest, AlphaScalesCoverageAndZeroDrawsNothing) {
  Draw(SpriteObject("Clear", R"("color": "#FFFFFF00")", "[-2, 0, 0]") + ", " +
       SpriteObject("Half", R"("color": "#FFFFFF80")", "[2, 0, 0]"));
  ExpectColour(At(340, 960), 0, 0, 0, "alpha 0");
  ExpectColour(At(740, 960), 128, 128, 128, "alpha 0.5 over black");
}

TEST_F(RendererTest, DrawOrderFollowsLayersOrdersAndHierarchy) {
  // World: Blue (order 1) over Red (order 0) although listed first; Green and Yellow tie at 0,
  // so the later one is on top. The canvas image sits over the world; the one with a negative
  // order under it; of two canvases the higher sortingOrder is on top.
  Draw(SpriteObject("Blue", R"("color": "#0000FF", "sortingOrder": 1)", "[-3, 0, 0]") + ", " +
       SpriteObject("Red", R"("color": "#FF0000")", "[-3, 0, 0]") + ", " +
       SpriteObject("Green", R"("color": "#00FF00")", "[0, 0, 0]") + ", " +
       SpriteObject("Yellow", R"("color": "#FFFF00")", "[0, 0, 0]") + ", " +
       SpriteObject("Under", R"("color": "#FF00FF")", "[3, 0, 0]") + ", " +
       CanvasWith(ImageAt("Back", R"("size": [100, 100], "color": "#00FFFF", "sortingOrder": -1)", "[300, 0, 0]") +
                      ", " + ImageAt("Front", R"("size": [100, 100], "color": "#808080")", "[0, 300, 0]"),
                  5, "High") +
       ", " + CanvasWith(ImageAt("Low", R"("size": [100, 100], "color": "#FFFFFF")", "[0, 300, 0]"), 0, "Low"));
  ExpectColour(At(240, 960), 0, 0, 255, "sortingOrder beats hierarchy");
  ExpectColour(At(540, 960), 255, 255, 0, "ties keep hierarchy order");
  ExpectColour(At(840, 960), 255, 0, 255, "negative canvas order is behind the world");
  ExpectColour(At(540, 660), 128, 128, 128, "higher canvas order on top");
}

TEST_F(RendererTest, ButtonTintMultipliesItsImage) {
  Draw(CanvasWith(
      R"({"name": "B", "components": [{"type": "Image", "fields": {"sprite": "pictures/white.svg", "size": [100, 100], "color": "#FF8000"}},
        {"type": "Button", "fields": {"interactable": false, "disabledColor": "#808080FF"}}]})"));
  ExpectColour(At(540, 960), 128, 64, 0, "disabled tint times colour");
}

TEST_F(RendererTest, RotationTurnsAboutThePivot) {
  // A 400 × 40 bar turned 90 degrees stands upright: pixels above and below the centre, none beside.
  Draw(R"({"name": "Bar", "rotation": [0, 0, 90], "scale": [4, 0.4, 1],
          "components": [{"type": "SpriteRenderer", "fields": {"sprite": "pictures/white.svg"}}]})");
  // The upright bar reaches 200 pixels above and below the centre but only 20 to either side, so a
  // probe 150 away tells the two directions apart.
  ExpectColour(At(540, 960 - 150), 255, 255, 255, "above");
  ExpectColour(At(540, 960 + 150), 255, 255, 255, "below");
  ExpectColour(At(540 + 150, 960), 0, 0, 0, "beside");
}

TEST_F(RendererTest, LabelsAlignInsideTheirBox) {
  struct Case {
    std::string alignment;
    int inkFrom, inkTo;  // the ink must lie in this part of the 800-wide box (140..940)
  };
  for (const Case& c : {Case{"Left", 140, 540}, Case{"Right", 540, 940}, Case{"Center", 340, 740}}) {
    Draw(CanvasWith(R"({"name": "T", "components": [{"type": "Text", "fields": {"text": "WORD", "fontSize": 60,
          "size": [800, 100], "color": "#FFFFFF", "alignment": ")" +
                    c.alignment + R"("}}]})"));
    int inside = 0, outside = 0;
    for (int y = 900; y < 1020; ++y)
      for (int x = 0; x < 1080; ++x)
        if (At(x, y).r > 128) (x >= c.inkFrom && x < c.inkTo ? inside : outside)++;
    EXPECT_GT(inside, 300) << c.alignment;
    EXPECT_EQ(outside, 0) << c.alignment;
    Runtime::Shutdown();
  }
}

TEST(GlyphColour, KeepsReadableContrastOnEveryTint) {
  struct Case {
    const char* tile;
    bool white;
  };
  // The letter colour chosen for a white tile, kept to check at the end that it is nearly black.
  Color dark = GlyphColour(Color::white());
  for (Case c : {Case{"#FFFBF2", false}, Case{"#F0E442", false}, Case{"#56B4E9", false}, Case{"#E69F00", false},
                 Case{"#0072B2", true}, Case{"#1B1F2A", true}, Case{"#000000", true}, Case{"#009E73", false},
                 Case{"#D55E00", false}, Case{"#CC79A7", false}}) {
    Color tile;
    ASSERT_TRUE(Color::FromHex(c.tile, &tile));
    Color letter = GlyphColour(tile);
    // White letters are expected only on the three darkest tints. The contrast check below applies
    // to both outcomes, so a change to the choice must keep every tint in the list readable.
    EXPECT_EQ(letter == Color::white(), c.white) << c.tile;
    EXPECT_GE(Color::Contrast(letter, tile), 4.5f) << c.tile;
  }
  EXPECT_LT(dark.Luminance(), 0.05f);
}
