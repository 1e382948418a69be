#include "platform/automation/Automation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "platform/assets/ClassFields.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/SceneDescription.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/frame/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Graphic.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"

namespace {
// A drag moves at most this far a frame, in canvas reference pixels: a quick but human swipe
// (about a tile and a half at 60 frames a second crosses a board in a third of a second).
constexpr float kDragStepCanvas = 40;
// Motion checks compare with a little room for float sums over many frames.
constexpr double kPositionTolerance = 0.05;
constexpr double kValueTolerance = 0.001;

using ordered_json = nlohmann::ordered_json;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// Equal JSON, with numbers compared within kValueTolerance (the dump writes floats).
bool SameJson(const ordered_json& a, const ordered_json& b) {
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= kValueTolerance;
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameJson(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto& [k, v] : a.items())
      if (!b.contains(k) || !SameJson(v, b[k])) return false;
    return true;
  }
  return a == b;
}
// Most frames one wait or frames step may ask for: what the frame count holds (about 414 days of
// game time). Past it the number is refused, never converted.
constexpr double kMaxStepFrames = std::numeric_limits<int>::max();

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and quoted texts; a word starting with '#' ends the line.
bool Tokenise(const std::string& line, std::vector<Token>& out, std::string& source, std::string& error) {
  size_t i = 0, end = line.size();
  size_t lastEnd = 0;
  while (i < end) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < end) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < end) {
          char n = line[i++];
          if (n == 'n') t.text += '\n';
          else if (n == '"' || n == '\\') t.text += n;
          else {
            error = std::string("unknown escape \\") + n + " in a quoted text";
            return false;
          }
          continue;
        }
        t.text += c;
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < end && !std::isspace(static_cast<unsigned char>(line[i]))) t.text += line[i++];
    }
    out.push_back(std::move(t));
    lastEnd = i;
  }
  source = line.substr(0, lastEnd);
  size_t first = source.find_first_not_of(" \t");
  source = first == std::string::npos ? "" : source.substr(first);
  return true;
}

// A file name inside the data directory: no directory part, not "." or "..".
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < ' ') return false;
  return true;
}

// The keyboard names (as the window reports them) that a "key" step presses together.
const std::vector<std::string>* KeyNames(const std::string& step) {
  static const std::map<std::string, std::vector<std::string>> kKeys{
      {"left", {"Left"}},   {"right", {"Right"}},  {"up", {"Up"}},   {"down", {"Down"}},
      {"space", {"Space"}}, {"enter", {"Return"}}, {"tab", {"Tab"}}, {"shift+tab", {"Left Shift", "Tab"}}};
  auto it = kKeys.find(step);
  return it == kKeys.end() ? nullptr : &it->second;
}

bool Number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* e = nullptr;
  out = std::strtod(s.c_str(), &e);
  return *e == '\0' && std::isfinite(out);
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s.size() > 300 ? s.substr(0, 300) + "..." : s) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

Vector2 WorldToScreen(Vector2 world) {
  if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(world);
  Vector2 screen = Camera::ScreenSize();
  float ppu = screen.y / (2 * 9.6f);
  return {screen.x / 2 + world.x * ppu, screen.y / 2 - world.y * ppu};
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (true) {
    size_t slash = path.find('/', at);
    parts.push_back(path.substr(at, slash - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  return parts;
}

GameObject* Child(const GameObject& o, const std::string& step) {
  if (step.size() > 1 && step[0] == '#') {
    char* e = nullptr;
    long index = std::strtol(step.c_str() + 1, &e, 10);
    if (*e != '\0' || index < 0 || index >= static_cast<long>(o.children().size())) return nullptr;
    return o.children()[static_cast<size_t>(index)].get();
  }
  for (auto& c : o.children())
    if (c->name == step) return c.get();
  return nullptr;
}
}  // namespace

namespace Automation {
GameObject* FindObject(const std::string& path) {
  std::vector<std::string> parts = Split(path);
  for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()}) {
    for (auto& root : s->roots()) {
      if (root->name != parts[0]) continue;
      GameObject* o = root.get();
      for (size_t i = 1; o && i < parts.size(); ++i) o = Child(*o, parts[i]);
      if (o) return o;
    }
  }
  return nullptr;
}

Vector2 ScreenPointOf(const GameObject& object) {
  Vector2 min, max;
  for (auto& c : object.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->WorldRect(min, max))
      return WorldToScreen((min + max) / 2);
  if (auto* box = object.GetComponent<BoxCollider2D>()) {
    box->WorldBounds(min, max);
    return WorldToScreen((min + max) / 2);
  }
  return WorldToScreen(object.transform().position().xy());
}

Vector2 CanvasToScreen(Vector2 canvas) { return ScreenFit::ReferenceToScreen(canvas, Camera::ScreenSize()); }
}  // namespace Automation

namespace {
// A step's parse reads the tokens of its line into the step; it returns "" or what is wrong.
struct StepLine {
  const std::vector<Token>& t;
  size_t n;
  ScriptStep& step;
};
using ParseStep = std::string (*)(StepLine&);
}  // namespace

// What a running step reaches: the driver, the script's pointer and marks, and the frames.
class AutomationStepRun {
 public:
  AutomationStepRun(AutomationScript& script, const AutomationDriver& driver, size_t index)
      : driver(driver),
        index(index),
        pointer(script._pointer),
        held(script._held),
        log(script._log.get()),
        soundMark(script._soundMark),
        urlMark(script._urlMark),
        quit(script._quit),
        quitStep(script._quitStep) {}
  const AutomationDriver& driver;
  size_t index;
  Vector2& pointer;  // screen pixels
  bool& held;
  const LogCapture* log;
  size_t& soundMark;
  size_t urlMark;
  bool& quit;
  size_t& quitStep;
  std::string found;  // what a failed step found instead

  bool Frame() { return driver.stepFrame ? driver.stepFrame() : true; }
  // n frames forward; false (found set) when the program quit before this step asked it to.
  bool Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (quit) return index == quitStep || Quitting();
      if (Frame()) continue;
      if (!driver.quitRequested || !driver.quitRequested()) return Quitting();
      quit = true;
      quitStep = index;
      return true;
    }
    return true;
  }
  bool Quitting() {
    found = "the program quitting";
    return false;
  }
  bool Fail(const std::string& what) {
    found = what;
    return false;
  }
  // The target's screen point; false (found set) when it cannot be aimed at.
  bool Aim(const ScriptTarget& target, Vector2& out) {
    if (target.isPoint) {
      out = Automation::CanvasToScreen(target.point);
      return true;
    }
    GameObject* o = Automation::FindObject(target.path);
    if (!o) return Fail("no object at " + target.path);
    if (!o->activeInHierarchy()) return Fail(target.path + " inactive");
    out = Automation::ScreenPointOf(*o);
    return true;
  }
  // The object at the step's path; null (found set) when there is none.
  GameObject* Object(const std::string& path) {
    GameObject* o = Automation::FindObject(path);
    if (!o) found = "no object at " + path;
    return o;
  }
  void Pointer(PointerPhase phase, Vector2 at) { Input::PushPointer(phase, at); }
};

namespace {
using RunStep = bool (*)(AutomationStepRun&, const ScriptStep&);

// One kind of step: the words that name it, its arguments and one line of help as --help shows
// them, which of its tokens may be a quoted text, how it is read and what it does.
struct StepType {
  const char* name;
  const char* arguments;
  const char* help;
  StepKind kind;
  size_t quotedAt;  // index of the token that may be quoted, or npos
  ParseStep parse;
  RunStep run;
};
constexpr size_t kNoQuote = std::string::npos;

std::string SecondsRange() {
  return "(0 to " + std::to_string(static_cast<int>(kMaxStepFrames * Runtime::kHeadlessDt)) + ")";
}
// Whole frames for a time in seconds; false when it is not a number from 0 up to the frame limit.
bool SecondsToFrames(const Token& token, int& frames) {
  double s = 0;
  if (!Number(token.text, s) || s < 0) return false;
  double f = std::ceil(s / Runtime::kHeadlessDt - 1e-6);
  if (f > kMaxStepFrames) return false;
  frames = std::max(0, static_cast<int>(f));
  return true;
}
// A whole number from 0 to the int range.
bool WholeNumber(const Token& token, int& out) {
  double v = 0;
  if (!Number(token.text, v) || v < 0 || v != std::floor(v) || v > kMaxStepFrames) return false;
  out = static_cast<int>(v);
  return true;
}
// A number a float holds (local positions, scales, alphas are floats).
bool FloatNumber(const Token& token, double& out) {
  return Number(token.text, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}
// Canvas coordinates, a generous way past any screen: a pointer there still lands on a real pixel.
constexpr double kMaxCanvasCoordinate = 1e6;
bool ParseTarget(StepLine& l, size_t from) {
  if (l.n == from + 2) {
    double x, y;
    if (!Number(l.t[from].text, x) || !Number(l.t[from + 1].text, y) || std::fabs(x) > kMaxCanvasCoordinate ||
        std::fabs(y) > kMaxCanvasCoordinate)
      return false;
    l.step.target = {true, {static_cast<float>(x), static_cast<float>(y)}, ""};
    return true;
  }
  if (l.n != from + 1 || l.t[from].text.empty()) return false;
  l.step.target = {false, {}, l.t[from].text};
  return true;
}
std::string ParseTargetStep(StepLine& l) {
  return ParseTarget(l, 1) ? "" : l.t[0].text + " needs a TARGET: an object path or canvas coordinates X Y";
}
std::string UntilUsage() { return "until needs scene NAME SECONDS or active PATH SECONDS " + SecondsRange(); }
std::string ParseUntil(StepLine& l) {
  if (l.n != 4 || l.t[2].quoted || !SecondsToFrames(l.t[3], l.step.frames)) return UntilUsage();
  l.step.argument = l.t[2].text;
  return "";
}
std::string KeyUsage() { return "key needs one of: back left right up down space enter tab shift+tab"; }
// expect scene/active/inactive: one NAME or PATH.
std::string ParseOneName(StepLine& l) {
  if (l.n != 3 || l.t[2].quoted)
    return "expect " + l.t[1].text + " needs one " + (l.t[1].text == "scene" ? "NAME" : "PATH");
  l.step.argument = l.t[2].text;
  return "";
}
// expect text/file: a PATH or NAME and a quoted text.
std::string ParseNameAndText(StepLine& l) {
  if (l.n != 4 || l.t[2].quoted || !l.t[3].quoted)
    return "expect " + l.t[1].text + " needs " + (l.t[1].text == "text" ? "PATH" : "NAME") + " and a quoted \"TEXT\"";
  l.step.argument = l.t[2].text;
  l.step.text = l.t[3].text;
  return "";
}
// expect scale/alpha: a PATH and one number.
std::string ParsePathAndNumber(StepLine& l) {
  if (l.n != 4 || !FloatNumber(l.t[3], l.step.numbers[0])) return "expect " + l.t[1].text + " needs PATH and a number";
  l.step.argument = l.t[2].text;
  return "";
}
// expect log/url: one quoted text.
std::string ParseQuoted(StepLine& l) {
  const std::string& what = l.t[1].text;
  if (l.n != 3 || !l.t[2].quoted)
    return "expect " + what + " needs a quoted \"" + (what == "log" ? "TEXT" : "ADDRESS") + "\"";
  l.step.text = l.t[2].text;
  return "";
}
// write NAME "TEXT" and remove NAME.
std::string ParseDataFile(StepLine& l) {
  bool write = l.t[0].text == "write";
  if (l.n != (write ? 3u : 2u) || (write && !l.t[2].quoted) || !IsPlainFileName(l.t[1].text))
    return l.t[0].text + " needs a plain file NAME of the data directory" + (write ? " and a quoted \"TEXT\"" : "");
  l.step.argument = l.t[1].text;
  if (write) l.step.text = l.t[2].text;
  return "";
}
std::string ParseOutputFile(StepLine& l) {
  if (l.n != 2 || l.t[1].quoted) return l.t[0].text + " needs one FILE";
  l.step.argument = l.t[1].text;
  return "";
}
std::string ParseNothing(StepLine& l) {
  std::string name = l.t[0].text == "expect" ? "expect " + l.t[1].text : l.t[0].text;
  return l.n == (l.t[0].text == "expect" ? 2u : 1u) ? "" : name + " takes nothing after it";
}

// The object a step names by its path (the step's argument), or null with found set.
GameObject* ObjectOf(AutomationStepRun& r, const ScriptStep& step) { return r.Object(step.argument); }

bool RunFrames(AutomationStepRun& r, const ScriptStep& step) { return r.Frames(step.frames); }
bool RunUntil(AutomationStepRun& r, const ScriptStep& step) {
  auto holds = [&] {
    if (step.kind == StepKind::UntilScene) return SceneManager::GetActiveSceneName() == step.argument;
    GameObject* o = Automation::FindObject(step.argument);
    return o && o->activeInHierarchy();
  };
  for (int waited = 0; !holds() && waited < step.frames; ++waited)
    if (!r.Frame()) return r.Quitting();
  if (holds()) return true;
  return r.Fail(step.kind == StepKind::UntilScene ? "scene " + SceneManager::GetActiveSceneName() + " all along"
                                                  : step.argument + " not active all along");
}
bool RunPress(AutomationStepRun& r, const ScriptStep& step) {
  Vector2 p;
  if (!r.Aim(step.target, p)) return false;
  if (r.held) r.Pointer(PointerPhase::Up, r.pointer);
  r.pointer = p;
  r.held = true;
  r.Pointer(PointerPhase::Down, p);
  return r.Frames(1);
}
bool RunDrag(AutomationStepRun& r, const ScriptStep& step) {
  Vector2 p;
  if (!r.Aim(step.target, p)) return false;
  Vector2 from = r.pointer;
  float stepPx = kDragStepCanvas * ScreenFit::Scale(Camera::ScreenSize());
  int steps = std::max(1, static_cast<int>(std::ceil((p - from).Magnitude() / stepPx)));
  for (int i = 1; i <= steps; ++i) {
    r.pointer = Vector2::Lerp(from, p, static_cast<float>(i) / steps);
    r.Pointer(PointerPhase::Move, r.pointer);
    if (!r.Frames(1)) return false;
  }
  return true;
}
bool RunRelease(AutomationStepRun& r, const ScriptStep&) {
  r.Pointer(PointerPhase::Up, r.pointer);
  r.held = false;
  return r.Frames(1);
}
bool RunClick(AutomationStepRun& r, const ScriptStep& step) {
  Vector2 p;
  if (!r.Aim(step.target, p)) return false;
  r.pointer = p;
  r.Pointer(PointerPhase::Down, p);
  if (!r.Frames(1)) return false;
  r.Pointer(PointerPhase::Up, p);
  r.held = false;
  return r.Frames(1);
}
bool RunKeyBack(AutomationStepRun& r, const ScriptStep&) {
  Input::PushBackKey();
  return r.Frames(1);
}
bool RunKey(AutomationStepRun& r, const ScriptStep& step) {
  // Down for one frame; the release belongs to the next frame, as a real key's would.
  const std::vector<std::string>& keys = *KeyNames(step.argument);
  for (const std::string& k : keys) Keyboard::Push(k, true);
  if (!r.Frames(1)) return false;
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) Keyboard::Push(*k, false);
  return true;
}
bool RunExpectScene(AutomationStepRun& r, const ScriptStep& step) {
  if (SceneManager::GetActiveSceneName() == step.argument) return true;
  return r.Fail("scene " + SceneManager::GetActiveSceneName());
}
bool RunExpectActive(AutomationStepRun& r, const ScriptStep& step) {
  GameObject* o = ObjectOf(r, step);
  if (!o) return false;
  bool wantActive = step.kind == StepKind::ExpectActive;
  if (o->activeInHierarchy() == wantActive) return true;
  return r.Fail(o->activeInHierarchy() ? "active" : "inactive");
}
bool RunExpectText(AutomationStepRun& r, const ScriptStep& step) {
  GameObject* o = ObjectOf(r, step);
  if (!o) return false;
  Text* text = o->GetComponent<Text>();
  if (!text) return r.Fail("no Text on " + step.argument);
  return text->text == step.text || r.Fail(Quote(text->text));
}
bool RunExpectFile(AutomationStepRun& r, const ScriptStep& step) {
  auto content = Storage::ReadText(Storage::DataDirectory() + "/" + step.argument);
  if (!content) return r.Fail("no file " + step.argument + " in " + Storage::DataDirectory());
  return *content == step.text || r.Fail(Quote(*content));
}
bool RunExpectPosition(AutomationStepRun& r, const ScriptStep& step) {
  GameObject* o = ObjectOf(r, step);
  if (!o) return false;
  Vector3 at = o->transform().localPosition;
  if (std::fabs(at.x - step.numbers[0]) > kPositionTolerance || std::fabs(at.y - step.numbers[1]) > kPositionTolerance)
    return r.Fail("position " + Num(at.x) + " " + Num(at.y));
  return true;
}
bool RunExpectScale(AutomationStepRun& r, const ScriptStep& step) {
  GameObject* o = ObjectOf(r, step);
  if (!o) return false;
  Vector3 sc = o->transform().localScale;
  if (std::fabs(sc.x - step.numbers[0]) > kValueTolerance || std::fabs(sc.y - step.numbers[0]) > kValueTolerance)
    return r.Fail("scale " + Num(sc.x) + " " + Num(sc.y));
  return true;
}
bool RunExpectAlpha(AutomationStepRun& r, const ScriptStep& step) {
  GameObject* o = ObjectOf(r, step);
  if (!o) return false;
  Graphic* g = o->GetComponentInChildren<Graphic>(true);
  if (!g) return r.Fail("no graphic at or below " + step.argument);
  return std::fabs(g->color.a - step.numbers[0]) <= kValueTolerance || r.Fail("alpha " + Num(g->color.a));
}
std::string ParseField(StepLine& l) {
  const std::vector<Token>& t = l.t;
  size_t n = l.n;
  size_t dot = n >= 5 ? t[3].text.find('.') : std::string::npos;
  if (n < 5 || dot == std::string::npos || dot == 0 || dot + 1 == t[3].text.size() || (t[4].quoted && n != 5))
    return "expect field needs PATH Type.field VALUE";
  l.step.argument = t[2].text;
  l.step.field = t[3].text;
  // An unquoted VALUE is the rest of the line ([600, 200] holds a space).
  for (size_t i = 4; i < n; ++i) l.step.text += (i > 4 ? " " : "") + t[i].text;
  l.step.textQuoted = t[4].quoted;
  if (!l.step.textQuoted && !nlohmann::json::accept(l.step.text))
    return "expect field: VALUE must be JSON (true, 3, [1, 2], null) or a quoted text";
  return "";
}
bool RunExpectField(AutomationStepRun& r, const ScriptStep& step) {
  std::optional<ordered_json> value;
  if (step.argument == "class") {
    value = ClassFields::Read(step.field);
    if (!value) return r.Fail("no class-level field " + step.field);
  } else {
    GameObject* o = ObjectOf(r, step);
    if (!o) return false;
    std::string type = step.field.substr(0, step.field.find('.'));
    std::string name = step.field.substr(step.field.find('.') + 1);
    for (auto& c : o->components()) {
      if (type != c->TypeName()) continue;
      const ComponentTypeInfo* info = ComponentRegistry::FindFor(*c);
      ordered_json all = info ? WriteFields(info->fields, info->self(c.get())) : ordered_json::object();
      if (!all.contains(name)) return r.Fail("no field " + name + " on " + type);
      value = all[name];
      break;
    }
    if (!value) return r.Fail("no " + type + " on " + step.argument);
  }
  ordered_json want = step.textQuoted ? ordered_json(step.text) : ordered_json::parse(step.text);
  return SameJson(*value, want) || r.Fail(value->dump());
}
bool RunExpectLog(AutomationStepRun& r, const ScriptStep& step) {
  const std::vector<LogLine> none;
  const std::vector<LogLine>& lines = r.log ? r.log->lines() : none;
  for (const LogLine& l : lines)
    if (l.text.find(step.text) != std::string::npos) return true;
  return r.Fail("no such line among " + std::to_string(lines.size()) + " logged");
}
std::string ParseSound(StepLine& l) {
  int count = -1;
  if ((l.n != 3 && l.n != 4) || (l.n == 4 && !WholeNumber(l.t[3], count)))
    return "expect sound needs NAME and optionally a whole COUNT";
  l.step.argument = l.t[2].text;
  l.step.count = count;
  return "";
}
bool RunExpectSound(AutomationStepRun& r, const ScriptStep& step) {
  const auto& asked = Audio::Requests();
  int count = 0;
  std::string heard;
  for (size_t i = std::min(r.soundMark, asked.size()); i < asked.size(); ++i) {
    if (asked[i] == step.argument) ++count;
    heard += (heard.empty() ? "" : ", ") + asked[i];
  }
  r.soundMark = asked.size();
  if (step.count < 0 ? count == 0 : count != step.count)
    return r.Fail(std::to_string(count) + " time(s) among [" + heard + "]");
  return true;
}
bool RunExpectUrl(AutomationStepRun& r, const ScriptStep& step) {
  const auto& opened = Application::OpenedURLs();
  bool seen = false;
  std::string all;
  for (size_t i = std::min(r.urlMark, opened.size()); i < opened.size(); ++i) {
    if (opened[i] == step.text) seen = true;
    all += (all.empty() ? "" : ", ") + opened[i];
  }
  return seen || r.Fail("[" + all + "]");
}
bool RunExpectQuit(AutomationStepRun& r, const ScriptStep&) { return r.quit || r.Fail("the program still running"); }
bool RunWrite(AutomationStepRun& r, const ScriptStep& step) {
  return Storage::WriteTextAtomic(Storage::DataDirectory() + "/" + step.argument, step.text) ||
         r.Fail("no file written");
}
bool RunRemove(AutomationStepRun& r, const ScriptStep& step) {
  std::string path = Storage::DataDirectory() + "/" + step.argument;
  return !Storage::Exists(path) || Storage::Remove(path) || r.Fail("the file still there");
}
bool RunScreenshot(AutomationStepRun& r, const ScriptStep& step) {
  return (r.driver.screenshot && r.driver.screenshot(step.argument)) || r.Fail("no screenshot written");
}
bool RunDump(AutomationStepRun& r, const ScriptStep& step) {
  auto tree = SceneDescription::Dump(SceneManager::activeScene());
  tree["survivors"] = SceneDescription::Dump(SceneManager::survivors())["objects"];
  tree["classFields"] = ClassFields::DumpAll();
  return Storage::WriteTextAtomic(step.argument, tree.dump(2) + "\n") || r.Fail("no dump written");
}

// Every step of the language, in the order --help lists them. The expect steps stand in the
// order their usage message names them.
const std::vector<StepType>& Steps() {
  static const std::vector<StepType> kSteps{
      {"wait", "SECONDS", "let frames pass (1/60 s each, rounded up)", StepKind::Wait, kNoQuote,
       [](StepLine& l) -> std::string {
         return l.n == 2 && SecondsToFrames(l.t[1], l.step.frames) ? "" : "wait needs SECONDS " + SecondsRange();
       },
       RunFrames},
      {"frames", "N", "let N frames pass", StepKind::Frames, kNoQuote,
       [](StepLine& l) -> std::string {
         return l.n == 2 && WholeNumber(l.t[1], l.step.frames)
                    ? ""
                    : "frames needs a whole number N (0 to " + std::to_string(static_cast<int>(kMaxStepFrames)) + ")";
       },
       RunFrames},
      {"until scene", "NAME SECONDS", "frames pass until the scene is NAME; fails after SECONDS", StepKind::UntilScene,
       kNoQuote, ParseUntil, RunUntil},
      {"until active", "PATH SECONDS", "frames pass until PATH is active; fails after SECONDS", StepKind::UntilActive,
       kNoQuote, ParseUntil, RunUntil},
      {"press", "T", "the pointer goes down on T (and is held)", StepKind::Press, kNoQuote, ParseTargetStep, RunPress},
      {"drag", "T", "the held pointer moves to T a small step a frame, entering what is between", StepKind::Drag,
       kNoQuote, ParseTargetStep, RunDrag},
      {"release", "", "the pointer comes up where it is", StepKind::Release, kNoQuote, ParseNothing, RunRelease},
      {"click", "T", "the pointer goes down on T and up a frame later", StepKind::Click, kNoQuote, ParseTargetStep,
       RunClick},
      {"key back", "", "the back key", StepKind::KeyBack, kNoQuote,
       [](StepLine& l) -> std::string { return l.n == 2 ? "" : KeyUsage(); }, RunKeyBack},
      {"key", "left|right|up|down|space|enter|tab|shift+tab", "a key pressed, and released a frame later",
       StepKind::Key, kNoQuote,
       [](StepLine& l) -> std::string {
         if (l.n != 2 || !KeyNames(l.t[1].text)) return KeyUsage();
         l.step.argument = l.t[1].text;
         return "";
       },
       RunKey},
      {"expect scene", "NAME", "the active scene is NAME", StepKind::ExpectScene, kNoQuote, ParseOneName,
       RunExpectScene},
      {"expect active", "PATH", "the object at PATH is active in the hierarchy", StepKind::ExpectActive, kNoQuote,
       ParseOneName, RunExpectActive},
      {"expect inactive", "PATH", "the object at PATH is not active", StepKind::ExpectInactive, kNoQuote, ParseOneName,
       RunExpectActive},
      {"expect text", "PATH \"TEXT\"", "the Text component on PATH shows TEXT", StepKind::ExpectText, 3,
       ParseNameAndText, RunExpectText},
      {"expect file", "NAME \"TEXT\"", "the data directory's file NAME holds exactly TEXT", StepKind::ExpectFile, 3,
       ParseNameAndText, RunExpectFile},
      {"expect position", "PATH X Y", "local position (x, y) within 0.05", StepKind::ExpectPosition, kNoQuote,
       [](StepLine& l) -> std::string {
         if (l.n != 5 || !FloatNumber(l.t[3], l.step.numbers[0]) || !FloatNumber(l.t[4], l.step.numbers[1]))
           return "expect position needs PATH X Y";
         l.step.argument = l.t[2].text;
         return "";
       },
       RunExpectPosition},
      {"expect scale", "PATH S", "local scale x and y within 0.001", StepKind::ExpectScale, kNoQuote,
       ParsePathAndNumber, RunExpectScale},
      {"expect alpha", "PATH A", "alpha of the first graphic at or below PATH, within 0.001", StepKind::ExpectAlpha,
       kNoQuote, ParsePathAndNumber, RunExpectAlpha},
      {"expect field", "PATH|class Type.field VALUE", "a registered field as the dump writes it (numbers within 0.001)",
       StepKind::ExpectField, 4, ParseField, RunExpectField},
      {"expect log", "\"TEXT\"", "a line holding TEXT was logged since the script was read", StepKind::ExpectLog, 2,
       ParseQuoted, RunExpectLog},
      {"expect sound", "NAME [COUNT]", "NAME was asked for (COUNT times exactly) since the last expect sound",
       StepKind::ExpectSound, kNoQuote, ParseSound, RunExpectSound},
      {"expect url", "\"ADDRESS\"", "the address was handed to the system since the script began", StepKind::ExpectUrl,
       2, ParseQuoted, RunExpectUrl},
      {"expect quit", "", "the program has asked to quit (an earlier step made it)", StepKind::ExpectQuit, kNoQuote,
       ParseNothing, RunExpectQuit},
      {"write", "NAME \"TEXT\"", "a file of the data directory, written whole", StepKind::Write, 2, ParseDataFile,
       RunWrite},
      {"remove", "NAME", "a file of the data directory, removed", StepKind::Remove, kNoQuote, ParseDataFile, RunRemove},
      {"screenshot", "FILE", "the frame as PNG", StepKind::Screenshot, kNoQuote, ParseOutputFile, RunScreenshot},
      {"dump", "FILE", "the scene tree, the survivors and the class-level fields as JSON", StepKind::Dump, kNoQuote,
       ParseOutputFile, RunDump},
  };
  return kSteps;
}

// The step a line's first words name: two words ("expect scene") before one ("wait").
const StepType* FindStep(const std::vector<Token>& t) {
  for (const StepType& type : Steps())
    if (t.size() >= 2 && type.name == t[0].text + " " + t[1].text) return &type;
  for (const StepType& type : Steps())
    if (type.name == t[0].text) return &type;
  return nullptr;
}

const StepType& TypeOf(StepKind kind) {
  for (const StepType& type : Steps())
    if (type.kind == kind) return type;
  std::abort();  // every kind has its row
}

// What a line starting with a known first word but no known second word is told.
std::string GroupUsage(const std::string& verb) {
  if (verb == "until") return UntilUsage();
  std::vector<std::string> names;
  for (const StepType& type : Steps())
    if (std::string_view(type.name).starts_with("expect ")) names.push_back(type.name + 7);
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return "expect needs " + list;
}
}  // namespace

namespace Automation {
std::string StepHelp() {
  std::string out;
  for (const StepType& type : Steps()) {
    std::string usage = std::string("  ") + type.name + (*type.arguments ? " " : "") + type.arguments;
    if (usage.size() < 34) usage.resize(34, ' ');
    else usage += "\n" + std::string(34, ' ');
    out += usage + type.help + "\n";
  }
  return out;
}
}  // namespace Automation

bool AutomationScript::Parse(const std::string& text, const std::string& file, std::string& error) {
  _file = file;
  _steps.clear();
  int lineNo = 0;
  size_t at = 0;
  while (at <= text.size()) {
    size_t nl = text.find('\n', at);
    std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    at = nl == std::string::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Token> t;
    ScriptStep step;
    step.line = lineNo;
    std::string why;
    auto fail = [&](const std::string& message) {
      error = file + ":" + std::to_string(lineNo) + ": " + message;
      return false;
    };
    if (!Tokenise(line, t, step.source, why)) return fail(why);
    if (t.empty()) continue;
    const StepType* type = FindStep(t);
    // Only the last token of the steps that end in a text may be quoted.
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i].quoted && (!type || i != type->quotedAt))
        return fail("a quoted text belongs only at the end of expect text/file/field/log/url and write");
    if (!type) {
      const std::string& verb = t[0].text;
      if (verb == "expect" || verb == "until" || verb == "key") return fail(GroupUsage(verb));
      return fail("unknown step '" + verb + "'");
    }
    step.kind = type->kind;
    StepLine l{t, t.size(), step};
    if (std::string problem = type->parse(l); !problem.empty()) return fail(problem);
    _steps.push_back(std::move(step));
  }
  _log = std::make_unique<LogCapture>();
  Audio::LogRequests(true);
  _soundMark = Audio::Requests().size();
  _urlMark = Application::OpenedURLs().size();
  return true;
}

bool AutomationScript::Run(const AutomationDriver& driver, std::string& failure) {
  for (size_t index = 0; index < _steps.size(); ++index) {
    const ScriptStep& step = _steps[index];
    AutomationStepRun run(*this, driver, index);
    if (TypeOf(step.kind).run(run, step)) continue;
    failure = _file + ":" + std::to_string(step.line) + ": " + step.source + ": found " + run.found;
    if (_held) {
      Input::PushPointer(PointerPhase::Up, _pointer);
      _held = false;
    }
    return false;
  }
  return true;
}
