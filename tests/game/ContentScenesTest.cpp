// Every authored scene description builds: each component type is registered (nothing was
// dropped by the linker), every field exists and every reference resolves.
#include <gtest/gtest.h>

#include "platform/assets/SceneDescription.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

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
}  // namespace
