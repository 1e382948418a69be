// Where frames are drawn: the window, or an offscreen target made the first time a picture is
// asked for (a headless run that takes no screenshot never draws).
#pragma once

#include <future>
#include <memory>
#include <string>

#include "platform/render/OffscreenBackend.h"
#include "platform/render/Renderer.h"
#include "platform/window/EventPump.h"
#include "platform/window/WindowBackend.h"

struct Screen {
  std::unique_ptr<VideoStart> video;  // outlives the window
  std::promise<bool> windowMade;      // lets the sound device open (true) or not (false)
  std::unique_ptr<WindowBackend> window;
  std::unique_ptr<EventPump> pump;
  std::unique_ptr<OffscreenBackend> offscreen;
  std::unique_ptr<Renderer> renderer;
  int width = 1080, height = 1920;

  Renderer* Drawing();
  bool Screenshot(const std::string& file);
  // The render stage: the window brings its frame up to date and shows it when anything changed
  // (unless minimised); headless only keeps the camera and canvases fitted to the target size.
  void RenderStage();
  bool presented = false;
  bool shownFirst = false;

 private:
  // One line when the first frame is on screen: the milliseconds since the program started, and
  // the wall clock then (seconds since 1970), so a launcher can add what came before main.
  void NoteFirstFrame();
};
