// Automation scripts: which lines parse, and what a run of them does and reports, on a small
// scene of a row of colliders and a button that shows a panel (AutomationScene.json here).
#include "platform/automation/Automation.h"

#include <fstream>
#include <sstream>

#include "platform/assets/ClassFields.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Graphic.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
// Records the order in which colliders are entered and pressed.
class EnterRecorder : public Component {
  WH_COMPONENT(EnterRecorder)
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  void OnMouseDown() override { Journal().push_back("down " + name()); }
  void OnMouseEnter() override { Journal().push_back("enter " + name()); }
  void OnMouseUp() override { Journal().push_back("up " + name()); }
};
WH_REGISTER_COMPONENT(EnterRecorder) {}

class AutomationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Camera::SetScreenSize({1080, 1920});
    EnterRecorder::Journal().clear();
    std::ifstream in(std::string(WORDHUNT_TEST_DIR) + "/platform/automation/AutomationScene.json");
    std::stringstream text;
    text << in.rdbuf();
    EnterScene("AutomationTest", text.str());
  }

  // Parses and runs; returns "" when every step held, else the failure line.
  std::string RunScript(const std::string& text) {
    AutomationScript script;
    std::string error;
    if (!script.Parse(text, "t.wh", error)) return "parse: " + error;
    AutomationDriver driver;
    driver.stepFrame = [] {
      Runtime::Step(Runtime::kHeadlessDt);
      return true;
    };
    driver.screenshot = [this](const std::string& file) {
      shots.push_back(file);
      return true;
    };
    std::string failure;
    return script.Run(driver, failure) ? "" : failure;
  }
  std::vector<std::string> shots;
};
}  // namespace

TEST(AutomationParse, AcceptsEveryStepOfTheLanguage) {
  struct Case {
    const char* line;
    StepKind kind;
  };
  for (Case c : {Case{"wait 0.5", StepKind::Wait},
                 Case{"frames 3", StepKind::Frames},
                 Case{"press Canvas/WinPopup/Next", StepKind::Press},
                 Case{"drag WordsGrid/#12", StepKind::Drag},
                 Case{"release", StepKind::Release},
                 Case{"click 540 960", StepKind::Click},
                 Case{"key back", StepKind::KeyBack},
                 Case{"key left", StepKind::Key},
                 Case{"key right", StepKind::Key},
                 Case{"key up", StepKind::Key},
                 Case{"key down", StepKind::Key},
                 Case{"key space", StepKind::Key},
                 Case{"key enter", StepKind::Key},
                 Case{"until scene MainMenu 10", StepKind::UntilScene},
                 Case{"until active Canvas/WinPopup 2.5", StepKind::UntilActive},
                 Case{"key tab", StepKind::Key},
                 Case{"key shift+tab", StepKind::Key},
                 Case{"expect scene MainMenu", StepKind::ExpectScene},
                 Case{"expect active Canvas/Panel", StepKind::ExpectActive},
                 Case{"expect inactive Canvas/Panel", StepKind::ExpectInactive},
                 Case{"expect text Canvas/Score \"12 points\"", StepKind::ExpectText},
                 Case{"expect file Bird_SaveData.json \"{}\"", StepKind::ExpectFile},
                 Case{"screenshot out.png", StepKind::Screenshot},
                 Case{"dump tree.json", StepKind::Dump},
                 Case{"  click Canvas/Play   # a comment after the step", StepKind::Click},
                 Case{"expect position Canvas/Title/#2 0 2000", StepKind::ExpectPosition},
                 Case{"expect scale Canvas/Start 0.1", StepKind::ExpectScale},
                 Case{"expect alpha Background 1", StepKind::ExpectAlpha},
                 Case{"expect field GameManager GameManager.playSfx true", StepKind::ExpectField},
                 Case{"expect field class GameManager.instance \"GameManager\"", StepKind::ExpectField},
                 Case{"expect log \"Something went wrong!\"", StepKind::ExpectLog},
                 Case{"expect sound Menu_SFX_UIButtonPress", StepKind::ExpectSound},
                 Case{"expect sound Menu_SFX_UIButtonPress 2", StepKind::ExpectSound},
                 Case{"expect url \"https://example.org/\"", StepKind::ExpectUrl},
                 Case{"write AudioData.json \"{}\"", StepKind::Write},
                 Case{"remove AudioData.json", StepKind::Remove},
                 Case{"expect quit", StepKind::ExpectQuit}}) {
    AutomationScript s;
    std::string error;
    ASSERT_TRUE(s.Parse(c.line, "t.wh", error)) << c.line << ": " << error;
    ASSERT_EQ(s.steps().size(), 1u) << c.line;
    EXPECT_EQ(s.steps()[0].kind, c.kind) << c.line;
  }
}

TEST(AutomationParse, ReadsNumbersPathsAndQuotedTexts) {
  AutomationScript s;
  std::string error;
  ASSERT_TRUE(
      s.Parse("# heading\n\nwait 0.5\nwait 0.01\nclick 100 200.5\ndrag WordsGrid/#12\n"
              "expect text A/B \"say \\\"hi\\\"\\n# not a comment\"\n",
              "t.wh", error))
      << error;
  ASSERT_EQ(s.steps().size(), 5u);
  EXPECT_EQ(s.steps()[0].frames, 30);
  EXPECT_EQ(s.steps()[0].line, 3);
  EXPECT_EQ(s.steps()[1].frames, 1);  // a wait never rounds down to no frame
  EXPECT_TRUE(s.steps()[2].target.isPoint);
  EXPECT_EQ(s.steps()[2].target.point, (Vector2{100, 200.5f}));
  EXPECT_EQ(s.steps()[3].target.path, "WordsGrid/#12");
  EXPECT_EQ(s.steps()[4].text, "say \"hi\"\n# not a comment");
}

TEST(AutomationParse, RejectsBadLinesNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  for (Case c : {Case{"jump 3", "t.wh:1: unknown step 'jump'"},
                 Case{"frames 1\nwait", "t.wh:2: wait needs SECONDS"},
                 Case{"wait -1", "t.wh:1: wait needs SECONDS"},
                 Case{"frames 1.5", "t.wh:1: frames needs a whole number"},
                 Case{"click", "t.wh:1: click needs a TARGET"},
                 Case{"click 1 2 3", "t.wh:1: click needs a TARGET"},
                 Case{"release now", "t.wh:1: release takes nothing"},
                 Case{"key home", "t.wh:1: key needs one of"},
                 Case{"key shift+home", "t.wh:1: key needs one of"},
                 Case{"key tab tab", "t.wh:1: key needs one of"},
                 Case{"until scene MainMenu", "t.wh:1: until needs scene NAME SECONDS"},
                 Case{"until visible A 3", "t.wh:1: until needs scene NAME SECONDS"},
                 Case{"expect colour red", "t.wh:1: expect needs scene"},
                 Case{"expect text A/B hello", "t.wh:1: expect text needs PATH and a quoted"},
                 Case{"expect file x.json \"open", "t.wh:1: a quoted text is not closed"},
                 Case{"\n\nexpect scene \"Menu\"", "t.wh:3: a quoted text belongs only"},
                 Case{"screenshot", "t.wh:1: screenshot needs one FILE"},
                 Case{"expect text A \"\\q\"", "t.wh:1: unknown escape"},
                 Case{"expect position A 1", "t.wh:1: expect position needs PATH X Y"},
                 Case{"expect position A x 1", "t.wh:1: expect position needs PATH X Y"},
                 Case{"expect scale A", "t.wh:1: expect scale needs PATH and a number"},
                 Case{"expect alpha A \"1\"", "t.wh:1: a quoted text belongs only"},
                 Case{"expect field A playSfx true", "t.wh:1: expect field needs PATH Type.field VALUE"},
                 Case{"expect field A T.f {oops", "t.wh:1: expect field: VALUE must be JSON"},
                 Case{"expect log hello", "t.wh:1: expect log needs a quoted"},
                 Case{"expect url", "t.wh:1: expect url needs a quoted"},
                 Case{"expect sound", "t.wh:1: expect sound needs NAME"},
                 Case{"expect sound X 1.5", "t.wh:1: expect sound needs NAME"},
                 Case{"write ../x \"a\"", "t.wh:1: write needs a plain file NAME"},
                 Case{"write x.json", "t.wh:1: write needs a plain file NAME"},
                 Case{"remove a/b", "t.wh:1: remove needs a plain file NAME"},
                 Case{"remove \"x\"", "t.wh:1: a quoted text belongs only"}}) {
    AutomationScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(c.script, "t.wh", error)) << c.script;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.script << " gave: " << error;
  }
}

// Every number of every step: one that is not finite, or lies past what the step holds, is refused
// when the script is read (the words strtod reads as infinity or NaN used to wait no time at all).
TEST(AutomationParse, RefusesNumbersNoStepCanHold) {
  for (const char* line :
       {"wait 1e400", "wait inf", "wait -inf", "wait nan", "frames nan", "frames 1e400", "until scene A inf",
        "until active A nan", "press 1e300 5", "drag 5 -inf", "click nan 5", "click 2e6 5", "expect position A 1e39 0",
        "expect position A 0 nan", "expect scale A 1e39", "expect alpha A inf", "expect sound X 1e400",
        "expect sound X 3000000000", "expect field A T.f 1e400"}) {
    AutomationScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(line, "t.wh", error)) << line;
    std::string verb = std::string(line).substr(0, std::string(line).find(' '));
    EXPECT_EQ(error.rfind("t.wh:1: " + verb, 0), 0u) << line << " gave: " << error;
  }
}

// docs/automation.md carries the step list --help prints (scripts/automation_doc.sh writes it).
TEST(AutomationParse, TheDocsListTheStepsOfTheTable) {
  std::ifstream in(std::string(WORDHUNT_TEST_DIR) + "/../docs/automation.md");
  std::stringstream doc;
  doc << in.rdbuf();
  EXPECT_NE(doc.str().find("```\n" + Automation::StepHelp() + "```\n"), std::string::npos)
      << "run scripts/automation_doc.sh; the table lists:\n"
      << Automation::StepHelp();
}

TEST_F(AutomationTest, ClickingTheButtonTogglesThePanel) {
  EXPECT_EQ(RunScript("expect inactive Canvas/Panel\nclick Canvas/Toggle\nexpect active Canvas/Panel\n"
                      "expect text Canvas/Panel/Label \"Hello \\\"there\\\"\"\n"
                      "click 540 1660  # the same button by canvas coordinates\nexpect inactive Canvas/Panel\n"
                      "expect scene AutomationTest\nscreenshot a.png"),
            "");
  EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
}

TEST_F(AutomationTest, KeyStepsReachTheKeyboardFocus) {
  // The one button of the scene, by keyboard alone: focus it with Tab, press it with Enter and
  // with Space; Shift+Tab wraps round to it as well.
  EXPECT_EQ(RunScript("key tab\nkey enter\nexpect active Canvas/Panel\nkey space\nexpect inactive Canvas/Panel\n"
                      "key shift+tab\nkey enter\nexpect active Canvas/Panel"),
            "");
}

TEST_F(AutomationTest, UntilStepsWaitForTheirConditionOrFailAtTheLimit) {
  // The panel shows when the button is clicked; frames pass until it is, and no longer.
  int64_t before = Time::frameCount();
  EXPECT_EQ(RunScript("until active Canvas/Toggle 1\nuntil scene AutomationTest 1"), "");
  EXPECT_EQ(Time::frameCount(), before) << "a condition that holds lets no frame pass";
  EXPECT_EQ(RunScript("until active Canvas/Panel 0.5"),
            "t.wh:1: until active Canvas/Panel 0.5: found Canvas/Panel not active all along");
  EXPECT_EQ(Time::frameCount(), before + 30);
  EXPECT_EQ(RunScript("until scene Elsewhere 0.1"),
            "t.wh:1: until scene Elsewhere 0.1: found scene AutomationTest all along");
}

TEST_F(AutomationTest, FailuresNameTheLineTheStepAndWhatWasFound) {
  std::string save = DataFile("Bird_SaveData.json");
  ASSERT_TRUE(Storage::WriteTextAtomic(save, "{\"a\":1}"));
  struct Case {
    std::string script;
    std::string failure;
  };
  for (const Case& c : std::vector<Case>{
           {"frames 1\nexpect active Canvas/Panel", "t.wh:2: expect active Canvas/Panel: found inactive"},
           {"expect inactive Canvas/Toggle", "t.wh:1: expect inactive Canvas/Toggle: found active"},
           {"expect scene MainMenu", "t.wh:1: expect scene MainMenu: found scene AutomationTest"},
           {"click Canvas/Nope", "t.wh:1: click Canvas/Nope: found no object at Canvas/Nope"},
           {"press Canvas/Panel", "t.wh:1: press Canvas/Panel: found Canvas/Panel inactive"},
           {"expect text Canvas/Panel/Label \"Bye\"",
            "t.wh:1: expect text Canvas/Panel/Label \"Bye\": found \"Hello \\\"there\\\"\""},
           {"expect text Canvas/Toggle \"x\"",
            "t.wh:1: expect text Canvas/Toggle \"x\": found no Text on Canvas/Toggle"},
           {"expect file Bird_SaveData.json \"{}\"",
            "t.wh:1: expect file Bird_SaveData.json \"{}\": found \"{\\\"a\\\":1}\""},
           {"expect file Missing.json \"{}\"",
            "t.wh:1: expect file Missing.json \"{}\": found no file Missing.json in " + dataDir},
       }) {
    EXPECT_EQ(RunScript(c.script), c.failure) << c.script;
  }
  EXPECT_EQ(RunScript("expect file Bird_SaveData.json \"{\\\"a\\\":1}\""), "");
}

TEST_F(AutomationTest, WaitAndFramesLetTheRightNumberOfFramesPass) {
  int64_t before = Time::frameCount();
  EXPECT_EQ(RunScript("wait 0.5\nframes 4\nwait 0"), "");
  EXPECT_EQ(Time::frameCount() - before, 34);
}

TEST_F(AutomationTest, DragEntersEveryColliderOnTheWayAndReleaseGoesToThePressed) {
  EXPECT_EQ(RunScript("press Row/#0\ndrag Row/E\nrelease"), "");
  EXPECT_EQ(EnterRecorder::Journal(),
            (std::vector<std::string>{"down A", "enter B", "enter C", "enter D", "enter E", "up A"}));
}

TEST_F(AutomationTest, ChildIndexPathsAndSurvivorRootsResolve) {
  EXPECT_EQ(Automation::FindObject("Row/#2"), Automation::FindObject("Row/C"));
  EXPECT_EQ(Automation::FindObject("Row/#5"), nullptr);
  EXPECT_EQ(Automation::FindObject("Row/#-1"), nullptr);
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject::Create("Inner", &keeper->transform());
  GameObject::DontDestroyOnLoad(keeper);
  ASSERT_NE(Automation::FindObject("Keeper/Inner"), nullptr);
  EXPECT_EQ(Automation::FindObject("Keeper/Inner")->name, "Inner");
}

TEST_F(AutomationTest, TargetsAimAtTheCentreOfTheirGraphicOrCollider) {
  // Collider C at the world origin is the screen centre; the button at canvas (0, -700) is
  // 700 reference pixels below it.
  Vector2 c = Automation::ScreenPointOf(*Automation::FindObject("Row/C"));
  EXPECT_NEAR(c.x, 540, 0.5f);
  EXPECT_NEAR(c.y, 960, 0.5f);
  Vector2 b = Automation::ScreenPointOf(*Automation::FindObject("Canvas/Toggle"));
  EXPECT_NEAR(b.x, 540, 0.5f);
  EXPECT_NEAR(b.y, 1660, 0.5f);
  Camera::SetScreenSize({540, 960});
  Vector2 half = Automation::CanvasToScreen({1080, 1920});
  EXPECT_NEAR(half.x, 540, 0.01f);
  EXPECT_NEAR(half.y, 960, 0.01f);
}

TEST_F(AutomationTest, MotionStepsReadLocalPoseAndAlphaWithinTheirTolerance) {
  GameObject* panel = Automation::FindObject("Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  panel->transform().localScale = {0.5f, 0.5f, 1};
  panel->GetComponent<Image>()->color.a = 0.25f;
  EXPECT_EQ(RunScript("expect position Canvas/Panel 0 400\nexpect position Canvas/Panel 0.04 399.96\n"
                      "expect scale Canvas/Panel 0.5\nexpect alpha Canvas/Panel 0.25"),
            "");
  struct Case {
    const char* script;
    const char* failure;
  };
  for (Case c :
       {Case{"expect position Canvas/Panel 0 401", "t.wh:1: expect position Canvas/Panel 0 401: found position 0 400"},
        Case{"expect scale Canvas/Panel 1", "t.wh:1: expect scale Canvas/Panel 1: found scale 0.5 0.5"},
        Case{"expect alpha Canvas/Panel 1", "t.wh:1: expect alpha Canvas/Panel 1: found alpha 0.25"},
        Case{"expect alpha Row 1", "t.wh:1: expect alpha Row 1: found no graphic at or below Row"},
        Case{"expect scale Nope 1", "t.wh:1: expect scale Nope 1: found no object at Nope"}}) {
    EXPECT_EQ(RunScript(c.script), c.failure) << c.script;
  }
}

TEST_F(AutomationTest, FieldStepsCompareWhatTheDumpShows) {
  ClassFields::Add("AutomationTest.flag", [] { return nlohmann::ordered_json(true); });
  EXPECT_EQ(RunScript("expect field Canvas/Panel/Label Text.text \"Hello \\\"there\\\"\"\n"
                      "expect field Canvas/Panel Image.size [600, 200]\n"
                      "expect field Canvas/Panel Image.size [600.0004, 200]\n"
                      "expect field class AutomationTest.flag true"),
            "");
  struct Case {
    const char* script;
    const char* failure;
  };
  for (Case c : {Case{"expect field Canvas/Panel Image.size [600, 201]", "found [600,200]"},
                 Case{"expect field Canvas/Panel Image.nope 1", "found no field nope on Image"},
                 Case{"expect field Canvas/Panel Text.text \"x\"", "found no Text on Canvas/Panel"},
                 Case{"expect field class AutomationTest.flag false", "found true"},
                 Case{"expect field class Nobody.instance null", "found no class-level field Nobody.instance"}}) {
    std::string failure = RunScript(c.script);
    EXPECT_NE(failure.find(c.failure), std::string::npos) << c.script << " gave: " << failure;
  }
}

TEST_F(AutomationTest, LogSoundAndUrlStepsSeeWhatHappenedAfterTheScriptWasRead) {
  Log::Warning("before the script");
  AutomationScript script;
  std::string error;
  ASSERT_TRUE(
      script.Parse("expect log \"went wrong\"\nexpect sound Click 2\nexpect sound Click\n"
                   "expect url \"https://example.org/a\"",
                   "t.wh", error));
  Log::Error("Something went wrong!");
  Audio::NoteRequest("Click");
  Audio::NoteRequest("Pop");
  Audio::NoteRequest("Click");
  Application::OpenURL("https://example.org/a");
  AutomationDriver driver;
  driver.stepFrame = [] { return true; };
  std::string failure;
  EXPECT_FALSE(script.Run(driver, failure));
  // The second sound step only sees requests after the first one.
  EXPECT_EQ(failure, "t.wh:3: expect sound Click: found 0 time(s) among []");

  for (std::string bad :
       {"expect log \"before the script\"", "expect url \"https://example.org/a\"", "expect sound Click"})
    EXPECT_NE(RunScript(bad), "") << bad;
}

TEST_F(AutomationTest, WriteAndRemoveChangeFilesOfTheDataDirectoryMidRun) {
  EXPECT_EQ(RunScript("write AudioData.json \"{\\\"playMusic\\\":false}\"\n"
                      "expect file AudioData.json \"{\\\"playMusic\\\":false}\""),
            "");
  EXPECT_EQ(Storage::ReadText(DataFile("AudioData.json")).value_or(""), "{\"playMusic\":false}");
  EXPECT_EQ(RunScript("remove AudioData.json\nremove AudioData.json"), "");  // a missing file is fine
  EXPECT_FALSE(Storage::Exists(DataFile("AudioData.json")));
}

TEST_F(AutomationTest, DumpShowsTheClassLevelFields) {
  ClassFields::Add("AutomationTest.flag", [] { return nlohmann::ordered_json(true); });
  std::string file = DataFile("tree.json");
  ASSERT_EQ(RunScript("dump " + file), "");
  auto tree = nlohmann::json::parse(Storage::ReadText(file).value_or("{}"));
  EXPECT_EQ(tree["classFields"]["AutomationTest.flag"], true);
}

TEST_F(AutomationTest, AQuitEndsTheStepThatCausedItAndOnlyExpectQuitHoldsAfterwards) {
  auto run = [](const std::string& text) {
    AutomationScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(text, "t.wh", error)) << error;
    int frames = 0;
    AutomationDriver driver;
    driver.stepFrame = [&frames] {
      Runtime::Step(Runtime::kHeadlessDt);
      return ++frames < 3;  // the third frame asks to quit
    };
    driver.quitRequested = [&frames] { return frames >= 3; };
    std::string failure;
    return script.Run(driver, failure) ? std::string() : failure;
  };
  EXPECT_EQ(run("frames 1\nwait 1\nexpect quit\nexpect scene AutomationTest"), "");
  EXPECT_EQ(run("frames 1\nexpect quit"), "t.wh:2: expect quit: found the program still running");
  EXPECT_EQ(run("wait 1\nframes 1"), "t.wh:2: frames 1: found the program quitting");
}
