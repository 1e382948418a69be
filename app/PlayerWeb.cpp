// The browser build's program: the game on the page's canvas, one frame per animation frame of
// the browser (emscripten_set_main_loop: the browser's event loop must keep turning, so there is
// no blocking loop of our own), with the content from the data package in /content and progress
// in /data, kept in the browser's storage. The page may name a first scene with "?scene=NAME".
// A few functions are exported for the page's tests: the scene tree as the automation dump
// writes it, where a pointer aims at an object, and whether the saves have reached the browser's
// storage.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/assets/ClassFields.h"
#include "platform/assets/SceneDescription.h"
#include "platform/audio/Audio.h"
#include "platform/automation/Automation.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageWeb.h"
#include "platform/window/EventPump.h"
#include "platform/window/WindowBackend.h"

namespace {
// Longest frame time the game sees: a tab in the background gets no animation frames, and its
// timers must not jump when it comes back.
constexpr double kMaxFrameSeconds = 0.1;

struct Player {
  std::unique_ptr<WindowBackend> window;
  int width = 0, height = 0;  // the canvas's pixels
  std::unique_ptr<EventPump> pump;
  std::unique_ptr<Renderer> renderer;
  double last = 0;
  bool shownFirst = false;
};
Player& P() {
  static Player player;
  return player;
}

double Seconds() { return emscripten_get_now() / 1000.0; }

// The canvas's size in device pixels: the size the page gave it (CSS pixels) times the device's
// pixel ratio, so that the game draws every pixel of a phone's screen.
std::pair<int, int> CanvasPixels() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  return {std::max(1, static_cast<int>(cssWidth * ratio + 0.5)),
          std::max(1, static_cast<int>(cssHeight * ratio + 0.5))};
}

// The page lays the canvas out again on a resize, a turn of the phone or a change of zoom; the
// window follows at the next frame, and the frame is drawn whole at the new size.
void FollowCanvas() {
  Player& p = P();
  auto [width, height] = CanvasPixels();
  if (width == p.width && height == p.height) return;
  p.width = width;
  p.height = height;
  SDL_SetWindowSize(p.window->window(), width, height);
  FitToScreen(p.window->OutputSize());
  p.renderer->Invalidate();
}

void Frame() {
  Player& p = P();
  FollowCanvas();
  p.pump->Pump(0);
  if (p.pump->TakeExposed()) p.renderer->Invalidate();
  const double now = Seconds();
  const double dt = std::clamp(now - p.last, 0.0, kMaxFrameSeconds);
  p.last = now;
  Runtime::Step(dt);
}

void RenderStage() {
  Player& p = P();
  if (p.pump->hidden() || !p.renderer->DrawAndPresent() || p.shownFirst) return;
  p.shownFirst = true;
  // The page measures its start from here and takes its loading bar down.
  EM_ASM({
    if (Module.onFirstFrame) Module.onFirstFrame();
  });
}

std::string QueryScene() {
  return emscripten_run_script_string("new URLSearchParams(location.search).get('scene') || ''");
}

void Start() {
  Player& p = P();
  std::string scene = QueryScene();
  if (scene.empty() || !SceneManager::Exists(scene)) scene = BuildSettings::Get("startScene", "Loader");
  std::tie(p.width, p.height) = CanvasPixels();
  Runtime::SetStage(FrameStage::Render, RenderStage);
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  // SDL's software renderer: the game's renderer redraws only what changed into a frame the
  // software renderer keeps between presents (a WebGL swap keeps nothing), and it is what was
  // tried and seen to work here; each present puts the frame on the canvas as one image.
  p.window = std::make_unique<WindowBackend>("Word Hunt", p.width, p.height, RendererChoice::Software,
                                             WindowBackend::Sizing::Fixed);
  if (!p.window->isOpen()) {
    Log::Error("The game cannot draw on this page: " + p.window->error());
    EM_ASM({
      if (Module.onFailure) Module.onFailure("The game cannot draw on this page.");
    });
    return;
  }
  p.pump = std::make_unique<EventPump>(*p.window);
  p.renderer = std::make_unique<Renderer>(*p.window);
  FitToScreen(p.window->OutputSize());
  // The sound device opens here, on the page's own thread, as the browser's audio needs; it
  // starts sounding at the player's first touch, click or key.
  Audio::UseDevice(true);
  Application::SetOpenURLHook([](const std::string& url) { Application::LaunchBrowser(url); });
  StorageWeb::SetHiddenHook([] { PlayerPrefs::Save(); });
  if (!SceneManager::LoadSceneNow(scene)) {
    Log::Error("The scene '" + scene + "' cannot be built");
    return;
  }
  p.last = Seconds();
  emscripten_set_main_loop(Frame, 0, false);
}
}  // namespace

extern "C" {
// The scene tree as the automation step "dump" writes it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* wordhunt_dump() {
  static std::string text;
  auto tree = SceneDescription::Dump(SceneManager::activeScene());
  tree["survivors"] = SceneDescription::Dump(SceneManager::survivors())["objects"];
  tree["classFields"] = ClassFields::DumpAll();
  text = tree.dump();
  return text.c_str();
}
// Where a pointer aims at the object at path, in the canvas's pixels ("X Y"); empty when there
// is no such object.
EMSCRIPTEN_KEEPALIVE const char* wordhunt_point(const char* path) {
  static std::string text;
  GameObject* object = Automation::FindObject(path ? path : "");
  if (!object) return "";
  Vector2 at = Automation::ScreenPointOf(*object);
  text = std::to_string(at.x) + " " + std::to_string(at.y);
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int wordhunt_saved() { return StorageWeb::Synced() ? 1 : 0; }
}

int main() {
  Storage::SetContentDirectory("/content");
  StorageWeb::Open("/data", [] {
    Storage::SetDataDirectory("/data");
    Start();
  });
  return 0;
}
