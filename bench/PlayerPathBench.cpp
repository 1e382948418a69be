// The player's path on a fresh install, offscreen, with frames paced at 60 a second as the window
// paces them: the main menu, Casual to the category screen, the first category, its boards played
// by the built-in player (app/autoplay) one after another, the pause popup opened and closed once
// on the first board, every win popup and its Next, and the interstitial advert that comes every
// third board, to the end of the category (back on the category screen, or six minutes of play).
// At 540 × 960, 1080 × 1920 and 1440 × 3120.
//
// Printed per run: the worst frame (and the slowest draw within it) of each moment (a scene's first frames, its
// entrance, each popup's opening and closing, the interstitial's), the worst frame overall and the peak memory of the
// process over the run (resident, VmHWM, reset at the start of each run). PLAYER_PATH_BOARDS set to N stops after N
// boards (3 reaches the first interstitial) for a quicker look.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/autoplay/Autoplay.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/frame/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Graphic.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"

namespace {
using Clock = std::chrono::steady_clock;

// Frames after a scene starts that count as its entrance (its first two are its first frames),
// and after a popup comes or goes that count as its opening or closing.
constexpr int kEntranceFrames = 150;
constexpr int kPopupFrames = 48;
// Game time the path may take at most (a stuck player ends the run).
constexpr int kMaxFrames = 60 * 60 * 6;

// The process's peak resident memory since the last reset, in MiB; Linux only (0 elsewhere).
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The popups and overlays whose coming and going the run watches: the canvases' children named
// "...Popup" and the full-screen advert.
void Watched(std::vector<GameObject*>& out) {
  out.clear();
  for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()})
    for (auto& root : s->roots()) {
      if (root->name == "AdNetworkOverlay")
        for (auto& child : root->children())
          if (child->name == "Interstitial") out.push_back(child.get());
      if (root->name != "Canvas") continue;
      for (auto& child : root->children())
        if (child->name.find("Popup") != std::string::npos) out.push_back(child.get());
    }
}

struct Moment {
  std::string name;
  double worst = 0;
  double worstDraw = 0;  // the slowest draw among its frames (the rest of a frame is the game's update)
  int frames = 0;
  int first = 0;  // frame it first happened in, for printing in order
};

void PlayerPath(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const char* limit = std::getenv("PLAYER_PATH_BOARDS");
  const int boardsWanted = limit ? std::atoi(limit) : 0;
  for (auto _ : state) {
    Log::SetEchoLevel(LogLevel::Error);
    Runtime::Shutdown();
    auto dir = std::filesystem::temp_directory_path() / ("wordhunt-playerpathbench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Storage::SetDataDirectory(dir.string());
    Storage::SetWriteBehind(true);  // as the program saves
    Camera::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ResetPeak();
    std::vector<double> ms, draws;
    std::vector<std::string> label;                      // each frame's moment
    std::map<std::string, std::pair<int, int>> windows;  // moment -> first frame, frames long
    {
      OffscreenBackend target{width, height};
      Renderer renderer{target};
      renderer.SetWaitForPictures(false);  // as the window draws
      double drawMs = 0;                   // this frame's draw, part of its step
      Runtime::SetStage(FrameStage::Render, [&] {
        auto t0 = Clock::now();
        renderer.Draw();
        drawMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      });
      if (!SceneManager::LoadSceneNow("MainMenu")) std::abort();
      Autoplay player(1);
      std::string scene;
      std::vector<GameObject*> watched;
      std::map<uint64_t, bool> shown;
      // The pause popup, once, on the first board: pressed when the first word is in and the
      // player rests; the player is held off until it is closed again.
      enum { Waiting, Opening, Closing, Done } pause = Waiting;
      int pauseAt = 0;
      auto press = [](const char* path) {
        GameObject* b = Automation::FindObject(path);
        if (!b || !b->activeInHierarchy()) return false;
        Input::PushPointer(PointerPhase::Down, Automation::ScreenPointOf(*b));
        return true;
      };
      auto release = [](const char* path) {
        if (GameObject* b = Automation::FindObject(path))
          Input::PushPointer(PointerPhase::Up, Automation::ScreenPointOf(*b));
      };
      auto mark = [&](int from, int to, const std::string& name) {
        for (int i = std::max(from, 0); i < std::min<int>(to, static_cast<int>(label.size())); ++i)
          if (label[i] == "play") label[i] = name;
      };
      auto due = Clock::now();
      for (int frame = 0; frame < kMaxFrames && !player.done(); ++frame) {
        if (boardsWanted > 0 && player.boardsStarted() > boardsWanted) break;
        // The category is over when its last popup leads back to the category screen.
        if (player.boardsStarted() > 0 && SceneManager::GetActiveSceneName() == "CategorySelect") break;
        std::this_thread::sleep_until(due);
        due += std::chrono::microseconds(16667);
        bool onBoard = SceneManager::GetActiveSceneName() == "GameCasual";
        if (pause == Waiting && onBoard && player.dragsMade() >= 1 && !Input::PointerHeld() &&
            Automation::FindObject("WordsGrid") && Automation::FindObject("WordsGrid")->activeInHierarchy()) {
          pauseAt = pauseAt ? pauseAt : frame + 20;
          if (frame >= pauseAt && press("Canvas/PauseHolder/PauseBtn")) pause = Opening, pauseAt = frame;
        } else if (pause == Opening && frame == pauseAt + 1) {
          release("Canvas/PauseHolder/PauseBtn");
        } else if (pause == Opening && frame == pauseAt + 90) {
          if (press("Canvas/PausePopup/Resume")) pause = Closing, pauseAt = frame;
        } else if (pause == Closing && frame == pauseAt + 1) {
          release("Canvas/PausePopup/Resume");
        } else if (pause == Closing && frame >= pauseAt + 60) {
          pause = Done;
        }
        if (pause != Opening && pause != Closing) player.BeforeFrame();
        auto t0 = Clock::now();
        Runtime::Step(Runtime::kHeadlessDt);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        draws.push_back(drawMs);
        label.push_back("play");
        // What happened in this frame names it and the frames that follow (or, for a popup
        // that went, the frames before: its closing motion).
        if (SceneManager::GetActiveSceneName() != scene) {
          scene = SceneManager::GetActiveSceneName();
          windows["0 first frames: " + scene] = {frame, 2};
          windows["2 entrance: " + scene] = {frame, kEntranceFrames};
          shown.clear();
        }
        Watched(watched);
        for (GameObject* o : watched) {
          bool now = o->activeInHierarchy();
          auto [it, added] = shown.try_emplace(o->instanceId(), now);
          if (added && !now) continue;
          if (!added && it->second == now) continue;
          it->second = now;
          // The advert first: it comes in the frame a board's win popup does.
          std::string name = o->name == "Interstitial" ? "interstitial" : o->name;
          if (now) windows[(o->name == "Interstitial" ? "0 open: " : "1 open: ") + name] = {frame, kPopupFrames};
          else mark(frame - kPopupFrames, frame + 1, "close: " + name);
        }
        // The first window (by its priority digit) still running names the frame.
        for (auto& [name, w] : windows)
          if (frame - w.first < w.second) {
            mark(frame, frame + 1, name.substr(2));
            break;
          }
      }
      state.counters["boards"] = player.boardsStarted();
      state.counters["frames"] = static_cast<double>(ms.size());
      Runtime::SetStage(FrameStage::Render, nullptr);
      Storage::SetWriteBehind(false);
      Runtime::Shutdown();
    }
    std::filesystem::remove_all(dir);
    double peak = PeakMiB();
    std::map<std::string, Moment> moments;
    double worst = 0, worstDraw = 0, interstitial = 0;
    for (size_t i = 0; i < ms.size(); ++i) {
      auto [it, added] = moments.try_emplace(label[i]);
      Moment& m = it->second;
      if (added) m.name = label[i], m.first = static_cast<int>(i);
      m.worst = std::max(m.worst, ms[i]);
      m.worstDraw = std::max(m.worstDraw, draws[i]);
      worstDraw = std::max(worstDraw, draws[i]);
      ++m.frames;
      worst = std::max(worst, ms[i]);
      if (label[i].find("interstitial") != std::string::npos) interstitial = std::max(interstitial, ms[i]);
    }
    std::vector<Moment> ordered;
    for (auto& [name, m] : moments) ordered.push_back(m);
    std::sort(ordered.begin(), ordered.end(), [](const Moment& a, const Moment& b) { return a.first < b.first; });
    std::printf("\n%d x %d: worst frame per moment, and its slowest draw (ms)\n", width, height);
    for (const Moment& m : ordered)
      std::printf("  %-34s %8.2f %8.2f  (%d frames)\n", m.name.c_str(), m.worst, m.worstDraw, m.frames);
    std::printf("  %-34s %8.2f %8.2f\n  %-34s %8.1f MiB\n", "worst of all", worst, worstDraw, "peak memory", peak);
    // PLAYER_PATH_SLOW=MS lists every frame slower than that.
    if (const char* slow = std::getenv("PLAYER_PATH_SLOW"))
      for (size_t i = 0; i < ms.size(); ++i)
        if (ms[i] > std::atof(slow))
          std::printf("    frame %zu (%s): %.2f ms, %.2f of it drawing\n", i, label[i].c_str(), ms[i], draws[i]);
    state.counters["worst_ms"] = worst;
    state.counters["worst_draw_ms"] = worstDraw;
    state.counters["interstitial_ms"] = interstitial;
    state.counters["peak_MiB"] = peak;
  }
}
BENCHMARK(PlayerPath)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Args({1440, 3120})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
}  // namespace
