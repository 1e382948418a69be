/*
 * Starts one coroutine whose only steps are a timed wait and a scene switch.
 */
#include "game/screens/Load.h"

#include "platform/scene/SceneManager.h"

WH_REGISTER_COMPONENT(Load) {}

void Load::Start() { StartCoroutine(LoadGame()); }

Sequence Load::LoadGame() {
  co_await WaitForSeconds{kWaitSeconds};
  SceneManager::LoadScene("MainMenu");
}
