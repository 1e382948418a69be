// Scenes described as JSON under content/scenes/<name>.json:
//
// {"base": "GameScreen",                         optional: content/scenes/base/GameScreen.json,
//                                                a description whose roots come first
//  "templates": {"Square": {object}},            optional: object trees to create copies of
//  "assets": {"gamedata/GameData.json":          optional: every asset reference of this build
//             "gamedata/Daily.json"},            (the base and templates included) to the first
//                                                path loads the second instead
//  "objects": [ {object}, ... ]}                 the roots, in order
//
// object = {"name": "Grid", "tag": "Grid", "active": true,
//           "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//           "template": "Square",                 optional: start from a copy of a template
//           "components": [{"type": "WordsGrid", "enabled": true, "fields": {...}}],
//           "children": [ {object}, ... ]}
//
// Templates not found in the file come from content/templates/<name>.json (one object). A base
// keeps its own "templates"; references between the base's roots and the scene's resolve both
// ways, since they are resolved once every root exists.
// Any fault (malformed JSON, unknown key, component type or field, wrong value type, unresolved
// reference) fails the whole build with one error naming the file, object path, component and
// field; the scene is then not entered. So is a tree more than 64 objects deep (templates
// included), or one made from more than 32 templates inside one another.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class Scene;
class GameObject;

namespace SceneDescription {
bool Exists(const std::string& sceneName);
bool Build(const std::string& sceneName, Scene& scene, std::string& error);
// Builds from a description given as text; file names the source in messages.
bool BuildFromText(const std::string& text, const std::string& file, Scene& scene, std::string& error);
// The live tree, for automation dumps: names, tags, activity, poses, components and fields.
nlohmann::ordered_json Dump(const Scene& scene);
nlohmann::ordered_json DumpObject(const GameObject& object);
// Forgets templates read from content/templates (tests).
void ClearTemplateCache();
}  // namespace SceneDescription
