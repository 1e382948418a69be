// The run the command line asks for: the content check, the desktop player (window, real frame
// time, vsync or a paced loop that sleeps while minimised) or the headless driver (fixed 1/60 s
// frames as fast as possible), each optionally driven by a script or the built-in player.
#include <SDL.h>

#include <cstdio>
#include <future>
#include <memory>

#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/Screen.h"
#include "app/autoplay/Autoplay.h"
#include "app/check/ContentCheck.h"
#include "game/progress/DataManager.h"
#include "platform/audio/Audio.h"
#include "platform/automation/Automation.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/ContentLocation.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "platform/window/WindowBackend.h"

namespace {
// Headless runs without a frame count, script or player stop after ten seconds of game time.
constexpr long kDefaultHeadlessFrames = 600;
// Headless --autoplay ends this long after the player is done (so the screen its last press
// leads to has come), or after this much game time at most (the whole game takes under an hour).
constexpr double kAutoplayIdleEnd = 3.0;
constexpr long kAutoplayMaxFrames = 60L * 60 * 60 * 3;

int Run(Options o) {
  if (o.contentDir && !ContentLocation::HoldsContent(*o.contentDir)) {
    std::fprintf(stderr, "wordhunt: --content %s: no game content there (settings.json is missing)\n",
                 o.contentDir->c_str());
    return 2;
  }
  if (o.contentDir) Storage::SetContentDirectory(*o.contentDir);
  if (!ContentLocation::HoldsContent(Storage::ContentDirectory())) {
    std::fprintf(stderr, "wordhunt: no game content found (tried %s); name it with --content DIR\n",
                 Storage::ContentDirectory().c_str());
    return 1;
  }
  if (o.dataDir) Storage::SetDataDirectory(*o.dataDir);
  if (o.seed) Random::Seed(*o.seed);
  if (o.settingsFile && !BuildSettings::LoadFile(*o.settingsFile)) {
    std::fprintf(stderr, "wordhunt: cannot read the settings file %s\n", o.settingsFile->c_str());
    return 2;
  }
  for (auto& [key, value] : o.sets) BuildSettings::Set(key, value);
  if (o.checkContent) return RunContentCheck(false);

  AutomationScript script;
  if (o.script) {
    std::string why;
    auto text = Storage::ReadText(*o.script, &why);
    if (!text) {
      std::fprintf(stderr, "wordhunt: cannot read the script %s (%s)\n", o.script->c_str(), why.c_str());
      return 2;
    }
    std::string error;
    if (!script.Parse(*text, *o.script, error)) {
      std::fprintf(stderr, "wordhunt: %s\n", error.c_str());
      return 2;
    }
  }
  // The loader scene's name comes from the build's scene list, not from code.
  if (o.scene.empty()) o.scene = BuildSettings::Get("startScene", "Loader");
  if (!SceneManager::Exists(o.scene)) {
    std::string names;
    for (const std::string& file : Storage::ListFiles(Storage::ContentPath("scenes"), ".json", false)) {
      std::string name = file.substr(0, file.size() - 5);
      if (SceneManager::Exists(name)) names += (names.empty() ? "" : ", ") + name;
    }
    std::fprintf(stderr, "wordhunt: there is no scene named '%s'; the scenes are: %s\n", o.scene.c_str(),
                 names.c_str());
    return 2;
  }

  Screen screen;
  const RendererChoice choice = o.renderer == "software"      ? RendererChoice::Software
                                : o.renderer == "accelerated" ? RendererChoice::Accelerated
                                                              : RendererChoice::Automatic;
  if (o.headless) {
    if (o.size) std::tie(screen.width, screen.height) = *o.size;
    Audio::UseDevice(false);
  } else {
    std::tie(screen.width, screen.height) = o.size.value_or(std::pair{540, 960});
    // SDL's video starts on a worker while the first scene is built here; the sound device
    // opens on another once the window is made (SDL starts one subsystem at a time), off the way
    // to the first frame too. Sources play on a stand-in until then.
    screen.video = std::make_unique<VideoStart>();
    Font::WarmUp();
    Audio::OpenDeviceInBackground([made = screen.windowMade.get_future().share()] {
      try {
        return made.get();
      } catch (const std::future_error&) {
        return false;  // no window came
      }
    });
    Application::SetOpenURLHook([](const std::string& url) { Application::LaunchBrowser(url); });
  }
  Runtime::SetStage(FrameStage::Render, [&screen] { screen.RenderStage(); });
  // The first scene's canvases fit the target from their first Awake on (the window's size as
  // asked for; a window that comes up larger, on a high-density display, refits them at the first
  // draw as any resize does); nothing is shown before the scene is built, so the first present is
  // the first frame of the game.
  FitToScreen({static_cast<float>(screen.width), static_cast<float>(screen.height)});

  // The game's own saves never hold a frame up waiting for the disk; each is still written whole
  // and renamed, and every one is in place before the program ends.
  Storage::SetWriteBehind(true);
  int status = 0;
  if (!SceneManager::LoadSceneNow(o.scene)) {
    std::fprintf(stderr, "wordhunt: the scene '%s' cannot be built (see the log)\n", o.scene.c_str());
    status = 1;
  }
  if (screen.video) {
    screen.video->Wait();
    screen.window = std::make_unique<WindowBackend>("Word Hunt", screen.width, screen.height, choice);
    screen.windowMade.set_value(screen.window->isOpen());
    if (!screen.window->isOpen()) {
      std::fprintf(stderr, "wordhunt: cannot open a window (%s); use --headless to run without one\n",
                   screen.window->error().c_str());
      Storage::SetWriteBehind(false);
      Runtime::Shutdown();
      Runtime::SetStage(FrameStage::Render, nullptr);
      Audio::Shutdown();
      // SDL's display probing opened its D-Bus connection; close it like a normal quit does.
      screen.window.reset();
      screen.video.reset();
      Font::Shutdown();
      SDL_Quit();
      return 1;
    }
    screen.pump = std::make_unique<EventPump>(*screen.window);
    screen.renderer = std::make_unique<Renderer>(*screen.window);
    // A player's frames never wait for a picture still being made: a near size stands in.
    screen.renderer->SetWaitForPictures(false);
  }

  Autoplay player(o.autoplayCategories);
  FrameLoop loop(screen, o.autoplay ? &player : nullptr);

  if (status == 0 && o.script) {
    AutomationDriver driver;
    driver.stepFrame = [&] {
      if (o.frames && loop.frames() >= *o.frames) return false;
      return loop.StepFrame(true);
    };
    driver.screenshot = [&](const std::string& file) { return screen.Screenshot(file); };
    driver.quitRequested = [] { return Application::IsQuitRequested(); };
    std::string failure;
    if (!script.Run(driver, failure)) {
      if (o.frames && loop.frames() >= *o.frames)
        failure += " (the --frames limit of " + std::to_string(*o.frames) + " was reached)";
      std::fprintf(stderr, "wordhunt: %s\n", failure.c_str());
      status = 1;
    }
  } else if (status == 0) {
    long limit = o.frames.value_or(-1);
    if (o.headless && !o.frames) limit = o.autoplay ? kAutoplayMaxFrames : kDefaultHeadlessFrames;
    while (limit < 0 || loop.frames() < limit) {
      if (!loop.StepFrame(o.headless)) break;
      if (o.headless && o.autoplay && !o.frames && player.idle() && player.idleSeconds() >= kAutoplayIdleEnd) break;
    }
    if (o.autoplay)
      Log::Info("autoplay: " + std::to_string(player.dragsMade()) + " drag(s) made, " +
                std::to_string(player.boardsStarted()) + " board(s), " + std::to_string(player.categoriesPlayed()) +
                " categor" + (player.categoriesPlayed() == 1 ? "y" : "ies") + " played" +
                (player.gameCompleted() ? ", the game completed" : ""));
  }
  if (o.screenshot && !screen.Screenshot(*o.screenshot)) {
    std::fprintf(stderr, "wordhunt: the screenshot %s could not be written (see the log above)\n",
                 o.screenshot->c_str());
    status = 1;
  }

  // Every save left behind reaches the disk (its failure, if any, reported) before the last
  // ones, which are written at once.
  Storage::SetWriteBehind(false);
  // Progress that a full or read-only disk refused gets a last chance.
  DataManager::SaveUnsaved();
  PlayerPrefs::Save();
  Runtime::Shutdown();
  Runtime::SetStage(FrameStage::Render, nullptr);
  // Before the window: a device still opening is waited for while SDL's video is up.
  Audio::Shutdown();
  screen.renderer.reset();
  screen.offscreen.reset();
  screen.pump.reset();
  screen.window.reset();
  screen.video.reset();
  Font::Shutdown();
  SDL_Quit();
  return status;
}
}  // namespace

int RunWordHunt(int argc, char** argv) {
  KeepMessageBusFromStarting();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "wordhunt: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("wordhunt %s\n", WORDHUNT_VERSION);
    return 0;
  }
  return Run(*options);
}
