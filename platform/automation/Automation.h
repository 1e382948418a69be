// Automation scripts: the scripted stand-in for a player at the window. One step a line, `#`
// (at the start of a word) begins a comment. The steps, their arguments and what each does are one
// table in Automation.cpp, read by the parser and the runner and printed by Automation::StepHelp()
// (`wordhunt --help`, docs/automation.md).
// A target T is an object path from a root of the active scene or of the survivors
// ("Canvas/WinPopup/Next"; "WordsGrid/#12" is the child at index 12), aimed at the centre of its
// graphic or collider, else at its position; or canvas coordinates "X Y" (1080 × 1920 reference
// pixels, origin top-left). Quoted texts take \" \\ and \n escapes. A number that is not finite
// or lies past what its step can hold is refused when the script is read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

class GameObject;

enum class StepKind {
  Wait,
  Frames,
  Press,
  Drag,
  Release,
  Click,
  KeyBack,
  Key,
  ExpectScene,
  ExpectActive,
  ExpectInactive,
  ExpectText,
  ExpectFile,
  Screenshot,
  Dump,
  ExpectPosition,
  ExpectScale,
  ExpectAlpha,
  ExpectField,
  ExpectLog,
  ExpectSound,
  ExpectUrl,
  Write,
  Remove,
  ExpectQuit,
  UntilScene,
  UntilActive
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
  int frames = 0;              // Wait (rounded up to whole frames), Frames; the limit of Until*
  ScriptTarget target;         // Press, Drag, Click
  std::string argument;        // scene name, path, file name, sound name
  std::string text;            // ExpectText, ExpectFile, ExpectLog, ExpectUrl, Write; ExpectField's VALUE
  bool textQuoted = false;     // ExpectField: VALUE was a quoted text
  std::string field;           // ExpectField: "Type.field"
  double numbers[2] = {0, 0};  // ExpectPosition (x, y), ExpectScale, ExpectAlpha; ExpectSound's count
  int count = -1;              // ExpectSound: exact count, or -1 for "at least once"
};

// How a script reaches the program: one frame forward (false when the program is quitting), and
// a screenshot of the current state.
struct AutomationDriver {
  std::function<bool()> stepFrame;
  std::function<bool(const std::string& file)> screenshot;
  // True when stepFrame stopped because the program asked to quit (the exit button): the step
  // that made it quit then holds, and so does `expect quit`; later steps that need frames fail.
  std::function<bool()> quitRequested;
};

class AutomationScript {
 public:
  // Parses a whole script; on the first bad line returns false with "FILE:LINE: message".
  // From a successful parse on, log lines, sound requests and opened addresses are gathered for
  // the expect log/sound/url steps.
  bool Parse(const std::string& text, const std::string& file, std::string& error);
  const std::vector<ScriptStep>& steps() const { return _steps; }
  // Runs every step in order; at the first step that does not hold returns false with
  // "FILE:LINE: STEP: found WHAT". The pointer is released (at its place) if a failure leaves it held.
  bool Run(const AutomationDriver& driver, std::string& failure);

 private:
  friend class AutomationStepRun;
  std::string _file;
  std::vector<ScriptStep> _steps;
  Vector2 _pointer{540, 960};  // screen pixels
  bool _held = false;
  std::unique_ptr<LogCapture> _log;
  size_t _soundMark = 0;  // requests before this index were seen by an earlier expect sound
  size_t _urlMark = 0;    // addresses opened before the script began
  bool _quit = false;     // the program asked to quit during step _quitStep
  size_t _quitStep = 0;
};

namespace Automation {
// The object at a path from a root of the active scene, else of the survivors; "#N" steps to the
// child at index N. Inactive objects are found too. Null when any step is missing.
GameObject* FindObject(const std::string& path);
// Where a pointer aims at the object, in screen pixels.
Vector2 ScreenPointOf(const GameObject& object);
// Canvas reference coordinates (1080 × 1920, origin top-left) to screen pixels: the reference fits
// the screen and is centred on it (ScreenFit).
Vector2 CanvasToScreen(Vector2 canvas);
// Every step with its arguments and one line of help, one a line, as --help lists them.
std::string StepHelp();
}  // namespace Automation
