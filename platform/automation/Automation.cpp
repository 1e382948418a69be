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
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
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

Vector2 CanvasToScreen(Vector2 canvas) {
  Vector2 screen = Camera::ScreenSize();
  float k = screen.y / 1920.0f;
  return {screen.x / 2 + (canvas.x - 540) * k, canvas.y * k};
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
    const std::string& verb = t[0].text;
    // Which token may be a quoted text: the last one of the steps that end in a text.
    std::string what = verb == "expect" && t.size() >= 2 ? t[1].text : "";
    size_t quotedAt = std::string::npos;
    if (what == "text" || what == "file" || what == "field") quotedAt = what == "field" ? 4 : 3;
    else if (what == "log" || what == "url") quotedAt = 2;
    else if (verb == "write") quotedAt = 2;
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i].quoted && i != quotedAt)
        return fail("a quoted text belongs only at the end of expect text/file/field/log/url and write");
    size_t n = t.size();
    auto target = [&](size_t from) {
      if (n == from + 2) {
        double x, y;
        if (!Number(t[from].text, x) || !Number(t[from + 1].text, y)) return false;
        step.target = {true, {static_cast<float>(x), static_cast<float>(y)}, ""};
        return true;
      }
      if (n != from + 1 || t[from].text.empty()) return false;
      step.target = {false, {}, t[from].text};
      return true;
    };
    if (verb == "wait") {
      double s = -1;
      double frames = n == 2 && Number(t[1].text, s) ? std::ceil(s / Runtime::kHeadlessDt - 1e-6) : -1;
      if (s < 0 || frames > kMaxStepFrames)
        return fail("wait needs SECONDS (0 to " +
                    std::to_string(static_cast<int>(kMaxStepFrames * Runtime::kHeadlessDt)) + ")");
      step.kind = StepKind::Wait;
      step.frames = std::max(0, static_cast<int>(frames));
    } else if (verb == "until") {
      double limit = -1;
      std::string what = n >= 2 ? t[1].text : "";
      if (n != 4 || (what != "scene" && what != "active") || t[2].quoted || !Number(t[3].text, limit) || limit < 0 ||
          std::ceil(limit / Runtime::kHeadlessDt - 1e-6) > kMaxStepFrames)
        return fail("until needs scene NAME SECONDS or active PATH SECONDS (0 to " +
                    std::to_string(static_cast<int>(kMaxStepFrames * Runtime::kHeadlessDt)) + ")");
      step.kind = what == "scene" ? StepKind::UntilScene : StepKind::UntilActive;
      step.argument = t[2].text;
      step.frames = std::max(0, static_cast<int>(std::ceil(limit / Runtime::kHeadlessDt - 1e-6)));
    } else if (verb == "frames") {
      double f;
      if (n != 2 || !Number(t[1].text, f) || f < 0 || f != std::floor(f) || f > kMaxStepFrames)
        return fail("frames needs a whole number N (0 to " + std::to_string(static_cast<int>(kMaxStepFrames)) + ")");
      step.kind = StepKind::Frames;
      step.frames = static_cast<int>(f);
    } else if (verb == "press" || verb == "drag" || verb == "click") {
      step.kind = verb == "press" ? StepKind::Press : verb == "drag" ? StepKind::Drag : StepKind::Click;
      if (!target(1)) return fail(verb + " needs a TARGET: an object path or canvas coordinates X Y");
    } else if (verb == "release") {
      if (n != 1) return fail("release takes nothing after it");
      step.kind = StepKind::Release;
    } else if (verb == "key") {
      if (n == 2 && t[1].text == "back") {
        step.kind = StepKind::KeyBack;
      } else if (n == 2 && KeyNames(t[1].text)) {
        step.kind = StepKind::Key;
        step.argument = t[1].text;
      } else {
        return fail("key needs one of: back left right up down space enter tab shift+tab");
      }
    } else if (verb == "expect") {
      auto numbers = [&](size_t from, size_t count) {
        for (size_t i = 0; i < count; ++i)
          if (!Number(t[from + i].text, step.numbers[i])) return false;
        return true;
      };
      if (what == "quit") {
        if (n != 2) return fail("expect quit takes nothing after it");
        step.kind = StepKind::ExpectQuit;
      } else if (what == "position") {
        if (n != 5 || !numbers(3, 2)) return fail("expect position needs PATH X Y");
        step.kind = StepKind::ExpectPosition;
        step.argument = t[2].text;
      } else if (what == "scale" || what == "alpha") {
        if (n != 4 || !numbers(3, 1)) return fail("expect " + what + " needs PATH and a number");
        step.kind = what == "scale" ? StepKind::ExpectScale : StepKind::ExpectAlpha;
        step.argument = t[2].text;
      } else if (what == "field") {
        size_t dot = n >= 5 ? t[3].text.find('.') : std::string::npos;
        if (n < 5 || dot == std::string::npos || dot == 0 || dot + 1 == t[3].text.size() || (t[4].quoted && n != 5))
          return fail("expect field needs PATH Type.field VALUE");
        step.kind = StepKind::ExpectField;
        step.argument = t[2].text;
        step.field = t[3].text;
        // An unquoted VALUE is the rest of the line ([600, 200] holds a space).
        for (size_t i = 4; i < n; ++i) step.text += (i > 4 ? " " : "") + t[i].text;
        step.textQuoted = t[4].quoted;
        if (!step.textQuoted && !nlohmann::json::accept(step.text))
          return fail("expect field: VALUE must be JSON (true, 3, [1, 2], null) or a quoted text");
      } else if (what == "log" || what == "url") {
        if (n != 3 || !t[2].quoted)
          return fail("expect " + what + " needs a quoted \"" + (what == "log" ? "TEXT" : "ADDRESS") + "\"");
        step.kind = what == "log" ? StepKind::ExpectLog : StepKind::ExpectUrl;
        step.text = t[2].text;
      } else if (what == "sound") {
        double c = 0;
        if ((n != 3 && n != 4) ||
            (n == 4 && (!Number(t[3].text, c) || c < 0 || c != std::floor(c) || c > std::numeric_limits<int>::max())))
          return fail("expect sound needs NAME and optionally a whole COUNT");
        step.kind = StepKind::ExpectSound;
        step.argument = t[2].text;
        step.count = n == 4 ? static_cast<int>(c) : -1;
      } else if (what == "scene" || what == "active" || what == "inactive") {
        if (n != 3 || t[2].quoted) return fail("expect " + what + " needs one " + (what == "scene" ? "NAME" : "PATH"));
        step.kind = what == "scene"    ? StepKind::ExpectScene
                    : what == "active" ? StepKind::ExpectActive
                                       : StepKind::ExpectInactive;
        step.argument = t[2].text;
      } else if (what == "text" || what == "file") {
        if (n != 4 || t[2].quoted || !t[3].quoted)
          return fail("expect " + what + " needs " + (what == "text" ? "PATH" : "NAME") + " and a quoted \"TEXT\"");
        step.kind = what == "text" ? StepKind::ExpectText : StepKind::ExpectFile;
        step.argument = t[2].text;
        step.text = t[3].text;
      } else {
        return fail(
            "expect needs scene, active, inactive, text, file, position, scale, alpha, field, log, sound, url or quit");
      }
    } else if (verb == "write" || verb == "remove") {
      bool write = verb == "write";
      if (n != (write ? 3u : 2u) || (write && !t[2].quoted) || !IsPlainFileName(t[1].text))
        return fail(verb + " needs a plain file NAME of the data directory" + (write ? " and a quoted \"TEXT\"" : ""));
      step.kind = write ? StepKind::Write : StepKind::Remove;
      step.argument = t[1].text;
      if (write) step.text = t[2].text;
    } else if (verb == "screenshot" || verb == "dump") {
      if (n != 2 || t[1].quoted) return fail(verb + " needs one FILE");
      step.kind = verb == "screenshot" ? StepKind::Screenshot : StepKind::Dump;
      step.argument = t[1].text;
    } else {
      return fail("unknown step '" + verb + "'");
    }
    _steps.push_back(std::move(step));
  }
  _log = std::make_unique<LogCapture>();
  Audio::LogRequests(true);
  _soundMark = Audio::Requests().size();
  _urlMark = Application::OpenedURLs().size();
  return true;
}

bool AutomationScript::Run(const AutomationDriver& driver, std::string& failure) {
  auto frame = [&]() { return driver.stepFrame ? driver.stepFrame() : true; };
  for (size_t index = 0; index < _steps.size(); ++index) {
    const ScriptStep& step = _steps[index];
    std::string found;
    auto fail = [&](const std::string& what) {
      failure = _file + ":" + std::to_string(step.line) + ": " + step.source + ": found " + what;
      if (_held) {
        Input::PushPointer(PointerPhase::Up, _pointer);
        _held = false;
      }
      return false;
    };
    auto frames = [&](int n) {
      for (int i = 0; i < n; ++i) {
        if (_quit) return index == _quitStep;
        if (frame()) continue;
        if (!driver.quitRequested || !driver.quitRequested()) return false;
        _quit = true;
        _quitStep = index;
        return true;
      }
      return true;
    };
    // The target's screen point; false (with found set) when it cannot be aimed at.
    auto aim = [&](Vector2& out) {
      if (step.target.isPoint) {
        out = Automation::CanvasToScreen(step.target.point);
        return true;
      }
      GameObject* o = Automation::FindObject(step.target.path);
      if (!o) {
        found = "no object at " + step.target.path;
        return false;
      }
      if (!o->activeInHierarchy()) {
        found = step.target.path + " inactive";
        return false;
      }
      out = Automation::ScreenPointOf(*o);
      return true;
    };
    const char* quit = "the program quitting";
    Vector2 p;
    switch (step.kind) {
      case StepKind::Wait:
      case StepKind::Frames:
        if (!frames(step.frames)) return fail(quit);
        break;
      case StepKind::Press:
        if (!aim(p)) return fail(found);
        if (_held) Input::PushPointer(PointerPhase::Up, _pointer);
        _pointer = p;
        _held = true;
        Input::PushPointer(PointerPhase::Down, p);
        if (!frames(1)) return fail(quit);
        break;
      case StepKind::Drag: {
        if (!aim(p)) return fail(found);
        Vector2 from = _pointer;
        float step_px = kDragStepCanvas * Camera::ScreenSize().y / 1920.0f;
        int steps = std::max(1, static_cast<int>(std::ceil((p - from).Magnitude() / step_px)));
        for (int i = 1; i <= steps; ++i) {
          _pointer = Vector2::Lerp(from, p, static_cast<float>(i) / steps);
          Input::PushPointer(PointerPhase::Move, _pointer);
          if (!frames(1)) return fail(quit);
        }
        break;
      }
      case StepKind::Release:
        Input::PushPointer(PointerPhase::Up, _pointer);
        _held = false;
        if (!frames(1)) return fail(quit);
        break;
      case StepKind::Click:
        if (!aim(p)) return fail(found);
        _pointer = p;
        Input::PushPointer(PointerPhase::Down, p);
        if (!frames(1)) return fail(quit);
        Input::PushPointer(PointerPhase::Up, p);
        _held = false;
        if (!frames(1)) return fail(quit);
        break;
      case StepKind::KeyBack:
        Input::PushBackKey();
        if (!frames(1)) return fail(quit);
        break;
      case StepKind::Key: {
        // Down for one frame; the release belongs to the next frame, as a real key's would.
        const std::vector<std::string>& keys = *KeyNames(step.argument);
        for (const std::string& k : keys) Keyboard::Push(k, true);
        if (!frames(1)) return fail(quit);
        for (auto k = keys.rbegin(); k != keys.rend(); ++k) Keyboard::Push(*k, false);
        break;
      }
      case StepKind::ExpectScene:
        if (SceneManager::GetActiveSceneName() != step.argument)
          return fail("scene " + SceneManager::GetActiveSceneName());
        break;
      case StepKind::UntilScene:
      case StepKind::UntilActive: {
        auto holds = [&] {
          if (step.kind == StepKind::UntilScene) return SceneManager::GetActiveSceneName() == step.argument;
          GameObject* o = Automation::FindObject(step.argument);
          return o && o->activeInHierarchy();
        };
        int waited = 0;
        for (; !holds() && waited < step.frames; ++waited)
          if (!frame()) return fail(quit);
        if (!holds())
          return fail(step.kind == StepKind::UntilScene ? "scene " + SceneManager::GetActiveSceneName() + " all along"
                                                        : step.argument + " not active all along");
        break;
      }
      case StepKind::ExpectActive:
      case StepKind::ExpectInactive: {
        GameObject* o = Automation::FindObject(step.argument);
        if (!o) return fail("no object at " + step.argument);
        bool wantActive = step.kind == StepKind::ExpectActive;
        if (o->activeInHierarchy() != wantActive) return fail(o->activeInHierarchy() ? "active" : "inactive");
        break;
      }
      case StepKind::ExpectText: {
        GameObject* o = Automation::FindObject(step.argument);
        if (!o) return fail("no object at " + step.argument);
        Text* text = o->GetComponent<Text>();
        if (!text) return fail("no Text on " + step.argument);
        if (text->text != step.text) return fail(Quote(text->text));
        break;
      }
      case StepKind::ExpectFile: {
        auto content = Storage::ReadText(Storage::DataDirectory() + "/" + step.argument);
        if (!content) return fail("no file " + step.argument + " in " + Storage::DataDirectory());
        if (*content != step.text) return fail(Quote(*content));
        break;
      }
      case StepKind::Screenshot:
        if (!driver.screenshot || !driver.screenshot(step.argument)) return fail("no screenshot written");
        break;
      case StepKind::ExpectPosition: {
        GameObject* o = Automation::FindObject(step.argument);
        if (!o) return fail("no object at " + step.argument);
        Vector3 at = o->transform().localPosition;
        if (std::fabs(at.x - step.numbers[0]) > kPositionTolerance ||
            std::fabs(at.y - step.numbers[1]) > kPositionTolerance)
          return fail("position " + Num(at.x) + " " + Num(at.y));
        break;
      }
      case StepKind::ExpectScale: {
        GameObject* o = Automation::FindObject(step.argument);
        if (!o) return fail("no object at " + step.argument);
        Vector3 sc = o->transform().localScale;
        if (std::fabs(sc.x - step.numbers[0]) > kValueTolerance || std::fabs(sc.y - step.numbers[0]) > kValueTolerance)
          return fail("scale " + Num(sc.x) + " " + Num(sc.y));
        break;
      }
      case StepKind::ExpectAlpha: {
        GameObject* o = Automation::FindObject(step.argument);
        if (!o) return fail("no object at " + step.argument);
        Graphic* g = o->GetComponentInChildren<Graphic>(true);
        if (!g) return fail("no graphic at or below " + step.argument);
        if (std::fabs(g->color.a - step.numbers[0]) > kValueTolerance) return fail("alpha " + Num(g->color.a));
        break;
      }
      case StepKind::ExpectField: {
        std::optional<ordered_json> value;
        if (step.argument == "class") {
          value = ClassFields::Read(step.field);
          if (!value) return fail("no class-level field " + step.field);
        } else {
          GameObject* o = Automation::FindObject(step.argument);
          if (!o) return fail("no object at " + step.argument);
          std::string type = step.field.substr(0, step.field.find('.'));
          std::string name = step.field.substr(step.field.find('.') + 1);
          for (auto& c : o->components()) {
            if (type != c->TypeName()) continue;
            const ComponentTypeInfo* info = ComponentRegistry::FindFor(*c);
            ordered_json all = info ? WriteFields(info->fields, info->self(c.get())) : ordered_json::object();
            if (!all.contains(name)) return fail("no field " + name + " on " + type);
            value = all[name];
            break;
          }
          if (!value) return fail("no " + type + " on " + step.argument);
        }
        ordered_json want = step.textQuoted ? ordered_json(step.text) : ordered_json::parse(step.text);
        if (!SameJson(*value, want)) return fail(value->dump());
        break;
      }
      case StepKind::ExpectLog: {
        bool seen = false;
        for (const LogLine& l : _log ? _log->lines() : std::vector<LogLine>{})
          if (l.text.find(step.text) != std::string::npos) seen = true;
        if (!seen) return fail("no such line among " + std::to_string(_log ? _log->lines().size() : 0) + " logged");
        break;
      }
      case StepKind::ExpectSound: {
        const auto& asked = Audio::Requests();
        int count = 0;
        std::string heard;
        for (size_t i = std::min(_soundMark, asked.size()); i < asked.size(); ++i) {
          if (asked[i] == step.argument) ++count;
          heard += (heard.empty() ? "" : ", ") + asked[i];
        }
        _soundMark = asked.size();
        if (step.count < 0 ? count == 0 : count != step.count)
          return fail(std::to_string(count) + " time(s) among [" + heard + "]");
        break;
      }
      case StepKind::ExpectUrl: {
        const auto& opened = Application::OpenedURLs();
        bool seen = false;
        std::string all;
        for (size_t i = std::min(_urlMark, opened.size()); i < opened.size(); ++i) {
          if (opened[i] == step.text) seen = true;
          all += (all.empty() ? "" : ", ") + opened[i];
        }
        if (!seen) return fail("[" + all + "]");
        break;
      }
      case StepKind::ExpectQuit:
        if (!_quit) return fail("the program still running");
        break;
      case StepKind::Write:
        if (!Storage::WriteTextAtomic(Storage::DataDirectory() + "/" + step.argument, step.text))
          return fail("no file written");
        break;
      case StepKind::Remove: {
        std::string path = Storage::DataDirectory() + "/" + step.argument;
        if (Storage::Exists(path) && !Storage::Remove(path)) return fail("the file still there");
        break;
      }
      case StepKind::Dump: {
        auto tree = SceneDescription::Dump(SceneManager::activeScene());
        tree["survivors"] = SceneDescription::Dump(SceneManager::survivors())["objects"];
        tree["classFields"] = ClassFields::DumpAll();
        if (!Storage::WriteTextAtomic(step.argument, tree.dump(2) + "\n")) return fail("no dump written");
        break;
      }
    }
  }
  return true;
}
