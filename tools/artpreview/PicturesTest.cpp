// Checks that every picture under content/pictures survives SDL_image's nanosvg rasteriser the way
// the game loads it: it parses, comes out at its viewBox size, draws something, and uses nothing
// nanosvg silently drops. Plus the few looks the game relies on (tints on the found tile).
#include "Raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kPictures = ARTPREVIEW_PICTURES_DIR;

std::string TestName(const fs::path& file) {
  std::string name = fs::relative(file, kPictures).replace_extension().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class EveryPicture : public testing::TestWithParam<fs::path> {};

TEST_P(EveryPicture, LoadsAtItsViewBoxSize) {
  const auto box = artpreview::ReadViewBox(artpreview::ReadText(GetParam()));
  ASSERT_TRUE(box) << "root <svg> has no usable viewBox";
  std::string error;
  const auto image = artpreview::LoadPicture(GetParam(), &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, std::lround(box->width));
  EXPECT_EQ(image->height, std::lround(box->height));
}

TEST_P(EveryPicture, DrawsSomething) {
  const auto image = artpreview::LoadPicture(GetParam());
  ASSERT_TRUE(image);
  // One percent rules out a picture whose shapes all vanished but for a stray edge pixel.
  EXPECT_GT(artpreview::Measure(*image).opaqueShare, 0.01);
}

// nanosvg skips these without a word, so a picture using them would just look wrong in the game.
TEST_P(EveryPicture, UsesOnlyWhatTheRasteriserDraws) {
  const std::string text = artpreview::ReadText(GetParam());
  for (const char* unsupported : {"<text", "<filter", "filter=", "<mask", "mask=", "<clipPath", "clip-path", "<pattern",
                                  "<use", "<style", "class=", "<image", "<tspan", "<foreignObject"}) {
    EXPECT_EQ(text.find(unsupported), std::string::npos) << "contains " << unsupported;
  }
}

// nanosvg reads a bare number such as y2="1" as one pixel even in bounding-box units, so the
// gradient collapses to a flat last stop; bounding-box gradients must use percentages.
TEST_P(EveryPicture, BoundingBoxGradientsUsePercentages) {
  const std::string text = artpreview::ReadText(GetParam());
  static const std::regex gradient(R"re(<(linear|radial)Gradient\b[^>]*>)re");
  static const std::regex coordinate(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)\s*=\s*"([^"]*)")re");
  for (auto g = std::sregex_iterator(text.begin(), text.end(), gradient); g != std::sregex_iterator(); ++g) {
    const std::string tag = g->str();
    if (tag.find("userSpaceOnUse") != std::string::npos) continue;
    for (auto c = std::sregex_iterator(tag.begin(), tag.end(), coordinate); c != std::sregex_iterator(); ++c) {
      const std::string value = (*c)[2].str();
      EXPECT_TRUE(!value.empty() && value.back() == '%') << tag;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, testing::ValuesIn(artpreview::FindPictures(kPictures)),
                         [](const testing::TestParamInfo<fs::path>& info) { return TestName(info.param); });

// The scenes and content files refer to these names; a typo in a file name is a blank sprite.
TEST(PictureSet, HoldsEveryNamedPicture) {
  const std::array<const char*, 23> categories = {"Bird",   "Book",   "Car",   "City",      "Color",    "Country",
                                                  "Dish",   "Fish",   "Fruit", "History",   "Hobbies",  "Job",
                                                  "Mammal", "Movie",  "Name",  "Paintings", "Planet",   "Reptile",
                                                  "Show",   "Skills", "Sport", "Tree",      "Vegitable"};
  std::vector<std::string> expected = {
      "tiles/normal", "tiles/selected",  "tiles/found",     "tiles/plain",   "tiles/title",    "categories/lock",
      "ui/button",    "ui/button_small", "ui/button_round", "ui/panel",      "ui/panel_small", "ui/word_panel",
      "ui/header",    "ui/bar_back",     "ui/bar_fill",     "ui/star_on",    "ui/star_off",    "ui/category_button",
      "ui/overlay",   "ui/transition",   "ui/toggle_on",    "ui/toggle_off", "ui/banner_ad"};
  for (const char* icon :
       {"pause",   "play",        "settings", "music_on", "music_off", "sound_on", "sound_off", "back",
        "close",   "info",        "home",     "retry",    "next",      "menu",     "video",     "privacy",
        "credits", "no_internet", "clock",    "social_0", "social_1",  "social_2", "social_3"}) {
    expected.push_back(std::string("ui/icon_") + icon);
  }
  for (int i = 0; i < 5; ++i) expected.push_back("backgrounds/menu_" + std::to_string(i));
  for (const char* name : categories) {
    expected.push_back(std::string("backgrounds/") + name);
    expected.push_back(std::string("categories/") + name);
  }
  for (const auto& name : expected) {
    EXPECT_TRUE(fs::is_regular_file(kPictures / (name + ".svg"))) << name << ".svg missing";
  }
}

std::optional<artpreview::Image> Load(const std::string& name) { return artpreview::LoadPicture(kPictures / name); }

// The game multiplies the found tile by a tint; a dark or coloured base would shift every tint.
TEST(TileLooks, FoundTileIsLightAndNeutral) {
  const auto found = Load("tiles/found.svg");
  ASSERT_TRUE(found);
  const auto c = artpreview::Measure(*found);
  EXPECT_GT(c.meanLuminance, 0.85);
  EXPECT_LT(std::max({c.meanR, c.meanG, c.meanB}) - std::min({c.meanR, c.meanG, c.meanB}), 0.06);
}

// While dragging, the selected look must not be mistaken for a word already found in any tint,
// nor for an untouched tile.
TEST(TileLooks, SelectedStandsApartFromNormalAndEveryTint) {
  const auto selected = Load("tiles/selected.svg");
  const auto found = Load("tiles/found.svg");
  const auto normal = Load("tiles/normal.svg");
  ASSERT_TRUE(selected && found && normal);
  const auto s = artpreview::Measure(*selected);
  const auto f = artpreview::Measure(*found);
  const auto n = artpreview::Measure(*normal);
  auto distance = [](double r1, double g1, double b1, double r2, double g2, double b2) {
    return std::sqrt((r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2));
  };
  EXPECT_GT(distance(s.meanR, s.meanG, s.meanB, n.meanR, n.meanG, n.meanB), 0.15);
  const std::array<std::uint32_t, 7> tints = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7};
  for (const auto tint : tints) {
    const double tr = ((tint >> 16) & 0xFF) / 255.0;
    const double tg = ((tint >> 8) & 0xFF) / 255.0;
    const double tb = (tint & 0xFF) / 255.0;
    EXPECT_GT(distance(s.meanR, s.meanG, s.meanB, f.meanR * tr, f.meanG * tg, f.meanB * tb), 0.15)
        << std::hex << "tint #" << tint;
  }
}

// Full-screen pictures with holes would let the previous frame or black show through.
TEST(ScreenPictures, BackgroundsAndTransitionCoverTheWholeScreen) {
  auto files = artpreview::FindPictures(kPictures / "backgrounds");
  files.push_back(kPictures / "ui/transition.svg");
  for (const auto& file : files) {
    const auto image = artpreview::LoadPicture(file);
    ASSERT_TRUE(image) << file;
    size_t notOpaque = 0;
    for (size_t i = 3; i < image->rgba.size(); i += 4) notOpaque += image->rgba[i] < 255;
    EXPECT_EQ(notOpaque, 0u) << file;
    EXPECT_EQ(image->width, 1080) << file;
    EXPECT_EQ(image->height, 1920) << file;
  }
}

// The overlay dims what is behind a popup: it must let it show through, yet darken it.
TEST(ScreenPictures, OverlayIsDarkAndTranslucent) {
  const auto overlay = Load("ui/overlay.svg");
  ASSERT_TRUE(overlay);
  const std::uint8_t* p = overlay->Pixel(overlay->width / 2, overlay->height / 2);
  EXPECT_GT(p[3], 60);
  EXPECT_LT(p[3], 230);
  EXPECT_LT(artpreview::Measure(*overlay).meanLuminance, 0.3);
}

TEST(ReadViewBox, ParsesTheRootElementOnly) {
  struct Case {
    const char* text;
    std::optional<std::array<double, 4>> expected;
  };
  const Case cases[] = {
      {R"(<svg width="10" height="20" viewBox="0 0 10 20">)", std::array<double, 4>{0, 0, 10, 20}},
      {R"(<svg viewBox="-5,2.5, 300 40.5" >)", std::array<double, 4>{-5, 2.5, 300, 40.5}},
      {R"(<svg width="10" height="10"><g viewBox="0 0 1 1"/></svg>)", std::nullopt},
      {R"(<svg viewBox="0 0 0 10">)", std::nullopt},
      {R"(<svg viewBox="0 0 ten 10">)", std::nullopt},
      {"no svg here", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto box = artpreview::ReadViewBox(c.text);
    ASSERT_EQ(box.has_value(), c.expected.has_value()) << c.text;
    if (!box) continue;
    EXPECT_DOUBLE_EQ(box->minX, (*c.expected)[0]) << c.text;
    EXPECT_DOUBLE_EQ(box->minY, (*c.expected)[1]) << c.text;
    EXPECT_DOUBLE_EQ(box->width, (*c.expected)[2]) << c.text;
    EXPECT_DOUBLE_EQ(box->height, (*c.expected)[3]) << c.text;
  }
}

}  // namespace
