// Automation scripts: the scripted stand-in for a player at the window. One step a line, `#`
// (at the start of a word) begins a comment:
//   wait SECONDS | frames N                      let frames pass (1/60 s each)
//   press T | drag T | release | click T         the one pointer; drag moves the held pointer in
//                                                small steps, one a frame, so it enters what lies between
//   key back                                     the back key
//   expect scene NAME | expect active PATH | expect inactive PATH
//   expect text PATH "TEXT"                      the Text component on that object
//   expect file NAME "TEXT"                      a file of the data directory, exact content
//   screenshot FILE | dump FILE                  the frame as PNG; the scene tree as JSON
// A target T is an object path from a root of the active scene or of the survivors
// ("Canvas/WinPopup/Next"; "WordsGrid/#12" is the child at index 12), aimed at the centre of its
// graphic or collider, else at its position; or canvas coordinates "X Y" (1080 × 1920 reference
// pixels, origin top-left). Quoted texts take \" \\ and \n escapes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

class GameObject;

enum class StepKind {
  Wait, Frames, Press, Drag, Release, Click, KeyBack,
  ExpectScene, ExpectActive, ExpectInactive, ExpectText, ExpectFile, Screenshot, Dump
};

struct ScriptTarget {
  bool isPoint = false;
  Vector2 point;     // canvas coordinates when isPoint
  std::string path;  // otherwise
};

struct ScriptStep {
  int line = 0;
  std::string source;  // the line as written, without comment
  StepKind kind = StepKind::Frames;
  int frames = 0;          // Wait (rounded up to whole frames), Frames
  ScriptTarget target;     // Press, Drag, Click
  std::string argument;    // scene name, path, file name
  std::string text;        // ExpectText, ExpectFile
};

// How a script reaches the program: one frame forward (false when the program is quitting), and
// a screenshot of the current state.
struct AutomationDriver {
  std::function<bool()> stepFrame;
  std::function<bool(const std::string& file)> screenshot;
};

class AutomationScript {
 public:
  // Parses a whole script; on the first bad line returns false with "FILE:LINE: message".
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  const std::vector<ScriptStep>& steps() const { return _steps; }
  // Runs every step in order; at the first step that does not hold returns false with
  // "FILE:LINE: STEP: found WHAT". The pointer is released (at its place) if a failure leaves it held.
  bool Run(const AutomationDriver& driver, std::string& failure);

 private:
  std::string _file;
  std::vector<ScriptStep> _steps;
  Vector2 _pointer{540, 960};  // screen pixels
  bool _held = false;
};

namespace Automation {
// The object at a path from a root of the active scene, else of the survivors; "#N" steps to the
// child at index N. Inactive objects are found too. Null when any step is missing.
GameObject* FindObject(const std::string& path);
// Where a pointer aims at the object, in screen pixels.
Vector2 ScreenPointOf(const GameObject& object);
// Canvas reference coordinates (1080 × 1920, origin top-left) to screen pixels, for a canvas that
// matches the screen's height and is centred on it.
Vector2 CanvasToScreen(Vector2 canvas);
}  // namespace Automation
