#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/JsonRecord.h"
#include "platform/assets/SceneDescription.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
// Adds nothing to EngineTest but a suite name of its own; EnterScene and log, used below, come
// from the base.
class Descriptions : public EngineTest {};

// Reference paths start at a root object, and inside a template at the template's own root, as in
// "Tile/Face". Board names Button twice, once for a component field (peer) and once for an object
// field (other), so one path is resolved in both ways.
const char* kScene = R"({
  "templates": {"Tile": {"name": "Tile", "components": [{"type": "Probe", "fields": {
      "label": "tile", "number": 7, "numbers": [1, 2], "other": {"object": "Tile/Face"}}}],
      "children": [{"name": "Face"}]}},
  "objects": [
    {"name": "Canvas", "children": [
      {"name": "Button", "components": [{"type": "Probe", "fields": {"label": "button"}}]},
      {"name": "Board", "position": [1, 2, 3], "components": [{"type": "Probe", "fields": {
          "label": "board", "ratio": 0.5, "peer": {"object": "Canvas/Button"}, "spawn": "Tile",
          "other": {"object": "Canvas/Button"}}}]}]}]})";

TEST_F(Descriptions, ASceneWithReferencesTemplatesAndBindingsLoadsAndRuns) {
  Probe::Journal().clear();
  EnterScene("Demo", kScene);
  GameObject* board = SceneManager::activeScene().FindPath("Canvas/Board");
  ASSERT_NE(board, nullptr);
  Probe* p = board->GetComponent<Probe>();
  EXPECT_EQ(p->ratio, 0.5f);
  EXPECT_EQ(board->transform().localPosition, Vector3(1, 2, 3));
  ASSERT_NE(p->peer, nullptr);
  EXPECT_EQ(p->peer->label, "button");
  EXPECT_EQ(p->other, SceneManager::activeScene().FindPath("Canvas/Button"));
  EXPECT_EQ(Probe::Journal(),
            (std::vector<std::string>{"button.Awake", "button.OnEnable", "board.Awake", "board.OnEnable"}));

  // Copies of a template carry its field values, and references inside it point into the copy.
  GameObject* a = GameObject::Instantiate(p->spawn, &board->transform());
  GameObject* b = GameObject::Instantiate(p->spawn, &board->transform());
  ASSERT_TRUE(a && b);
  Probe* pa = a->GetComponent<Probe>();
  EXPECT_EQ(pa->number, 7);
  EXPECT_EQ(pa->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(pa->other, a->transform().Find("Face")->gameObject());
  pa->number = 8;
  EXPECT_EQ(b->GetComponent<Probe>()->number, 7) << "copies are independent";
  EXPECT_TRUE(pa->isActiveAndEnabled()) << "a copy under a live parent runs its lifecycle";
}

TEST_F(Descriptions, AButtonClickRunsTheBoundOperation) {
  struct Clicker : EventBinding {};
  EnterScene("Demo", kScene);
  json bind = json::parse(R"([{"object": "Canvas/Board", "component": "Probe", "method": "Click"}])");
  EventBinding click;
  LoadContext ctx;
  // The context has no scene of its own here, so the test supplies the lookup. It must be set
  // before RunDeferred, which finishes the references that Read put off.
  ctx.findObject = [](const std::string& path) { return SceneManager::activeScene().FindPath(path); };
  ASSERT_TRUE(FieldTraits<EventBinding>::Read(bind, click, ctx));
  ASSERT_TRUE(ctx.RunDeferred()) << ctx.error();
  // Invoked twice to show that a binding stays usable after its first call; clicks must end at 2,
  // one for each.
  click.Invoke();
  click.Invoke();
  EXPECT_EQ(SceneManager::activeScene().FindPath("Canvas/Board")->GetComponent<Probe>()->clicks, 2);
}

// An object "N0" holding "N1" holding ... down to "N<levels-1>", as description text; the
// innermost one also gets the keys in `innermost`.
std::string NestedObjects(int levels, const std::string& innermost = "") {
  // The first loop opens the objects from the outside in and leaves all of them open; the second
  // closes them. NestedObjects(2) opens {"name": "N0", "children": [{"name": "N1" and then adds
  // "}]" and "}".
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += std::string(i ? ", \"children\": [" : "") + "{\"name\": \"N" + std::to_string(i) + "\"" +
            (i + 1 == levels ? innermost : "");
  // Every closer but the last also ends the "children" list around its object; the outermost
  // object is in no list, so it gets a bare brace.
  for (int i = 0; i < levels; ++i) text += i + 1 < levels ? "}]" : "}";
  return text;
}

// Local templates T0 ... T<count-1>, each made from the next; the scene uses T0.
std::string TemplateChain(int count) {
  // TemplateChain(2) gives T0 with "template": "T1", and T1 with none. The object "A" is then
  // built through both.
  std::string text = "{\"templates\": {";
  for (int i = 0; i < count; ++i) {
    text += std::string(i ? ", " : "") + "\"T" + std::to_string(i) + "\": {\"name\": \"T" + std::to_string(i) + "\"";
    // The last template names no other, so the chain is long but ends, and the refusal is about
    // its length rather than a cycle.
    if (i + 1 < count) text += ", \"template\": \"T" + std::to_string(i + 1) + "\"";
    text += "}";
  }
  return text + "}, \"objects\": [{\"name\": \"A\", \"template\": \"T0\"}]}";
}

TEST_F(Descriptions, BadInputFailsWithOneErrorNamingTheFaultAndTheSceneIsNotEntered) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  std::vector<Case> cases = {
      {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",,}]}", "test:Bad: line 2, column 16: malformed JSON"},
      {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "test:Bad: A: Nope: unknown component type"},
      {"unknown field", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
          {"type": "Probe", "fields": {"colour": 1}}]}]}]})",
       "test:Bad: A/B: Probe.colour: unknown field"},
      {"wrong value type",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"number": "7"}}]}]})",
       "test:Bad: A: Probe.number: expected a whole number, found a string"},
      {"list element of wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
          "fields": {"numbers": [1, true]}}]}]})",
       "test:Bad: A: Probe.numbers[1]: expected a whole number, found a boolean"},
      {"dangling object reference", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
          "fields": {"other": {"object": "A/Missing"}}}]}]})",
       "test:Bad: A: Probe.other: reference \"A/Missing\" does not resolve"},
      {"reference to an object without the component", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
          "fields": {"peer": {"object": "B"}}}]}, {"name": "B"}]})",
       "test:Bad: A: Probe.peer: object \"B\" has no component of the referenced type"},
      {"missing template",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"spawn": "Ghost"}}]}]})",
       "test:Bad: A: Probe.spawn: template \"Ghost\" does not resolve"},
      {"unknown object key", R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
       "test:Bad: A: unknown key \"postion\""},
      {"bad vector", R"({"objects": [{"name": "A", "position": [1]}]})", "test:Bad: A: position: expected [x, y, z]"},
      // The parser's out-of-range error used to escape as an exception and end the program.
      {"number too large for a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
       "test:Bad: line 1, column 45: key \"objects[0].position[0]\": malformed JSON (number overflow parsing '1e400')"},
      {"JSON nested too deep", "{\"objects\": " + std::string(300, '[') + std::string(300, ']') + "}",
       "test:Bad: line 1, column 268: malformed JSON (nested more than 256 levels deep)"},
      // Building is recursive: 20,000 levels used to overflow the stack.
      {"objects nested too deep", "{\"objects\": [" + NestedObjects(65) + "]}",
       "objects nest more than 64 levels deep"},
      {"a deep template placed deep",
       "{\"templates\": {\"Deep\": " + NestedObjects(40) + "}, \"objects\": [" +
           NestedObjects(30, ", \"template\": \"Deep\"") + "]}",
       "objects nest more than 64 levels deep with template \"Deep\""},
      {"templates made from templates too many times", TemplateChain(40), "is built from more than 32 templates"},
  };
  EnterScene("Good", R"({"objects": [{"name": "Kept"}]})");
  for (auto& c : cases) {
    log.Clear();
    SceneManager::Register(
        "Bad", [&c](Scene& s, std::string& e) { return SceneDescription::BuildFromText(c.text, "test:Bad", s, e); });
    EXPECT_FALSE(SceneManager::LoadSceneNow("Bad")) << c.what;
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Good") << c.what;
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.what;
    EXPECT_NE(log.lines().back().text.find(c.error), std::string::npos)
        << c.what << "\n  got: " << log.lines().back().text << "\n  want: " << c.error;
  }
}

// A record for the round trip. The defaults differ from what the JSON sets, so a key that was
// absent can be told from one that was read.
struct SaveRecord {
  std::string categoryName;
  int currentBoardIndex = -1;
  int levelScore = 0;
  float ratio = 0.1f;
  // The order of the Field calls is the order of the keys in the written JSON; changing it changes
  // the text compared below.
  static void Fields(RecordBuilder<SaveRecord>& r) {
    r.Field("categoryName", &SaveRecord::categoryName)
        .Field("currentBoardIndex", &SaveRecord::currentBoardIndex)
        .Field("levelScore", &SaveRecord::levelScore)
        .Field("ratio", &SaveRecord::ratio);
  }
};

TEST_F(Descriptions, RecordsRoundTripAsCompactJsonInFieldOrder) {
  SaveRecord r;
  // The name holds a letter outside ASCII, which is written as it is in UTF-8, and quotes, which
  // must be escaped. The ratio is a float and must be written as 0.1, not as the longer digits of
  // its double value.
  r.categoryName = "Vögel \"A\"";
  EXPECT_EQ(JsonUtility::ToJson(r),
            "{\"categoryName\":\"Vögel \\\"A\\\"\",\"currentBoardIndex\":-1,\"levelScore\":0,\"ratio\":0.1}");
  SaveRecord back;
  // The key "extra" belongs to no field and is passed over, whereas an unknown field in a scene
  // description is an error.
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"levelScore": 42, "extra": 1, "categoryName": "Car"})", back));
  EXPECT_EQ(back.levelScore, 42);
  EXPECT_EQ(back.categoryName, "Car");
  EXPECT_EQ(back.currentBoardIndex, -1) << "absent keys keep their value";
  std::string error;
  EXPECT_FALSE(JsonUtility::FromJsonOverwrite(R"({"levelScore": "x"})", back, &error));
  EXPECT_EQ(back.levelScore, 42) << "a failed read changes nothing";
  // Empty text is not valid JSON and fails; it does not count as a record with no keys.
  EXPECT_FALSE(JsonUtility::FromJsonOverwrite("", back, &error));
}
}  // namespace

namespace {
TEST_F(Descriptions, ABadBaseIsRefusedWithAnErrorNamingIt) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (Case c : {Case{R"({"base": "../GameCasual", "objects": []})", "must name a file of content/scenes/base"},
                 Case{R"({"base": "", "objects": []})", "must name a file of content/scenes/base"},
                 Case{R"({"base": 3, "objects": []})", "must name a file of content/scenes/base"},
                 Case{R"({"base": "NoSuchBase", "objects": []})", "NoSuchBase"}}) {
    SCOPED_TRACE(c.text);
    Scene scene("Bad");
    std::string error;
    EXPECT_FALSE(SceneDescription::BuildFromText(c.text, "bad", scene, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}
TEST_F(Descriptions, ADescriptionChangedOnDiskIsBuiltFromItsNewText) {
  // Descriptions are kept parsed between builds; a changed file (scene or base) must not build
  // as it was.
  const std::string content = MakeTempDir("content"), saved = Storage::ContentDirectory();
  Storage::SetContentDirectory(content);
  std::filesystem::create_directories(content + "/scenes/base");
  auto write = [&](const std::string& rel, const std::string& text) {
    ASSERT_TRUE(Storage::WriteTextAtomic(content + "/scenes/" + rel, text));
  };
  auto roots = [](const std::string& name, std::string& error) {
    Scene scene(name);
    std::vector<std::string> names;
    if (SceneDescription::Build(name, scene, error))
      for (auto& root : scene.roots()) names.push_back(root->name);
    return names;
  };
  struct Step {
    const char* base;
    const char* scene;
    std::vector<std::string> roots;
    const char* error;
  };
  const std::vector<Step> steps = {
      {R"({"objects": [{"name": "FromBase"}]})",
       R"({"base": "B", "objects": [{"name": "First"}]})",
       {"FromBase", "First"},
       ""},
      {R"({"objects": [{"name": "FromBase"}]})",
       R"({"base": "B", "objects": [{"name": "Second"}]})",
       {"FromBase", "Second"},
       ""},
      {R"({"objects": [{"name": "NewBase"}]})",
       R"({"base": "B", "objects": [{"name": "Second"}]})",
       {"NewBase", "Second"},
       ""},
      {R"({"objects": [{"name": "NewBase"}]})", R"({"base": "B", "objects": [)", {}, "malformed JSON"},
      {R"({"objects": [{"name": "NewBase"}})",
       R"({"base": "B", "objects": [{"name": "Second"}]})",
       {},
       "base scenes/base/B.json: line 1"},
      {R"({"objects": [{"name": "NewBase"}]})",
       R"({"base": "B", "objects": [{"name": "Second"}]})",
       {"NewBase", "Second"},
       ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.scene);
    write("base/B.json", step.base);
    write("S.json", step.scene);
    for (int again = 0; again < 2; ++again) {
      std::string error;
      EXPECT_EQ(roots("S", error), step.roots);
      EXPECT_NE(error.find(step.error), std::string::npos) << error;
    }
  }
  Storage::SetContentDirectory(saved);
  std::filesystem::remove_all(content);
}
}  // namespace
