// The game screen controller and its companions in the real game scenes: the start popup's
// states, the banner 5 s in, the word-info window (pausing and resuming the play timer in every
// game scene, the word with its category picture and its meaning), and the meanings file.
#include "game/screens/GameUIHandler.h"

#include <gtest/gtest.h>

#include "game/puzzle/Timer.h"
#include "game/screens/StartPopup.h"
#include "game/screens/WordInfo.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/GameScreen.h"

namespace {
class GameScreen : public EngineTest {
 protected:
  GameObject* Find(const std::string& path) { return SceneManager::activeScene().FindPath(path); }
  // The button is pressed directly, without going through the pointer, so the check that the
  // object is active stands in for what a player could reach. A failed ASSERT leaves only this
  // helper: the failure is recorded and the calling test carries on.
  void Click(const std::string& path) {
    GameObject* o = Find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    o->GetComponent<Button>()->Press();
  }
};

TEST_F(GameScreen, TheStartPopupHoldsThePlayAreaBackUntilStart) {
  struct Case {
    const char* scene;
    bool timerRestarts;
    const char* name;  // the header's big line: the category, or what the mode is about
  };
  for (Case c : {Case{"GameCasual", true, "Bird"}, Case{"GameDaily", false, "Today's puzzle"},
                 Case{"GameChallenge", false, "Beat the clock"}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(SceneManager::LoadSceneNow(c.scene));
    Frames(1);
    for (const char* path :
         {"WordsGrid", "Canvas/WordListHolder/SearchingWordsList", "Canvas/PauseHolder", "Canvas/Stats/Timer/Panel"})
      EXPECT_FALSE(Find(path)->activeSelf()) << path;
    EXPECT_FALSE(Find("Canvas/StartPopup")->activeSelf());
    EXPECT_EQ(Find("Canvas/Header/NameHolder/CategoryName")->GetComponent<Text>()->text, c.name) << "not \"Animal\"";
    Frames(47);
    EXPECT_FALSE(Find("Canvas/StartPopup")->activeSelf());
    Frames(1);
    EXPECT_TRUE(Find("Canvas/StartPopup")->activeSelf()) << "0.8 s in";
    EXPECT_FALSE(Timer::instance->timerGoing);
    Click("Canvas/StartPopup/Start");
    EXPECT_FALSE(Find("Canvas/StartPopup")->activeSelf());
    for (const char* path :
         {"WordsGrid", "Canvas/WordListHolder/SearchingWordsList", "Canvas/PauseHolder", "Canvas/Stats/Timer/Panel"})
      EXPECT_TRUE(Find(path)->activeSelf()) << path;
    EXPECT_EQ(Timer::instance->timerGoing, c.timerRestarts);
    // Resetting "firstPlayThru" does not keep the popup from opening.
    StartPopup::instance->ResetFirstPlayThru();
  }
  ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
  Frames(50);
  EXPECT_TRUE(Find("Canvas/StartPopup")->activeSelf());
}

// Daily Puzzle and Challenge are played without a category choice: each keeps its progress under
// its own name, the Casual category last chosen is left as it was, and the header names the mode.
TEST_F(GameScreen, DailyAndChallengeBoardsKeepTheirOwnProgressAndLeaveCasualAlone) {
  struct Case {
    const char* scene;
    const char* file;
    const char* title;
  };
  const std::string bird = R"({"categoryName":"Bird","currentBoardIndex":2,"levelScore":120})";
  ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("Bird_SaveData.json"), bird));
  for (Case c : {Case{"GameDaily", "Daily_SaveData.json", "DAILY PUZZLE"},
                 Case{"GameChallenge", "Challenge_SaveData.json", "CHALLENGE"}}) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(SceneManager::LoadSceneNow(c.scene));
    auto frames = [this](int n) { Frames(n); };
    ASSERT_TRUE(PlayPastStartPopup(frames));
    EXPECT_EQ(Find("Canvas/Header/TitleHolder/Title")->GetComponent<Text>()->text, c.title);
    ASSERT_GT(DragEveryWord(frames), 0);
    Frames(10);
    auto saved = Storage::ReadText(DataFile(c.file));
    ASSERT_TRUE(saved.has_value()) << c.file << " was not written";
    EXPECT_NE(saved->find("\"currentBoardIndex\":1,"), std::string::npos) << *saved;
    EXPECT_EQ(Storage::ReadText(DataFile("Bird_SaveData.json")).value_or(""), bird) << "Casual progress untouched";
  }
}

TEST_F(GameScreen, TheBannerComesFiveSecondsIntoTheGame) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
  ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));  // 1.87 s
  Frames(180);                                                    // 4.87 s
  GameObject* banner = SceneManager::survivors().FindPath("AdNetworkOverlay/Banner");
  EXPECT_TRUE(!banner || !banner->activeSelf());
  Frames(90);  // past 5 s, and past the stand-in's 1 s load
  banner = SceneManager::survivors().FindPath("AdNetworkOverlay/Banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
}

TEST_F(GameScreen, TheWordInfoWindowPausesAndResumesThePlayTimerInEveryGameScene) {
  for (const char* scene : {"GameCasual", "GameDaily", "GameChallenge"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
    Timer::instance->ResumeTimer();  // the start popup left it held outside GameCasual
    Transform* first = Find("Canvas/WordListHolder/SearchingWordsList")->transform().GetChild(0);
    ASSERT_NE(first, nullptr);
    GameObject* entry = first->gameObject();
    const std::string word = entry->transform().Find("WordToFind/Text")->gameObject()->GetComponent<Text>()->text;
    entry->GetComponent<Button>()->Press();
    EXPECT_TRUE(log.Contains("Btn Description: " + word));
    EXPECT_FALSE(Timer::instance->timerGoing);
    GameObject* window = Find("Canvas/WordInfo");
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(window->transform().localScale, Vector3(0, 0, 0));
    Frames(18);
    EXPECT_NEAR(window->transform().localScale.x, 1, 1e-4);
    EXPECT_EQ(Find("Canvas/WordInfo/Word")->GetComponent<Text>()->text, word);
    // The meaning comes from content/definitions.json; the first word of each first board has one.
    const std::string meaning = Find("Canvas/WordInfo/word_Text")->GetComponent<Text>()->text;
    EXPECT_FALSE(meaning.empty());
    if (std::string(scene) == "GameCasual") {
      EXPECT_EQ(meaning, "Nocturnal bird of prey with hawk-like beak and claws and large head with front-facing eyes");
    }
    EXPECT_EQ(Assets::PathOf(Find("Canvas/WordInfo/word_Image")->GetComponent<Image>()->sprite.get()),
              "pictures/categories/Bird.svg");
    Click("Canvas/WordInfo/Close");
    EXPECT_TRUE(Timer::instance->timerGoing) << "resumed in every game scene";
    Frames(29);
    EXPECT_TRUE(window->activeSelf());
    Frames(2);
    EXPECT_FALSE(window->activeSelf());
  }
}

// A word without a meaning (a given name has none) shows no empty band: the meaning's text is
// hidden, the panel is shorter by its height and the pieces above and below it close up; a word
// with a meaning brings the full layout back.
TEST_F(GameScreen, TheWordInfoWindowClosesUpWhenAWordHasNoMeaning) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("GameCasual"));
  ASSERT_TRUE(PlayPastStartPopup([this](int n) { Frames(n); }));
  Find("Canvas/WordListHolder/SearchingWordsList")
      ->transform()
      .GetChild(0)
      ->gameObject()
      ->GetComponent<Button>()
      ->Press();
  Frames(18);
  Text* word = Find("Canvas/WordInfo/Word")->GetComponent<Text>();
  GameObject* meaning = Find("Canvas/WordInfo/word_Text");
  Image* panel = Find("Canvas/WordInfo/Panel")->GetComponent<Image>();
  auto y = [this](const char* path) { return Find(path)->transform().localPosition.y; };
  ASSERT_TRUE(meaning->activeSelf());
  ASSERT_FALSE(meaning->GetComponent<Text>()->text.empty());
  const float band = meaning->GetComponent<Text>()->size.y;
  const float panelHeight = panel->size.y;
  const float wordY = y("Canvas/WordInfo/Word"), pictureY = y("Canvas/WordInfo/word_Image");
  const float closeY = y("Canvas/WordInfo/Close");
  ASSERT_GT(band, 0);

  word->text = "NOSUCHWORD";
  Frames(1);
  EXPECT_FALSE(meaning->activeSelf());
  EXPECT_FLOAT_EQ(panel->size.y, panelHeight - band);
  EXPECT_FLOAT_EQ(y("Canvas/WordInfo/Word"), wordY - band / 2);
  EXPECT_FLOAT_EQ(y("Canvas/WordInfo/word_Image"), pictureY - band / 2);
  EXPECT_FLOAT_EQ(y("Canvas/WordInfo/Close"), closeY + band / 2);
  // Everything still sits inside the shorter panel.
  EXPECT_LT(y("Canvas/WordInfo/Word"), panel->size.y / 2);
  EXPECT_GT(y("Canvas/WordInfo/Close"), -panel->size.y / 2);

  word->text = "OWL";
  Frames(1);
  EXPECT_TRUE(meaning->activeSelf());
  EXPECT_FLOAT_EQ(panel->size.y, panelHeight);
  EXPECT_FLOAT_EQ(y("Canvas/WordInfo/Word"), wordY);
  EXPECT_FLOAT_EQ(y("Canvas/WordInfo/Close"), closeY);
}

TEST_F(GameScreen, MeaningsComeFromTheContentInEitherFormAndAnyCase) {
  // The content directory is shared by the whole process, so it is kept here and put back after
  // the loop; otherwise later tests would read their content from the temporary folder.
  const std::string content = Storage::ContentDirectory();
  const std::string dir = MakeTempDir("meanings");
  struct Case {
    const char* file;
    const char* category;
    const char* word;
    const char* meaning;
  };
  // A key matches in either case, and a word inside the category's section wins over the same word
  // at the top level: CRANE is a bird under Bird, but falls back to the machine under Job, which
  // has no section. A value that is not a string, JSON that breaks off and an absent file each
  // give an empty meaning.
  const Case cases[] = {
      {R"({"OWL": "A bird of the night."})", "Bird", "OWL", "A bird of the night."},
      {R"({"owl": "A bird of the night."})", "Bird", "OWL", "A bird of the night."},
      {R"({"Bird": {"CRANE": "A tall wading bird."}, "CRANE": "A lifting machine."})", "Bird", "CRANE",
       "A tall wading bird."},
      {R"({"Bird": {"CRANE": "A tall wading bird."}, "CRANE": "A lifting machine."})", "Job", "CRANE",
       "A lifting machine."},
      {R"({"OWL": 3})", "Bird", "OWL", ""},
      {R"({"OWL": )", "Bird", "OWL", ""},
      {nullptr, "Bird", "OWL", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    // Removed first so that the case without a file does not find the one written by the case
    // before it.
    Storage::Remove(dir + "/definitions.json");
    if (c.file) {
      ASSERT_TRUE(Storage::WriteTextAtomic(dir + "/definitions.json", c.file));
    }
    Storage::SetContentDirectory(dir);
    // Drops the definitions read for the previous case, so that the lookup below reads this case's
    // file.
    WordInfo::ForgetDefinitions();
    EXPECT_EQ(WordInfo::MeaningOf(c.category, c.word), c.meaning);
  }
  Storage::SetContentDirectory(content);
  WordInfo::ForgetDefinitions();
}
}  // namespace
