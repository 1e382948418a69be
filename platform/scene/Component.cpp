/*
 * Ties a component's enabled flag and its sequences to the state of its game object. Enabling goes
 * through Lifecycle, and sequences are owned by instance id, so the destructor can stop them by
 * that id alone.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"

Component::~Component() { Sequences::StopOwnedBy(instanceId()); }

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const {
  static const std::string none;
  return _gameObject ? _gameObject->name : none;
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (enabled) {
    // On an inactive object only the flag changes; RefreshActive runs OnEnable later.
    if (_gameObject && _gameObject->activeInHierarchy()) Lifecycle::Activate(*this);
    return;
  }
  // Runs OnDisable if the component was live, but leaves its running sequences alone.
  Lifecycle::Deactivate(*this);
}

SequenceHandle Component::StartCoroutine(Sequence sequence) {
  if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyed) {
    Log::Warning("Cannot start a sequence on " + name() + ": its object is inactive");
    return {};
  }
  return Sequences::Start(std::move(sequence), instanceId(), _gameObject->Path());
}

void Component::StopCoroutine(SequenceHandle handle) { Sequences::Stop(handle); }
void Component::StopAllCoroutines() { Sequences::StopOwnedBy(instanceId()); }
