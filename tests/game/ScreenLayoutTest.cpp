// Every screen as laid out once its entrance is over, on the screen shapes phones, tablets and a
// landscape window have: every button, letter square and label is wholly on screen, buttons are
// at least 120 canvas units across and letter squares at least 80. The 1080 × 1920 reference fits
// inside each screen, and what a screen shows past it is filled by backgrounds and strips; only
// pictures that span the screen (backgrounds, shades, strips) may run past its edges. Each panel and popup of
// a scene is looked at too, shown at its rest pose; the game scenes play their widest board.
// Once a won board's exit motion is over, what it sends away is out of sight behind the popup and
// what it brings back (the timer's digits) sits in its box. And the rough edges of the menus: the
// ring labels, the category names, the category screen's back button, the privacy text, and the
// credits' licence lines, which stand at least 14 pixels tall on a 540 x 960 screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/motion/Tween_Casual.h"
#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GridSquare.h"
#include "game/puzzle/SearchingWord.h"
#include "platform/ads/MobileAds.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"
#include "support/LabelMetrics.h"

namespace {
// Phones from 9 : 16 to 21 : 9, a tablet, a small phone, a landscape window and a desktop window
// resized narrow.
constexpr Vector2 kScreens[] = {{1080, 1920}, {1080, 2160}, {1080, 2400}, {1080, 2520}, {1440, 3120},
                                {1536, 2048}, {720, 1280},  {1920, 1080}, {400, 960}};

struct SceneCase {
  const char* scene;
  bool game;
  std::vector<const char*> panels;  // shown one at a time, at rest
};

const std::vector<const char*> kGamePopups = {"Canvas/WordInfo",
                                              "Canvas/StartPopup",
                                              "Canvas/ToolsPopup",
                                              "Canvas/PausePopup",
                                              "Canvas/PauseConfirm",
                                              "Canvas/WinPopup",
                                              "Canvas/UnlockPopup",
                                              "Canvas/CompletedPopup",
                                              "Canvas/FailedPopup",
                                              "Canvas/InternetCheck/Checking",
                                              "Canvas/InternetCheck/NoInternet"};

class ScreenLayout : public EngineTest {
 protected:
  // The graphic's rectangle in canvas units (its size) and in screen pixels (y down).
  bool Rects(const GameObject& o, Vector2& size, Vector2& min, Vector2& max) const {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      Vector2 lo, hi;
      if (!g || !g->enabled() || !g->WorldRect(lo, hi)) continue;
      size = (hi - lo) / _canvas->transform().localScale.x;
      Camera* cam = Camera::main();
      Vector2 a = cam->WorldToScreenPoint(lo), b = cam->WorldToScreenPoint(hi);
      min = {std::min(a.x, b.x), std::min(a.y, b.y)};
      max = {std::max(a.x, b.x), std::max(a.y, b.y)};
      return true;
    }
    return false;
  }

  void Check(const GameObject& o, const std::string& where) {
    Vector2 size, min, max;
    if (!Rects(o, size, min, max)) return;
    // Parked wholly out of sight (the transition halves at rest) is hidden, not cut.
    if (max.x <= 0 || min.x >= _screen.x || max.y <= 0 || min.y >= _screen.y) return;
    std::string at = where + ": " + o.Path();
    if (max.x - min.x < _screen.x - 1) {
      EXPECT_GE(min.x, -1) << at << " is cut at the left";
      EXPECT_LE(max.x, _screen.x + 1) << at << " is cut at the right";
    }
    if (max.y - min.y < _screen.y - 1) {
      EXPECT_GE(min.y, -1) << at << " is cut at the top";
      EXPECT_LE(max.y, _screen.y + 1) << at << " is cut at the bottom";
    }
    if (o.GetComponent<GridSquare>()) {
      EXPECT_GE(std::min(size.x, size.y), 79.5f) << at << " is too small to drag over";
      ++squares;
    } else if (o.GetComponent<Button>() && !o.GetComponent<SearchingWord>()) {
      EXPECT_GE(std::min(size.x, size.y), 119.5f) << at << " is too small to tap";
      ++buttons;
    } else if (o.GetComponent<SearchingWord>()) {
      // A word of the list is a row of a packed list, tapped anywhere along its width (a look at
      // the word up close, not a control the game needs): held to its width only.
      EXPECT_GE(size.x, 119.5f) << at << " is too narrow to tap";
    }
  }

  void Walk(const GameObject& o, const std::string& where) {
    if (!o.activeInHierarchy()) return;
    Check(o, where);
    for (auto& child : o.children()) Walk(*child, where);
  }

  void Look(const SceneCase& c, Vector2 screen) {
    std::string where = std::string(c.scene) + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
                        std::to_string(static_cast<int>(screen.y));
    SCOPED_TRACE(where);
    FitToScreen(screen);
    _screen = screen;
    ASSERT_TRUE(SceneManager::LoadSceneNow(c.scene));
    if (c.game) {
      // The widest board, chosen before the grid lays its squares out in its first frame.
      auto data = Assets::Load<GameData>("gamedata/GameData.json");
      ASSERT_TRUE(data);
      data->selectedBoardData = Assets::Load<BoardData>("boards/Bird/Bird_8.json");
      ASSERT_TRUE(data->selectedBoardData && data->selectedBoardData->Columns == 12);
      ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
      Frames(240);  // the advert strip comes 5 s in
    } else {
      Frames(170);
    }
    ASSERT_EQ(SceneManager::GetActiveSceneName(), c.scene);
    _canvas = SceneManager::activeScene().FindPath("Canvas");
    ASSERT_NE(_canvas, nullptr);
    FitToScreen(screen);
    Walk(*_canvas, where);
    if (c.game) {
      GameObject* grid = SceneManager::activeScene().FindPath("WordsGrid");
      ASSERT_NE(grid, nullptr);
      Walk(*grid, where);
    }
    if (GameObject* ads = SceneManager::survivors().FindPath("AdNetworkOverlay")) Walk(*ads, where);
    if (c.game) {
      // The full-screen advert between boards, once its close button has come.
      BuildSettings::Set("admob.standin.fillRate", "1");
      InterstitialAd advert("layout");
      advert.LoadAd(AdRequest{});
      Frames(90);
      ASSERT_TRUE(advert.IsLoaded());
      advert.Show();
      Frames(240);
      GameObject* shown = SceneManager::survivors().FindPath("AdNetworkOverlay/Interstitial");
      ASSERT_TRUE(shown && shown->activeInHierarchy());
      ASSERT_TRUE(shown->transform().Find("Close")->gameObject()->activeSelf());
      Walk(*shown, where);
      shown->transform().Find("Close")->gameObject()->GetComponent<Button>()->Press();
      Frames(2);
      BuildSettings::Reset();
    }
    for (const char* panel : c.panels) {
      GameObject* p = SceneManager::activeScene().FindPath(panel);
      ASSERT_NE(p, nullptr) << panel;
      bool was = p->activeSelf();
      Vector3 scale = p->transform().localScale;
      p->SetActive(true);
      p->transform().localScale = Vector3::one();
      FitToScreen(screen);
      Walk(*p, where);
      p->transform().localScale = scale;
      p->SetActive(was);
    }
  }

  GameObject* _canvas = nullptr;
  Vector2 _screen;
  int buttons = 0, squares = 0;
};
}  // namespace

TEST_F(ScreenLayout, EveryScreenFitsEveryShape) {
  const std::vector<SceneCase> cases = {
      {"Loader", false, {}},
      {"Onboarding", false, {"Canvas/Onboarding/Exit Holder"}},
      {"MainMenu",
       false,
       {"Canvas/Panels/NotAvailable", "Canvas/Settings/Options", "Canvas/Settings/Credits", "Canvas/Settings/Privacy",
        "Canvas/Settings/ClearData", "Canvas/Settings/ClearConfirm", "Canvas/Settings/ClearDone",
        "Canvas/Settings/Statistics", "Canvas/Settings/ClearStatistics"}},
      {"CategorySelect", false, {"Canvas/Screen/NoInternet", "Canvas/Screen/NoInternetBg", "Canvas/Screen/Checking"}},
      {"GameCasual", true, kGamePopups},
      {"GameDaily", true, kGamePopups},
      {"GameChallenge", true, kGamePopups},
  };
  for (Vector2 screen : kScreens)
    for (const SceneCase& c : cases) Look(c, screen);
  // Guards against a walk that found nothing to look at.
  EXPECT_GT(buttons, 40 * 9);
  EXPECT_GT(squares, 3 * 9 * 12 * 12);
}

TEST_F(ScreenLayout, TheExitMotionEndsWithWhatItSendsAwayOutOfSight) {
  for (Vector2 screen : {Vector2{1080, 1920}, Vector2{540, 960}, Vector2{1080, 2400}, Vector2{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    FitToScreen(screen);
    _screen = screen;
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
    _canvas = SceneManager::activeScene().FindPath("Canvas");
    ASSERT_TRUE(_canvas && Tween_Casual::instance);
    Tween_Casual::instance->Tween_Out();
    Frames(150);  // the last exit move ends 1.75 s in
    for (const char* path : {"Canvas/Header/Strip0", "Canvas/Header/Strip1Holder/Strip1",
                             "Canvas/Header/TitleHolder/Title", "Canvas/Header/NameHolder/CategoryName",
                             "Canvas/PauseHolder/PauseBtn/Icon", "Canvas/Header/Strip0/ToolsHolder/ToolsBtn/Icon",
                             "Canvas/Stats/Timer/Panel", "Canvas/Stats/Timer/Panel/Clock", "Canvas/BottomBanner/Strip0",
                             "Canvas/BottomBanner/Strip1Holder/Strip1", "Canvas/BottomBanner/Text", "WordsGrid/#0"}) {
      GameObject* o = SceneManager::activeScene().FindPath(path);
      ASSERT_NE(o, nullptr) << path;
      Vector2 size, min, max;
      ASSERT_TRUE(Rects(*o, size, min, max)) << path;
      EXPECT_TRUE(max.x <= 0 || min.x >= screen.x || max.y <= 0 || min.y >= screen.y)
          << path << " is still in sight, from y " << min.y << " to " << max.y << " px";
    }
    Vector2 size, box, boxMax;
    ASSERT_TRUE(Rects(*SceneManager::activeScene().FindPath("Canvas/Stats/Timer/Panel"), size, box, boxMax));
    for (const char* digits : {"mm", "Colon", "ss"}) {
      GameObject* o = SceneManager::activeScene().FindPath(std::string("Canvas/Stats/Timer/Panel/Digits/") + digits);
      Vector2 min, max;
      ASSERT_TRUE(Rects(*o, size, min, max));
      // The line of text: the font size tall, in the middle of the label.
      const Text* label = o->GetComponent<Text>();
      float half = label->fontSize / 2 * (max.y - min.y) / label->size.y, middle = (min.y + max.y) / 2;
      EXPECT_GE(middle - half, box.y) << digits << " floats above its box";
      EXPECT_LE(middle + half, boxMax.y) << digits << " floats below its box";
    }
  }
}

// The exit as a won board brings it: once it is over behind the win popup, nothing the word list
// draws (its panel, each entry's box and word) shows at the bottom of the screen.
TEST_F(ScreenLayout, AWonBoardsWordListEndsWhollyOutOfSightBehindTheWinPopup) {
  // Three wins, so that no full-screen advert comes between boards.
  for (Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    FitToScreen(screen);
    _screen = screen;
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
    // The same board each time (a win moves the saved progress on): the widest, with two rows of words.
    auto data = Assets::Load<GameData>("gamedata/GameData.json");
    ASSERT_TRUE(data);
    data->selectedBoardData = Assets::Load<BoardData>("boards/Bird/Bird_8.json");
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
    _canvas = SceneManager::activeScene().FindPath("Canvas");
    ASSERT_NE(_canvas, nullptr);
    ASSERT_GT(DragEveryWord([this](int n) { Frames(n); }), 0);
    GameObject* popup = SceneManager::activeScene().FindPath("Canvas/WinPopup");
    ASSERT_TRUE(popup && popup->activeInHierarchy());
    Frames(150);  // the list's last move ends 1.15 s after the win
    GameObject* list = GameObject::FindWithTag("SearchingWordsList");
    ASSERT_NE(list, nullptr);
    int drawn = 0;
    std::function<void(const GameObject&)> look = [&](const GameObject& o) {
      if (!o.activeInHierarchy()) return;
      Vector2 size, min, max;
      if (Rects(o, size, min, max)) {
        ++drawn;
        EXPECT_TRUE(max.x <= 0 || min.x >= screen.x || max.y <= 0 || min.y >= screen.y)
            << o.Path() << " is still in sight, from y " << min.y << " to " << max.y << " px";
      }
      for (auto& child : o.children()) look(*child);
    };
    look(*list);
    EXPECT_GT(drawn, 2) << "the panel and its entries";
  }
}

namespace {
bool Overlap(Vector2 aMin, Vector2 aMax, Vector2 bMin, Vector2 bMax) {
  return std::min(aMax.x, bMax.x) > std::max(aMin.x, bMin.x) && std::min(aMax.y, bMax.y) > std::max(aMin.y, bMin.y);
}
}  // namespace

TEST_F(ScreenLayout, MenuLabelsFitTheirButtonsAndPanels) {
  for (Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}, Vector2{1080, 2400}, Vector2{1536, 2048}}) {
    const std::string at =
        std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    SCOPED_TRACE(at);
    FitToScreen(screen);
    _screen = screen;

    // The six ring buttons of the main menu: one size of label, each on one line.
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Frames(170);
    Scene& menu = SceneManager::activeScene();
    std::vector<float> sizes;
    for (const char* ring : {"Casual", "Daily", "Credits", "Back", "Options", "Challenge"}) {
      GameObject* o = menu.FindPath(std::string("Canvas/Buttons/") + ring + "/Label");
      ASSERT_NE(o, nullptr) << ring;
      const Text* label = o->GetComponent<Text>();
      sizes.push_back(label->fontSize);
      const LabelMetrics m = MeasureLabel(*label);
      EXPECT_TRUE(m.OneLine()) << ring << ": " << m.width << " px on a " << m.wrap << " px label";
    }
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()))
        << "one ring label is set smaller than the others";

    // The privacy text and its sheet end above the "Full policy" button, with room between.
    GameObject* privacy = menu.FindPath("Canvas/Settings/Privacy");
    ASSERT_NE(privacy, nullptr);
    privacy->SetActive(true);
    privacy->transform().localScale = Vector3::one();
    _canvas = menu.FindPath("Canvas");
    Vector2 size, sheetMin, sheetMax, buttonMin, buttonMax;
    ASSERT_TRUE(Rects(*menu.FindPath("Canvas/Settings/Privacy/Sheet"), size, sheetMin, sheetMax));
    ASSERT_TRUE(Rects(*menu.FindPath("Canvas/Settings/Privacy/OpenPage"), size, buttonMin, buttonMax));
    const float gap = (buttonMin.y - sheetMax.y) / ScreenFit::Scale(screen);  // canvas units, y down
    EXPECT_GE(gap, 20) << "the privacy text's sheet touches the Full policy button";

    // Category names keep clear of their tile's edges.
    ASSERT_TRUE(SceneManager::LoadSceneNow("CategorySelect"));
    Frames(170);
    Scene& categories = SceneManager::activeScene();
    _canvas = categories.FindPath("Canvas");
    GameObject* grid = categories.FindPath("Canvas/Screen/CategoryHolder/Grid");
    ASSERT_TRUE(grid && !grid->children().empty());
    for (auto& tile : grid->children()) {
      const Text* name = tile->transform().Find("Name")->gameObject()->GetComponent<Text>();
      Vector2 tileMin, tileMax;
      ASSERT_TRUE(Rects(*tile, size, tileMin, tileMax));
      const LabelMetrics m = MeasureLabel(*name);
      // At least 12 canvas units of tile on each side of the name (6 pixels on a 540-pixel screen).
      const float room = (tileMax.x - tileMin.x - m.width) / 2 / ScreenFit::Scale(screen);
      EXPECT_GE(room, 12) << name->text << " touches its tile's edges";
    }

    // The back button stands clear of the banner's strips.
    Vector2 backMin, backMax;
    ASSERT_TRUE(Rects(*categories.FindPath("Canvas/Screen/Back"), size, backMin, backMax));
    for (const char* strip : {"Canvas/Screen/Banner/Bg0", "Canvas/Screen/Banner/Bg1"}) {
      Vector2 min, max;
      ASSERT_TRUE(Rects(*categories.FindPath(strip), size, min, max));
      EXPECT_FALSE(Overlap(backMin, backMax, min, max)) << "the back button overlaps " << strip;
    }
  }
}

TEST_F(ScreenLayout, CreditsLicenceLinesAreReadableOnASmallScreen) {
  FitToScreen({540, 960});
  _screen = {540, 960};
  ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
  Frames(170);
  Scene& menu = SceneManager::activeScene();
  _canvas = menu.FindPath("Canvas");
  GameObject* credits = menu.FindPath("Canvas/Settings/Credits");
  ASSERT_NE(credits, nullptr);
  credits->SetActive(true);
  credits->transform().localScale = Vector3::one();
  Vector2 size, sheetMin, sheetMax;
  ASSERT_TRUE(Rects(*menu.FindPath("Canvas/Settings/Credits/Sheet"), size, sheetMin, sheetMax));
  int lines = 0;
  for (const char* page : {"Page1", "Page2"}) {
    GameObject* p = credits->transform().Find(page)->gameObject();
    p->SetActive(true);
    for (auto& line : p->children()) {
      const Text* label = line->GetComponent<Text>();
      if (!label || line->name.find("Licence") == std::string::npos) continue;
      ++lines;
      const LabelMetrics m = MeasureLabel(*label);
      EXPECT_GE(m.capHeight, 14) << label->text << " at " << m.px << " px";
      EXPECT_TRUE(m.OneLine()) << label->text << ": " << m.width << " px on a " << m.wrap << " px label";
      Vector2 min, max;
      ASSERT_TRUE(Rects(*line, size, min, max));
      const float middle = (min.x + max.x) / 2;
      EXPECT_GE(middle - m.width / 2.0f, sheetMin.x) << label->text << " leaves the sheet";
      EXPECT_LE(middle + m.width / 2.0f, sheetMax.x) << label->text << " leaves the sheet";
    }
    p->SetActive(false);
  }
  EXPECT_GE(lines, 10);
}
