// The result popups in the real game scenes: the stars by the score table (also as drawn
// pixels), the Next decision over the word checker's flags, the category-unlocked popup's
// picture table, and the level-failed popup of a countdown that starts at zero.
#include "game/screens/LevelCompletePopup.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "game/events/GameEvents.h"
#include "game/progress/DataManager.h"
#include "game/puzzle/GameLevelData.h"
#include "game/puzzle/ScoreManager.h"
#include "game/puzzle/WordChecker.h"
#include "game/screens/BgManager_Game.h"
#include "game/screens/GameUIHandler.h"
#include "game/screens/LevelUnlockedPopup.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Button.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
class ResultPopups : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WordChecker::boardCompleted = WordChecker::lastBoardCompleted = WordChecker::unlockNextCategory = false;
    // The category screen and the main menu stand in as empty scenes.
    for (const char* name : {"CategorySelect", "MainMenu"})
      SceneManager::Register(name, [](Scene&, std::string&) { return true; });
  }
  void TearDown() override {
    for (const char* name : {"CategorySelect", "MainMenu"}) SceneManager::Unregister(name);
    WordChecker::boardCompleted = WordChecker::lastBoardCompleted = WordChecker::unlockNextCategory = false;
    EngineTest::TearDown();
  }
  void Enter(const std::string& scene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
  }
  GameObject* Find(const std::string& path) { return SceneManager::activeScene().FindPath(path); }
  template <class T>
  T* Tagged(const char* tag) {
    GameObject* o = GameObject::FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

TEST_F(ResultPopups, StarsFollowTheScoreTableAndAreDrawnLitOrUnlit) {
  struct Case {
    float score;  // of a board whose maximum is 1000
    int stars;
  };
  const Case cases[] = {{1000, 3}, {900, 3}, {890, 2}, {450, 2}, {440, 1}, {0, 1}};
  for (const Case& c : cases) EXPECT_EQ(LevelCompletePopup::StarsFor(c.score / 10), c.stars) << c.score;

  FitToScreen({540, 960});
  Enter("GameCasual");
  OffscreenBackend target(540, 960);
  Renderer renderer(target);
  LevelCompletePopup* popup = LevelCompletePopup::instance;
  ScoreManager* score = Tagged<ScoreManager>("ScoreManager");
  ASSERT_TRUE(popup && score && popup->winPopup);
  popup->winPopup->SetActive(true);
  popup->winPopup->transform().localScale = {1, 1, 1};
  // The centre pixel of each star: gold where lit, the grey outline's fill where not.
  auto lit = [&](int i) {
    GameObject* star = Find("Canvas/WinPopup/Stars/Star" + std::to_string(i) + "/Off");
    Vector2 min, max;
    star->GetComponent<Image>()->WorldRect(min, max);
    Vector2 p = Camera::main()->WorldToScreenPoint((min + max) * 0.5f);
    renderer.Draw();
    SDL_Surface* s = target.surface();
    Uint32 v = static_cast<const Uint32*>(s->pixels)[static_cast<int>(p.y) * (s->pitch / 4) + static_cast<int>(p.x)];
    int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    return r > 200 && g > 140 && b < 120;
  };
  score->maxScore = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    score->currentScore = c.score;
    popup->Stars();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(i), i < c.stars) << "star " << i;
  }
  Font::Shutdown();
}

int unlocks = 0, nextLevels = 0, lastBoards = 0;
void CountUnlock() { ++unlocks; }
void CountNextLevel() { ++nextLevels; }
void CountLastBoard() { ++lastBoards; }

TEST_F(ResultPopups, NextRaisesTheEventOfTheFirstFlagThatHolds) {
  struct Case {
    bool unlock, board, last;
    int unlocks, nextLevels, lastBoards;
    bool windowHidden;  // 1.5 s later
  };
  const Case cases[] = {
      {true, true, false, 1, 0, 0, true},   {false, true, true, 0, 1, 0, false},   {false, false, true, 0, 0, 1, true},
      {false, true, false, 0, 1, 0, false}, {false, false, false, 0, 0, 0, false},
  };
  GameEvents::OnUnlockNextCategory.Subscribe(&CountUnlock);
  GameEvents::OnLoadNextLevel.Subscribe(&CountNextLevel);
  GameEvents::OnLastBoardCompleted.Subscribe(&CountLastBoard);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unlock) + std::to_string(c.board) + std::to_string(c.last));
    Enter("GameCasual");
    unlocks = nextLevels = lastBoards = 0;
    WordChecker::unlockNextCategory = c.unlock;
    WordChecker::boardCompleted = c.board;
    WordChecker::lastBoardCompleted = c.last;
    GameObject* window = LevelCompletePopup::instance->winPopup;
    window->SetActive(true);
    Tagged<GameUIHandler>("GameUIHandler")->LCPopup_Button_Next();
    EXPECT_EQ(unlocks, c.unlocks);
    EXPECT_EQ(nextLevels, c.nextLevels);
    EXPECT_EQ(lastBoards, c.lastBoards);
    if (c.nextLevels) continue;  // the scene reloads at the end of the frame
    Frames(89);
    EXPECT_TRUE(window->activeSelf());
    Frames(2);
    EXPECT_EQ(!window->activeSelf(), c.windowHidden);
  }
  GameEvents::OnUnlockNextCategory.Unsubscribe(&CountUnlock);
  GameEvents::OnLoadNextLevel.Unsubscribe(&CountNextLevel);
  GameEvents::OnLastBoardCompleted.Unsubscribe(&CountLastBoard);
}

TEST_F(ResultPopups, TheUnlockedPopupShowsTheNameAndThePictureOfTheTable) {
  Enter("GameCasual");
  auto* popup = Tagged<LevelUnlockedPopup>("GameUIHandler");
  auto* checker = Tagged<WordChecker>("WordsGrid");
  ASSERT_TRUE(popup && checker && popup->categoryImage);
  ASSERT_EQ(popup->categorySpriteList.size(), 23u);
  struct Case {
    const char* name;
    int index;
  };
  // "vegitable" is not in the table: the index stays where the previous unlock left it.
  for (Case c : {Case{"Bird", 0}, Case{"Vegitable", 22}, Case{"vegitable", 22}, Case{"Planet", 16}, Case{"Moon", 16}}) {
    SCOPED_TRACE(c.name);
    checker->nextCategoryName = c.name;
    popup->OnUnlockNextCategory();
    EXPECT_EQ(popup->categoryNameText->text, c.name);
    EXPECT_EQ(popup->imageIndex, c.index);
    EXPECT_EQ(popup->categoryImage->sprite, popup->categorySpriteList[static_cast<size_t>(c.index)]);
  }
  EXPECT_TRUE(popup->unlockPopup->activeSelf());
  // The category screen 0.5 s after the button.
  popup->Button_Category();
  Frames(29);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameCasual");
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "CategorySelect");
}

TEST_F(ResultPopups, TheUnlockedPopupIsReadyBeforeItOpens) {
  FitToScreen({540, 960});
  Enter("GameCasual");
  OffscreenBackend target(540, 960);
  Renderer renderer(target);
  auto* popup = Tagged<LevelUnlockedPopup>("GameUIHandler");
  auto* checker = Tagged<WordChecker>("WordsGrid");
  ASSERT_TRUE(popup && checker && popup->categoryImage && popup->categoryNameText);
  // Frames with time to spare, as at 60 a second, in which the renderer makes what may come.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      renderer.Draw();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  frames(30);
  // The category's last board is won: from here on the popup holds the next category, closed.
  checker->nextCategoryName = "Planet";
  WordChecker::unlockNextCategory = true;
  GameEvents::BoardCompletedMethod();
  EXPECT_FALSE(popup->unlockPopup->activeSelf());
  EXPECT_EQ(popup->categoryNameText->text, "Planet");
  EXPECT_EQ(popup->categoryImage->sprite, popup->categorySpriteList[16]);
  frames(120);  // the win popup's time
  const uint64_t made = renderer.picturesMadeForDraws();
  popup->OnUnlockNextCategory();  // as a press does, in the frame's update, before its draw
  renderer.Draw();
  frames(30);
  EXPECT_TRUE(popup->unlockPopup->activeSelf());
  EXPECT_EQ(renderer.picturesMadeForDraws(), made) << "the popup's pictures were made as it opened";
  Font::Shutdown();
}

TEST_F(ResultPopups, TheGameBackgroundFollowsTheCategoryAndFallsBackToPictureZero) {
  struct Case {
    const char* category;
    const char* picture;
  };
  auto data = Assets::Load<GameData>("gamedata/GameData.json");
  ASSERT_TRUE(data);
  const std::string saved = data->selectedCategoryName;
  for (Case c : {Case{"Bird", "Bird"}, Case{"Vegitable", "Vegitable"}, Case{"Planet", "Planet"},
                 Case{"NoSuchCategory", "Bird"}}) {
    SCOPED_TRACE(c.category);
    data->selectedCategoryName = c.category;
    ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
    Frames(1);
    auto* sprite = Find("Background")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(Assets::PathOf(sprite->sprite.get()), std::string("pictures/backgrounds/") + c.picture + ".svg");
  }
  data->selectedCategoryName = saved;
}

// A timed board allowed 0 s: GameOver at the first GUI pass, the failed popup 0.5 s later with
// Retry unclickable; the watch-advert button makes Retry blink back, clickable, 1.15 s after it.
TEST_F(ResultPopups, AZeroCountdownFailsTheBoardAndRetryWaitsForTheAdvertButton) {
  auto catalogue = Assets::Load<GameLevelData>("catalogues/Challenge.json");
  ASSERT_TRUE(catalogue);
  std::vector<std::pair<std::shared_ptr<BoardData>, float>> saved;
  for (auto& record : catalogue->data)
    for (auto& board : record.boardData) {
      saved.emplace_back(board, board->timeInSeconds);
      board->timeInSeconds = 0;
    }
  ASSERT_TRUE(SceneManager::LoadSceneNow("GameChallenge"));
  GameObject* failed = Find("Canvas/FailedPopup");
  Button* retry = Find("Canvas/FailedPopup/Retry")->GetComponent<Button>();
  Frames(30);
  EXPECT_FALSE(failed->activeSelf());
  Frames(2);
  ASSERT_TRUE(failed->activeSelf());
  EXPECT_FALSE(retry->interactable);
  retry->Press();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameChallenge");
  Find("Canvas/FailedPopup/WatchAd")->GetComponent<Button>()->Press();
  Frames(61);
  EXPECT_FALSE(retry->gameObject()->activeSelf()) << "1 s after the press Retry is gone";
  EXPECT_FALSE(retry->interactable);
  Frames(9);
  EXPECT_TRUE(retry->gameObject()->activeSelf());
  EXPECT_TRUE(retry->interactable);
  Find("GameUIHandler")->name = "OldScreen";  // gone once the scene is built again
  retry->Press();
  EXPECT_FALSE(failed->activeSelf());
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameChallenge");
  EXPECT_EQ(Find("OldScreen"), nullptr) << "the scene was loaded again";
  ASSERT_NE(Find("Canvas/FailedPopup"), nullptr);
  EXPECT_FALSE(Find("Canvas/FailedPopup")->activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (auto& [board, seconds] : saved) board->timeInSeconds = seconds;
}

// A run that has already won an ordinary board (boardCompleted set) and then wins the last board
// of the last category reaches the game-completed popup, whose button leads to the main menu.
TEST_F(ResultPopups, TheLastBoardOfTheLastCategoryEndsTheGameEvenAfterEarlierBoards) {
  auto data = Assets::Load<GameData>("gamedata/GameData.json");
  auto catalogue = Assets::Load<GameLevelData>("catalogues/Casual.json");
  ASSERT_TRUE(data && catalogue);
  const std::string saved = data->selectedCategoryName;
  data->selectedCategoryName = "Bird";
  Enter("GameCasual");
  ASSERT_TRUE(data->selectedBoardData);
  EXPECT_EQ(DragEveryWord([this](int n) { Frames(n); }), static_cast<int>(data->selectedBoardData->SearchWords.size()));
  EXPECT_TRUE(WordChecker::boardCompleted);

  const auto& last = catalogue->data.back();
  DataManager::Save_LevelData(Level_Data(last.categoryName, static_cast<int>(last.boardData.size()) - 1),
                              last.categoryName);
  data->selectedCategoryName = last.categoryName;
  Enter("GameCasual");
  EXPECT_GT(DragEveryWord([this](int n) { Frames(n); }), 0);
  EXPECT_TRUE(WordChecker::lastBoardCompleted);
  ASSERT_TRUE(Find("Canvas/WinPopup")->activeSelf());
  Frames(60);
  Find("Canvas/WinPopup/Next")->GetComponent<Button>()->Press();
  Frames(31);
  GameObject* completed = Find("Canvas/CompletedPopup");
  ASSERT_TRUE(completed->activeSelf()) << "the game-completed popup, not the next board";
  Frames(90);
  EXPECT_FALSE(Find("Canvas/WinPopup")->activeSelf()) << "hidden 1.5 s after Next";
  Find("Canvas/CompletedPopup/Home")->GetComponent<Button>()->Press();
  Frames(29);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "GameCasual");
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
  data->selectedCategoryName = saved;
}

// A board with a single word: the list lays it out alone, the find wins the board at once with
// the full score and three stars.
TEST_F(ResultPopups, ABoardWithOneWordIsWonByItsOneWord) {
  auto catalogue = Assets::Load<GameLevelData>("catalogues/Casual.json");
  ASSERT_TRUE(catalogue);
  auto& bird = catalogue->data.front();
  ASSERT_EQ(bird.categoryName, "Bird");
  auto original = bird.boardData.front();
  auto single = std::make_shared<BoardData>(*original);
  single->SearchWords.resize(1);
  bird.boardData.front() = single;
  Enter("GameCasual");
  EXPECT_EQ(Find("Canvas/WordListHolder/SearchingWordsList")->transform().childCount(), 1);
  EXPECT_EQ(DragEveryWord([this](int n) { Frames(n); }), 1);
  ASSERT_TRUE(Find("Canvas/WinPopup")->activeSelf());
  Frames(10);
  EXPECT_EQ(Find("Canvas/WinPopup/Score")->GetComponent<Text>()->text, "475");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Find("Canvas/WinPopup/Stars/Star" + std::to_string(i) + "/On")->activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  bird.boardData.front() = original;
}
}  // namespace
