// Which component looks up which tag, and in which scene: the authoring rules behind the tagged
// objects every scene must carry. `wordhunt --check-content` builds each scene and reports every
// look-up whose tag no object of the scene carries; at run time such a look-up logs one error
// (TagLookup) and the game carries on. Pure: the caller gathers a scene's component types and tags.
#pragma once

#include <set>
#include <string>
#include <vector>

struct TagUse {
  const char* component;
  const char* tag;
  const char* onlyInScene;  // "" when the look-up happens in every scene that has the component
};

// Every look-up of the game, including those of screens still to come.
const std::vector<TagUse>& SceneTagUses();

struct MissingTag {
  std::string component;
  std::string tag;
};

// The look-ups of `components` in scene `sceneName` whose tag is not among `tags`, in table order,
// each (component, tag) once.
std::vector<MissingTag> FindMissingTags(const std::string& sceneName, const std::set<std::string>& components,
                                        const std::set<std::string>& tags);
