// Every authored scene description builds: each component type is registered (nothing was
// dropped by the linker), every field exists and every reference resolves.
#include <gtest/gtest.h>

#include "game/puzzle/DataSaver.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/ScoreManager.h"
#include "game/puzzle/WordsGrid.h"
#include "game/screens/GameUIHandler.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneDescription.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
class ContentScenes : public EngineTest {};

TEST_F(ContentScenes, EverySceneDescriptionBuilds) {
  auto files = Storage::ListFiles(Storage::ContentPath("scenes"), ".json", false);
  for (const std::string& file : files) {
    std::string name = file.substr(0, file.size() - 5);
    Scene scene(name);
    std::string error;
    EXPECT_TRUE(SceneDescription::Build(name, scene, error)) << error;
  }
}

TEST_F(ContentScenes, EveryTemplateBuilds) {
  auto files = Storage::ListFiles(Storage::ContentPath("templates"), ".json", false);
  for (const std::string& file : files) {
    std::string name = file.substr(0, file.size() - 5);
    std::string text = R"({"objects": [{"template": ")" + name + R"("}]})";
    Scene scene("templates");
    std::string error;
    EXPECT_TRUE(SceneDescription::BuildFromText(text, "template " + name, scene, error)) << error;
  }
}
// A scene may start from a shared base (content/scenes/base/NAME.json): its roots come first, and
// references run both ways between the base's objects and the scene's own.
TEST_F(ContentScenes, ASceneBuildsOnASharedBaseWithReferencesBothWays) {
  Scene scene("Derived");
  std::string error;
  const std::string text = R"({"base": "GameScreen", "objects": [
      {"name": "WordsGrid", "components": [{"type": "Probe", "fields": {"other": {"object": "Canvas/Header"}}}]}]})";
  ASSERT_TRUE(SceneDescription::BuildFromText(text, "derived", scene, error)) << error;
  ASSERT_GE(scene.roots().size(), 2u);
  EXPECT_EQ(scene.roots().front()->name, "Main Camera") << "the base's roots come first";
  EXPECT_EQ(scene.roots().back()->name, "WordsGrid");
  GameObject* grid = scene.FindPath("WordsGrid");
  EXPECT_EQ(grid->GetComponent<Probe>()->other, scene.FindPath("Canvas/Header"));
  // The base's choreographer holder points at the grid the scene supplied.
  const ComponentTypeInfo* holder = ComponentRegistry::Find("Tween_Casual_Objects");
  ASSERT_NE(holder, nullptr);
  Component* objects = nullptr;
  for (auto& c : scene.FindPath("Tween_Casual")->components())
    if (std::string(c->TypeName()) == "Tween_Casual_Objects") objects = c.get();
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(holder->FindField("obj_wordGrid")->write(holder->self(objects)), ordered_json({{"object", "WordsGrid"}}));

  // Without the grid the base's reference has nothing to point at.
  Scene bare("Bare");
  EXPECT_FALSE(SceneDescription::BuildFromText(R"({"base": "GameScreen", "objects": []})", "bare", bare, error));
  EXPECT_NE(error.find("WordsGrid"), std::string::npos) << error;
}

// The game scenes share one base; Daily Puzzle and Challenge give it their own selection asset,
// which reaches the base's components and those made from templates, while a Casual build after
// them still gets the shared one (the templates built under the swap are not kept for others).
TEST_F(ContentScenes, ASceneSwapsAnAssetForItsBaseAndTemplatesOnly) {
  struct Case {
    const char* scene;
    const char* selection;
  };
  for (Case c : {Case{"GameDaily", "gamedata/Daily.json"}, Case{"GameChallenge", "gamedata/Challenge.json"},
                 Case{"GameCasual", "gamedata/GameData.json"}}) {
    SCOPED_TRACE(c.scene);
    Scene scene(c.scene);
    std::string error;
    ASSERT_TRUE(SceneDescription::Build(c.scene, scene, error)) << error;
    auto selection = Assets::Load<GameData>(c.selection);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(scene.FindPath("GameUIHandler")->GetComponent<GameUIHandler>()->gameData, selection) << "base";
    EXPECT_EQ(scene.FindPath("ScoreManager")->GetComponent<ScoreManager>()->currentGameData, selection) << "base";
    EXPECT_EQ(scene.FindPath("WordsGrid")->GetComponent<WordsGrid>()->currentGameData, selection) << "template";
    EXPECT_EQ(scene.FindPath("GameManager")->GetComponent<DataSaver>()->currentGameData, selection)
        << "template in the base";
  }
  Scene bad("Bad");
  std::string error;
  for (const char* text : {R"({"assets": 3, "objects": []})", R"({"assets": {"a.json": 1}, "objects": []})"}) {
    EXPECT_FALSE(SceneDescription::BuildFromText(text, "bad", bad, error)) << text;
    EXPECT_NE(error.find("\"assets\" must map asset paths to asset paths"), std::string::npos) << error;
  }
}
}  // namespace
