#include "game/audio/TestAudio.h"

#include "platform/input/Keyboard.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

WH_REGISTER_COMPONENT(TestAudio) {}

namespace {
AudioController* FirstIn(const Scene& scene) {
  for (auto& root : scene.roots())
    if (auto* c = root->GetComponentInChildren<AudioController>()) return c;
  return nullptr;
}
}  // namespace

void TestAudio::Start() {
  AudioController* found = FirstIn(SceneManager::activeScene());
  if (!found) found = FirstIn(SceneManager::survivors());
  // A controller that found another one already live is inert (and a copy brought by this scene
  // goes away with its audio player); the keys drive the live one instead.
  if (found && !found->configured()) found = AudioController::instance;
  audioController = found;
}

void TestAudio::Update() {
  AudioController* c = audioController.Get();
  if (!c) return;
  if (Keyboard::GetKeyUp("T")) c->PlayAudio(AudioType::Menu_Music, true, 1.0f);
  if (Keyboard::GetKeyUp("G")) c->StopAudio(AudioType::Menu_Music, true, 0.0f);
  if (Keyboard::GetKeyUp("B")) c->RestartAudio(AudioType::Menu_Music, true, 0.0f);
  if (Keyboard::GetKeyUp("Y")) c->PlayAudio(AudioType::Menu_SFX, false, 0.0f);
  if (Keyboard::GetKeyUp("H")) c->StopAudio(AudioType::Menu_SFX, false, 0.0f);
  if (Keyboard::GetKeyUp("N")) c->RestartAudio(AudioType::Menu_SFX, false, 0.0f);
}
