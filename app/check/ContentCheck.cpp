#include "app/check/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>

#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "game/screens/SceneTags.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Fields.h"
#include "platform/assets/SceneDescription.h"
#include "platform/assets/Sprite.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"

namespace {
void GatherTags(const GameObject& o, std::set<std::string>& components, std::set<std::string>& tags) {
  if (!o.tag.empty()) tags.insert(o.tag);
  for (auto& c : o.components()) components.insert(c->TypeName());
  for (auto& child : o.children()) GatherTags(*child, components, tags);
}

// A text field whose name says "scene" (UIManager's mainMenuScene, GameUIHandler's scene_Menu)
// names the scene a button or a timer of the component loads.
void GatherSceneNames(const GameObject& o, const std::string& file,
                      std::vector<std::pair<std::string, std::string>>& out) {
  for (auto& c : o.components()) {
    const ComponentTypeInfo* info = ComponentRegistry::FindFor(*c);
    if (!info) continue;
    ordered_json fields = WriteFields(info->fields, info->self(c.get()));
    for (auto& [key, value] : fields.items()) {
      std::string lower = key;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
      if (lower.find("scene") == std::string::npos || !value.is_string() || value.get<std::string>().empty()) continue;
      out.emplace_back(value.get<std::string>(), std::string("named by ") + c->TypeName() + "." + key + " in " + file);
    }
  }
  for (auto& child : o.children()) GatherSceneNames(*child, file, out);
}

// Builds every scene description (without starting it) and reports the tag look-ups of its
// components that no object of the scene can answer, and scenes that do not build at all. From the
// start scene and every scene a component's field names, it follows each scene a start or a scene
// change can reach: each must exist and build, or the game stops at the screen that loads it.
std::vector<ContentFinding> CheckScenes() {
  std::vector<ContentFinding> findings;
  // Scene names still to check, with who names them ("" for a file of the folder or the start).
  std::deque<std::pair<std::string, std::string>> todo;
  for (auto& file : Storage::ListFiles(Storage::ContentPath("scenes"), ".json", false))
    todo.emplace_back(file.substr(0, file.size() - 5), "");
  // A start scene that does not exist is the settings' error (CheckLoadedFiles).
  const std::string start = BuildSettings::Get("startScene", "Loader");
  if (SceneDescription::Exists(start)) todo.emplace_back(start, "");
  std::set<std::string> checked;
  while (!todo.empty()) {
    auto [name, namedBy] = todo.front();
    todo.pop_front();
    if (!checked.insert(name).second) continue;
    const std::string rel = "scenes/" + name + ".json";
    Scene scene(name);
    std::string error;
    if (!SceneDescription::Build(name, scene, error)) {
      findings.push_back({ContentSeverity::Error, rel, "",
                          namedBy.empty() ? "the scene does not build: " + error
                                          : "the scene \"" + name + "\" (" + namedBy + ") cannot be loaded: " + error});
      continue;
    }
    std::set<std::string> components, tags;
    std::vector<std::pair<std::string, std::string>> named;
    for (auto& root : scene.roots()) {
      GatherTags(*root, components, tags);
      GatherSceneNames(*root, rel, named);
    }
    for (auto& n : named) todo.push_back(std::move(n));
    for (const MissingTag& m : FindMissingTags(name, components, tags))
      findings.push_back({ContentSeverity::Error, rel, "scene " + name,
                          m.component + " looks up the tag \"" + m.tag + "\", which no object of the scene carries"});
  }
  return findings;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The other files the game loads, loaded as the game loads them: templates built (not run),
// pictures and sounds opened, the starting selection and the build settings typed. At play time a
// bad picture or sound only gives a placeholder or silence, so here the loaders' error lines are
// findings too, named after the file being checked.
std::vector<ContentFinding> CheckLoadedFiles(LogCapture& loaded) {
  std::vector<ContentFinding> findings;
  auto error = [&](const std::string& file, const std::string& message) {
    findings.push_back({ContentSeverity::Error, file, "", message});
  };
  auto takeLogged = [&](const std::string& file) {
    for (const LogLine& line : loaded.lines())
      if (line.level == LogLevel::Error) error(file, line.text);
    loaded.Clear();
  };
  for (auto& file : Storage::ListFiles(Storage::ContentPath("templates"), ".json", false)) {
    const std::string name = file.substr(0, file.size() - 5), rel = "templates/" + file;
    Scene scene("templates");
    std::string why;
    if (!SceneDescription::BuildFromText(R"({"objects": [{"template": ")" + name + R"("}]})", rel, scene, why))
      error(rel, "the template does not build: " + why);
    takeLogged(rel);
  }
  for (auto& file : Storage::ListFiles(Storage::ContentPath("pictures"), "", true)) {
    const std::string rel = "pictures/" + file;
    if (!EndsWith(file, ".svg") && !EndsWith(file, ".png")) continue;
    LoadContext ctx;
    Assets::Load<Sprite>(rel, ctx);
    if (ctx.failed()) error(rel, ctx.error());
    takeLogged(rel);
  }
  for (auto& file : Storage::ListFiles(Storage::ContentPath("sounds"), "", true)) {
    const std::string rel = "sounds/" + file;
    LoadContext ctx;
    Assets::Load<AudioClip>(rel, ctx);
    if (ctx.failed()) error(rel, ctx.error());
    takeLogged(rel);
  }
  // The category a game scene plays before any is chosen must be one the catalogues list.
  std::set<std::string> categories;
  for (auto& file : Storage::ListFiles(Storage::ContentPath("catalogues"), ".json", false)) {
    LoadContext ctx;
    if (auto catalogue = Assets::Load<GameLevelData>("catalogues/" + file, ctx))
      for (auto& record : catalogue->data) categories.insert(record.categoryName);
    takeLogged("catalogues/" + file);
  }
  for (auto& file : Storage::ListFiles(Storage::ContentPath("gamedata"), ".json", false)) {
    const std::string rel = "gamedata/" + file;
    LoadContext ctx;
    auto selection = Assets::Load<GameData>(rel, ctx);
    if (!selection) {
      error(rel, ctx.error());
    } else if (!categories.count(selection->selectedCategoryName)) {
      error(rel, "selectedCategoryName \"" + selection->selectedCategoryName +
                     "\" is in no catalogue, so a game scene started without a choice has no board");
    }
    takeLogged(rel);
  }
  const std::string settings = "settings.json";
  if (!BuildSettings::LoadFile(Storage::ContentPath(settings))) {
    takeLogged(settings);
    return findings;
  }
  for (auto& entry : BuildSettings::All()) {
    const std::string& key = entry.first;
    const std::string& value = entry.second;
    auto number = [&](double most) {
      char* end = nullptr;
      double v = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > most)
        error(settings,
              "\"" + key + "\" must be a number from 0 to " + (most > 1 ? "any" : "1") + ", not \"" + value + "\"");
    };
    if (EndsWith(key, "Delay") || EndsWith(key, "Duration")) number(1e9);
    else if (EndsWith(key, "fillRate")) number(1);
    else if ((key.find("Url") != std::string::npos || key.find("url") != std::string::npos ||
              key.rfind("social.", 0) == 0) &&
             !value.empty() && value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0)
      error(settings, "\"" + key + "\" must be an http or https address, or empty, not \"" + value + "\"");
    else if (key == "startScene" && !SceneManager::Exists(value))
      error(settings, "\"startScene\" names no scene: \"" + value + "\"");
  }
  takeLogged(settings);
  return findings;
}

}  // namespace

std::vector<ContentFinding> CheckAllContent() {
  ContentChecker checker;
  // A file that cannot be read is a finding of its own (too large, not a regular file), never
  // an empty text for the checker to call malformed.
  std::vector<ContentFinding> unread;
  auto read = [&unread](const std::string& rel) {
    std::string why;
    auto text = Storage::ReadText(Storage::ContentPath(rel), &why);
    if (!text) unread.push_back({ContentSeverity::Error, rel, "", "cannot be read: " + why});
    return text;
  };
  if (auto text = read("alphabet.json")) checker.AddAlphabet("alphabet.json", *text);
  for (auto& f : Storage::ListFiles(Storage::ContentPath("boards"), ".json", true))
    if (auto text = read("boards/" + f)) checker.AddBoard("boards/" + f, *text);
  for (auto& f : Storage::ListFiles(Storage::ContentPath("catalogues"), ".json", false))
    if (auto text = read("catalogues/" + f)) checker.AddCatalogue("catalogues/" + f, *text);
  std::vector<ContentFinding> findings = std::move(unread);
  for (ContentFinding& f : checker.Check()) findings.push_back(std::move(f));
  LogCapture loaded;
  for (ContentFinding& f : CheckScenes()) findings.push_back(std::move(f));
  // Scenes build with placeholders for missing pictures and silence for missing sounds; what
  // their loaders logged is an error of the content all the same.
  for (const LogLine& line : loaded.lines())
    if (line.level == LogLevel::Error) findings.push_back({ContentSeverity::Error, "scenes", "", line.text});
  loaded.Clear();
  for (ContentFinding& f : CheckLoadedFiles(loaded)) findings.push_back(std::move(f));
  return findings;
}

int RunContentCheck(bool strict) {
  int errors = 0, warnings = 0;
  for (const ContentFinding& f : CheckAllContent()) {
    std::printf("%s\n", FormatContentFinding(f).c_str());
    (f.severity == ContentSeverity::Error ? errors : warnings)++;
  }
  std::printf("content check: %d error(s), %d warning(s)\n", errors, warnings);
  return errors > 0 || (strict && warnings > 0) ? 1 : 0;
}
