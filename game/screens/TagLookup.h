// Finding a scene peer by tag, the way every screen component does when its scene starts. A
// missing tagged object or component is an authoring error of the scene: it is logged once,
// naming the looking component, the tag and the scene, and the caller gets null and abandons
// the action that needed it; the game carries on.
#pragma once

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace TagLookup {
inline GameObject* FindObject(const std::string& tag, const char* who) {
  GameObject* o = GameObject::FindWithTag(tag);
  if (!o)
    Log::Error(std::string(who) + ": no object tagged \"" + tag + "\" in scene '" + SceneManager::GetActiveSceneName() +
               "'");
  return o;
}

template <class T>
T* Find(const std::string& tag, const char* who, const char* typeName) {
  GameObject* o = FindObject(tag, who);
  if (!o) return nullptr;
  T* c = o->GetComponent<T>();
  if (!c)
    Log::Error(std::string(who) + ": the object tagged \"" + tag + "\" in scene '" +
               SceneManager::GetActiveSceneName() + "' has no " + typeName);
  return c;
}
}  // namespace TagLookup
