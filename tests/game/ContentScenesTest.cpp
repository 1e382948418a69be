// Every authored scene description builds: each component type is registered (nothing was
// dropped by the linker), every field exists and every reference resolves.
#include <gtest/gtest.h>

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
}  // namespace
