// Base of every behaviour attached to a game object. The engine calls the lifecycle operations in
// this order (see platform/frame/Runtime.h for the frame):
//   Awake      once, when the object is first active in a live scene
//   OnEnable   each time the component becomes enabled while its object is active
//   Start      once, before the component's first Update, after every component of a newly
//              loaded scene has run Awake and OnEnable
//   Update     every frame;  OnGUI  every frame, after the tweens have advanced
//   OnDisable  when it stops being enabled-and-active (also before destruction)
//   OnDestroy  once, when destroyed, for components whose Awake ran
// Components of inactive objects do nothing until the object is activated.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/sequence/Sequence.h"

class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;
  const std::string& name() const;

  // The own flag; the component runs only when this is set and its object is active.
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return _live; }

  // The registered type name ("WordChecker"), or "" for types nobody registered.
  virtual const char* TypeName() const { return ""; }

  // Starts a timed sequence owned by this component: it runs at once up to its first wait and
  // ends when the component is destroyed or its object deactivated. Does nothing (and returns an
  // empty handle) while the component's object is inactive.
  SequenceHandle StartCoroutine(Sequence sequence);
  void StopCoroutine(SequenceHandle handle);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;

 public:
  // Pointer on colliders (2D box colliders of the object): pressed on it, entered while held,
  // released (delivered to the object the press began on, wherever the pointer is).
  virtual void OnMouseDown() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseUp() {}
  // Pointer on user-interface graphics: down, up (to the pressed object), click (up over the
  // object the press began on).
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}
  // True for components that take user-interface pointer events (buttons, list entries); a
  // graphic catches the pointer only when its object or an ancestor has such a component.
  virtual bool HandlesPointer() const { return false; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class SceneLoop;
  friend struct SceneLoopCalls;
  friend struct Lifecycle;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;  // OnEnable ran and OnDisable has not
  bool _started = false;
  bool _startQueued = false;
  bool _destroyed = false;  // OnDestroy ran or the component is being torn down
  bool _pendingDestroy = false;
};
