// Colours every player can tell apart and read:
// - the found-word tints, on the found tile as drawn, stay apart from one another and from the
//   normal and selected tiles under simulated protanopia, deuteranopia and tritanopia;
// - every letter and every text label of every scene keeps a contrast of 4.5 : 1 or better
//   against what is drawn behind it (measured on the rendered frame, so the test grows with
//   each new screen and popup).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
using Rgb = std::array<double, 3>;  // sRGB-encoded, 0..1
using Lab = std::array<double, 3>;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Encode(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// Colour-vision deficiency simulation of Machado, Oliveira and Fernandes, "A Physiologically-based
// Model for Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009: the matrices for
// severity 1.0 (complete dichromacy), applied to linear RGB.
struct Deficiency {
  const char* name;
  double m[3][3];
};
constexpr Deficiency kDeficiencies[] = {
    {"protanopia", {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia",
     {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia", {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
    {"normal vision", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
};

Rgb Simulate(const Deficiency& d, Rgb c) {
  Rgb lin{Linear(c[0]), Linear(c[1]), Linear(c[2])}, out;
  for (int i = 0; i < 3; ++i)
    out[i] = Encode(std::clamp(d.m[i][0] * lin[0] + d.m[i][1] * lin[1] + d.m[i][2] * lin[2], 0.0, 1.0));
  return out;
}

// sRGB (D65) to CIELAB.
Lab ToLab(Rgb c) {
  double r = Linear(c[0]), g = Linear(c[1]), b = Linear(c[2]);
  double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 colour difference (Sharma, Wu and Dalal, Color Res. Appl. 30(1), 2005).
double DeltaE2000(Lab p, Lab q) {
  constexpr double kPi = 3.14159265358979323846;
  auto deg = [](double rad) { return rad * 180 / kPi; };
  auto rad = [](double d) { return d * kPi / 180; };
  double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]), cm = (c1 + c2) / 2;
  double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
  double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
  double dl = q[0] - p[0], dc = c2p - c1p, dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
  double lm = (p[0] + q[0]) / 2, cmp = (c1p + c2p) / 2, hm = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) <= 180) hm = (h1 + h2) / 2;
    else hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) + 0.32 * std::cos(rad(3 * hm + 6)) -
             0.20 * std::cos(rad(4 * hm - 63));
  double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
  double rc = 2 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
  double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
  double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
  double rt = -std::sin(rad(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) + rt * (dc / sc) * (dH / sh));
}

Color ToColor(Rgb c) { return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1}; }

nlohmann::json ReadContentJson(const std::string& relative) {
  auto text = Storage::ReadText(Storage::ContentPath(relative));
  if (!text) return nullptr;
  return nlohmann::json::parse(*text, nullptr, false);
}

// The face of a tile picture as drawn: the picture rasterised at its own size, sampled a little
// above the middle (where the letter's background is, clear of the rim and the shadow).
bool TileFace(const std::string& picture, Rgb& out) {
  SDL_Surface* raw = IMG_Load(Storage::ContentPath(picture).c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  int x = s->w / 2, y = s->h * 45 / 100;
  Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  out = {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
  SDL_FreeSurface(s);
  return true;
}

std::string Hex(Rgb c) { return ToColor(c).ToHex(); }
}  // namespace

// The difference measure itself, against the published test pairs (Sharma et al. 2005, table 1).
TEST(ColourVision, DeltaE2000MatchesThePublishedTestData) {
  struct Pair {
    Lab a, b;
    double expected;
  };
  for (const Pair& p : std::vector<Pair>{
           {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
           {{50, 0, 0}, {50, -1, 2}, 2.3669},
           {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
           {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
           {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
       })
    EXPECT_NEAR(DeltaE2000(p.a, p.b), p.expected, 1e-4);
  // A red and a green that normal vision tells apart easily fall together for a deuteranope,
  // which is the failure the palette test exists to catch.
  Rgb red{0.8, 0.2, 0.2}, green{0.4, 0.5, 0.15};
  EXPECT_GT(DeltaE2000(ToLab(red), ToLab(green)), 30);
  EXPECT_LT(DeltaE2000(ToLab(Simulate(kDeficiencies[1], red)), ToLab(Simulate(kDeficiencies[1], green))), 8);
}

// Found words take their tint from the square template's colour list. A player has to tell each
// found word from the others, and a found square from an unfound or selected one, at a glance.
// Required, for every simulated vision and every pair: CIEDE2000 >= 10 between two found tints
// and between a found tint and the normal or selected tile; >= 8 between the normal and the
// selected tile, which is also told apart by its blue rim. (Okabe-Ito's palette gives 10.9 at
// the closest pair, orange and reddish purple under tritanopia.)
TEST(ColourVision, FoundTintsStayApartUnderEachDeficiency) {
  nlohmann::json square = ReadContentJson("templates/GridSquare.json");
  ASSERT_TRUE(square.is_object());
  std::vector<std::string> tints;
  for (auto& c : square["components"])
    if (c.value("type", "") == "GridSquare")
      for (auto& t : c["fields"]["colorlist"]) tints.push_back(t.get<std::string>());
  ASSERT_GE(tints.size(), 2u) << "no colorlist on the GridSquare component of templates/GridSquare.json";

  nlohmann::json alphabet = ReadContentJson("alphabet.json");
  ASSERT_TRUE(alphabet.is_object());
  auto picture = [&](const char* list) { return alphabet[list][0]["image"]["picture"].get<std::string>(); };
  Rgb normal, selected, found;
  ASSERT_TRUE(TileFace(picture("AlphabetNormal"), normal)) << IMG_GetError();
  ASSERT_TRUE(TileFace(picture("AlphabetIncorrect"), selected)) << IMG_GetError();
  ASSERT_TRUE(TileFace(picture("AlphabetHighlighted"), found)) << IMG_GetError();

  struct Swatch {
    std::string name;
    Rgb colour;
    bool tint;
  };
  std::vector<Swatch> swatches{{"normal tile", normal, false}, {"selected tile", selected, false}};
  for (const std::string& hex : tints) {
    Color c;
    ASSERT_TRUE(Color::FromHex(hex, &c)) << hex;
    // The renderer multiplies the tile picture by the tint.
    swatches.push_back({"tint " + hex, {found[0] * c.r, found[1] * c.g, found[2] * c.b}, true});
  }
  std::ostringstream closest;
  for (const Deficiency& d : kDeficiencies) {
    double least = 1e9;
    std::string pair;
    for (size_t i = 0; i < swatches.size(); ++i)
      for (size_t j = i + 1; j < swatches.size(); ++j) {
        const Swatch &a = swatches[i], &b = swatches[j];
        Rgb sa = Simulate(d, a.colour), sb = Simulate(d, b.colour);
        double de = DeltaE2000(ToLab(sa), ToLab(sb));
        double need = a.tint || b.tint ? 10 : 8;
        EXPECT_GE(de, need) << a.name << " (seen as " << Hex(sa) << ") and " << b.name << " (seen as " << Hex(sb)
                            << ") under " << d.name;
        if (de < least) least = de, pair = a.name + " / " + b.name;
      }
    closest << d.name << ": " << least << " (" << pair << ")\n";
  }
  std::printf("closest pairs, CIEDE2000:\n%s", closest.str().c_str());

  // The letter drawn on each look keeps 4.5 : 1 against its tile.
  for (const Swatch& s : swatches) {
    Color tile = ToColor(s.colour);
    EXPECT_GE(Color::Contrast(GlyphColour(tile), tile), 4.5f) << s.name;
  }
}

namespace {
// Every text label of a scene, with the objects that must be switched on to show it.
struct Label {
  GameObject* object;
  Text* text;
  std::vector<GameObject*> inactive;  // ancestors (and itself) that are inactive, outermost first
};

void CollectLabels(GameObject& o, std::vector<GameObject*> inactive, std::vector<Label>& out) {
  if (!o.activeSelf()) inactive.push_back(&o);
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<Text*>(c.get())) out.push_back({&o, t, inactive});
  for (auto& child : o.children()) CollectLabels(*child, inactive, out);
}

struct Frame {
  std::vector<Uint32> pixels;
  int w = 0, h = 0;
  Rgb At(int x, int y) const {
    Uint32 v = pixels[static_cast<size_t>(y) * w + x];
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
  }
};

class TextContrast : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    target = std::make_unique<OffscreenBackend>(kW, kH);
    renderer = std::make_unique<Renderer>(*target);
  }
  void TearDown() override {
    renderer.reset();
    target.reset();
    Font::Shutdown();
    EngineTest::TearDown();
  }
  Frame Grab() {
    renderer->Draw();
    SDL_Surface* s = target->surface();
    Frame f;
    f.w = s->w;
    f.h = s->h;
    f.pixels.resize(static_cast<size_t>(f.w) * f.h);
    for (int y = 0; y < f.h; ++y)
      std::copy_n(static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4), f.w, f.pixels.begin() + y * f.w);
    return f;
  }

  // Measures the labels, group by group (see the test below); returns how many were measured.
  int Measure(const std::string& scene, const std::vector<Label>& labels) {
    // Text is never meant to sit on text (a word list entry and its found look share a place and
    // are shown in turn), so every label of the scene is hidden while one is measured.
    std::vector<Label> all;
    for (auto& root : SceneManager::activeScene().roots()) CollectLabels(*root, {}, all);
    std::map<Text*, Color> colours;
    for (const Label& l : all) colours[l.text] = l.text->color;
    auto hideAll = [&] {
      for (auto& [text, c] : colours) text->color.a = 0;
    };
    std::map<std::vector<GameObject*>, std::vector<const Label*>> groups;
    for (const Label& l : labels) groups[l.inactive].push_back(&l);
    int measured = 0;
    for (auto& [chain, members] : groups) {
      // Show this group alone; a hidden panel that rests at scale 0 until it pops is shown at
      // its full size.
      for (GameObject* o : chain) o->SetActive(true);
      std::vector<std::pair<Transform*, Vector3>> scaled;
      for (const Label* l : members)
        for (Transform* t = &l->object->transform(); t; t = t->parent())
          if (t->localScale.x == 0 || t->localScale.y == 0) {
            scaled.emplace_back(t, t->localScale);
            t->localScale = Vector3::one();
          }
      hideAll();
      Frame without = Grab();
      for (const Label* l : members) {
        if (!l->object->activeInHierarchy() || !l->text->enabled()) continue;  // its panel's code switched it off
        std::string saved = l->text->text;
        if (saved.find_first_not_of(" \n") == std::string::npos) l->text->text = "Sample 0123";
        std::string where = scene + ": " + l->object->Path() + " \"" + l->text->text.substr(0, 40) + "\"";
        // A label faded out until its entrance is measured as it rests, fully shown.
        Color c = colours[l->text];
        float alpha = c.a > 0 ? c.a : 1;
        l->text->color = c;
        l->text->color.a = alpha;
        Frame with = Grab();
        l->text->color.a = 0;
        l->text->text = saved;
        std::vector<double> contrasts, backgroundLum;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            Rgb a = without.At(x, y), b = with.At(x, y);
            Rgb ink{c.r * alpha + a[0] * (1 - alpha), c.g * alpha + a[1] * (1 - alpha),
                    c.b * alpha + a[2] * (1 - alpha)};
            double full = 0, got = 0;
            for (int k = 0; k < 3; ++k) {
              full = std::max(full, std::abs(ink[k] - a[k]));
              got = std::max(got, std::abs(b[k] - a[k]));
            }
            if (got < 8 / 255.0) continue;
            // Pixels the glyph covers at least half; where ink and background are alike nothing
            // shows, and every changed pixel counts.
            if (full > 8 / 255.0 && got < 0.5 * full) continue;
            contrasts.push_back(Color::Contrast(ToColor(ink), ToColor(a)));
            backgroundLum.push_back(ToColor(a).Luminance());
          }
        if (contrasts.empty()) {
          ADD_FAILURE() << where << ": draws nothing on the " << kW << " x " << kH << " screen";
          continue;
        }
        ++measured;
        std::sort(contrasts.begin(), contrasts.end());
        double low = contrasts[contrasts.size() / 20];
        EXPECT_GE(low, 4.5) << where << ": 5 % of its glyph pixels are below " << low << " : 1 (text " << c.ToHex()
                            << ")";
        std::nth_element(backgroundLum.begin(), backgroundLum.begin() + backgroundLum.size() / 2, backgroundLum.end());
        double lb = backgroundLum[backgroundLum.size() / 2], lt = ToColor({c.r, c.g, c.b}).Luminance();
        double median = (std::max(lb, lt) + 0.05) / (std::min(lb, lt) + 0.05);
        if (alpha >= 1) {
          EXPECT_GE(median, 4.5) << where << ": " << median << " : 1 on its median background";
        }
      }
      for (auto& [text, c] : colours) text->color = c;
      for (auto& [t, s] : scaled) t->localScale = s;
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(false);
    }
    return measured;
  }

  static constexpr int kW = 540, kH = 960;
  std::unique_ptr<OffscreenBackend> target;
  std::unique_ptr<Renderer> renderer;
};
}  // namespace

// Each scene is built as its file describes it, before any frame runs (so every panel and popup
// is in its resting place, not half-way through an entrance). The labels that are shown from the
// start are measured together; each hidden panel or popup is switched on in turn, alone, and its
// labels measured. A label's glyph pixels are those that change when its text is drawn; where
// the glyph covers a pixel at least half, the text colour (over the background, by its alpha) is
// compared with the background drawn there. Required: 4.5 : 1 for at least 95 % of those pixels
// (the rest are where a label crosses a thin rim or icon edge), and for the background's median.
// A label with no text yet (filled in by code) is measured with a sample text; a label that
// shows nothing at all is reported, so that no label escapes the test by being off screen.
TEST_F(TextContrast, EveryLabelOfEverySceneIsReadable) {
  std::vector<std::string> scenes = Storage::ListFiles(Storage::ContentPath("scenes"), ".json", false);
  ASSERT_FALSE(scenes.empty());
  int measured = 0;
  for (std::string file : scenes) {
    std::string scene = file.substr(0, file.size() - 5);
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene)) << scene;
    std::vector<Label> labels;
    for (auto& root : SceneManager::activeScene().roots()) CollectLabels(*root, {}, labels);

    measured += Measure(scene, labels);
    // Labels the screen makes once it runs (the word list, for one) are measured a few seconds in.
    std::set<const Text*> seen;
    for (const Label& l : labels) seen.insert(l.text);
    // A game scene opens its start popup first; the player dismisses it to see the board.
    if (SceneManager::activeScene().FindPath("Canvas/StartPopup/Start")) {
      ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); })) << scene;
      Frames(68);
    } else {
      Frames(180);
    }
    if (SceneManager::GetActiveSceneName() != scene) continue;
    std::vector<Label> later, fresh;
    for (auto& root : SceneManager::activeScene().roots()) CollectLabels(*root, {}, later);
    for (const Label& l : later)
      if (!seen.count(l.text)) fresh.push_back(l);
    measured += Measure(scene + " (3 s in)", fresh);
  }
  EXPECT_GT(measured, 0);
  std::printf("%d labels measured\n", measured);
}

// A player tells the categories apart by their boards' backgrounds at a glance: the average
// colour of every two category backgrounds differs by a CIEDE2000 of 7 or more (the figures on
// them are faint; the sky's colour is what is seen first). Pale skies made from the badges'
// colours came within 1.2 to 2.4 of one another (Car and Movie, Bird and Skills, Bird and Tree).
TEST(CategoryBackgrounds, EveryTwoCategoriesLookApart) {
  nlohmann::json casual = ReadContentJson("catalogues/Casual.json");
  ASSERT_TRUE(casual.is_object());
  std::vector<std::pair<std::string, Lab>> skies;
  for (const auto& record : casual["data"]) {
    const std::string name = record.value("categoryName", "");
    SDL_Surface* raw = IMG_Load(Storage::ContentPath("pictures/backgrounds/" + name + ".svg").c_str());
    ASSERT_TRUE(raw) << name;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(s) << name;
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = 0; y < s->h; y += 8) {
      for (int x = 0; x < s->w; x += 8) {
        Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        sum[0] += ((v >> 16) & 0xFF) / 255.0;
        sum[1] += ((v >> 8) & 0xFF) / 255.0;
        sum[2] += (v & 0xFF) / 255.0;
        ++n;
      }
    }
    SDL_FreeSurface(s);
    skies.emplace_back(name, ToLab({sum[0] / n, sum[1] / n, sum[2] / n}));
  }
  ASSERT_GT(skies.size(), 1u);
  for (size_t i = 0; i < skies.size(); ++i) {
    for (size_t j = i + 1; j < skies.size(); ++j) {
      EXPECT_GE(DeltaE2000(skies[i].second, skies[j].second), 7)
          << skies[i].first << " and " << skies[j].first << " look alike";
    }
  }
}
