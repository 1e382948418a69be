// The word list of the game screen, for every shipped board of every mode and for a board of the
// longest words there may be, at a small and at the reference screen: every word is drawn on one
// line (the font, at the pixel size the renderer uses, sets it no wider than its label, so the
// label does not wrap), each entry stays inside its own column and inside the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "game/puzzle/SearchingWord.h"
#include "game/puzzle/SearchingWordsList.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"
#include "support/LabelMetrics.h"

namespace {
struct Mode {
  const char* scene;
  const char* catalogue;
  const char* selection;
};
constexpr Mode kModes[] = {{"GameCasual", "catalogues/Casual.json", "gamedata/GameData.json"},
                           {"GameDaily", "catalogues/Daily.json", "gamedata/Daily.json"},
                           {"GameChallenge", "catalogues/Challenge.json", "gamedata/Challenge.json"}};

struct Rect {
  Vector2 min, max;
};

class WordListLayout : public EngineTest {
 protected:
  static Rect WorldRect(const Graphic& g) {
    Rect r;
    g.WorldRect(r.min, r.max);
    return r;
  }

  // Plays the board in the mode's scene far enough for the list to be laid out and shown.
  void Check(const Mode& mode, std::shared_ptr<BoardData> board, Vector2 screen, const std::string& where) {
    SCOPED_TRACE(where);
    FitToScreen(screen);
    auto selection = Assets::Load<GameData>(mode.selection);
    ASSERT_TRUE(selection);
    ASSERT_TRUE(SceneManager::LoadSceneNow(mode.scene));
    selection->selectedBoardData = board;
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
    GameObject* panel = SceneManager::activeScene().FindPath("Canvas/WordListHolder/SearchingWordsList");
    ASSERT_TRUE(panel && panel->activeInHierarchy());
    auto* list = panel->GetComponent<SearchingWordsList>();
    ASSERT_EQ(list->words().size(), board->SearchWords.size());
    const Rect area = WorldRect(*panel->GetComponent<Image>());
    std::vector<Rect> entries;
    for (GameObject* entry : list->words()) {
      auto* word = entry->GetComponent<SearchingWord>();
      ASSERT_TRUE(word && word->displayedText && word->displayedText_FoundWord);
      for (const Text* label : {word->displayedText, word->displayedText_FoundWord}) {
        const LabelMetrics m = MeasureLabel(*label);
        EXPECT_LE(m.width, m.wrap) << label->text << " breaks onto a second line (" << m.px << " px)";
      }
      const Rect r = WorldRect(*entry->GetComponent<Image>());
      constexpr float kSlack = 1e-3f;
      EXPECT_TRUE(r.min.x >= area.min.x - kSlack && r.max.x <= area.max.x + kSlack && r.min.y >= area.min.y - kSlack &&
                  r.max.y <= area.max.y + kSlack)
          << word->word() << " leaves the panel";
      for (const Rect& o : entries)
        EXPECT_FALSE(std::min(r.max.x, o.max.x) - std::max(r.min.x, o.min.x) > kSlack &&
                     std::min(r.max.y, o.max.y) - std::max(r.min.y, o.min.y) > kSlack)
            << word->word() << " runs into another column or row";
      entries.push_back(r);
    }
  }
};
}  // namespace

TEST_F(WordListLayout, EveryWordOfEveryBoardFitsItsColumnOnOneLine) {
  for (Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}})
    for (const Mode& mode : kModes) {
      auto catalogue = Assets::Load<GameLevelData>(mode.catalogue);
      ASSERT_TRUE(catalogue) << mode.catalogue;
      for (const auto& record : catalogue->data)
        for (size_t i = 0; i < record.boardData.size(); ++i)
          Check(mode, record.boardData[i], screen,
                std::string(mode.scene) + " " + record.categoryName + " board " + std::to_string(i) + " at " +
                    std::to_string(static_cast<int>(screen.x)));
    }
}

TEST_F(WordListLayout, TheLongestWordsFitOnTheWidestBoard) {
  // Twelve letters, the longest a list may hold, of the widest capitals, as many as a board has.
  auto widest = Assets::Load<BoardData>("boards/Bird/Bird_8.json");
  ASSERT_TRUE(widest && widest->Columns == 12);
  auto board = std::make_shared<BoardData>(*widest);
  for (auto& word : board->SearchWords) word.Word = std::string(12, 'W');
  board->SearchWords.push_back({false, "MMMMMMMMMMMM"});
  for (Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}})
    Check(kModes[0], board, screen, "twelve-letter words at " + std::to_string(static_cast<int>(screen.x)));
}
