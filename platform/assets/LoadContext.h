// What a description or asset being read needs to know: which file, where inside it (object path,
// component, field) for error messages, and how to resolve references once every object exists.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

class GameObject;
class Scene;

class LoadContext {
 public:
  std::string file;
  // Unknown keys are errors in authored content; save files ignore them.
  bool strictKeys = true;

  // Location stack, joined into messages as "file: Canvas/Grid: WordsGrid.squareOffset: ...".
  std::string objectPath;
  std::string component;
  std::string field;

  // Records the first error, with the current location; returns false so callers can
  // `return ctx.Fail(...)`.
  bool Fail(const std::string& message);
  bool failed() const { return !_error.empty(); }
  const std::string& error() const { return _error; }
  std::string Location() const;

  // Reference resolution, run after the whole tree exists. Each entry reports its own failure.
  void Defer(std::function<bool(LoadContext&)> resolve);
  bool RunDeferred();

  // Object lookup for references: a scene's root paths, or a template's tree.
  std::function<GameObject*(const std::string& path)> findObject;
  std::function<Template(const std::string& name, LoadContext& ctx)> findTemplate;

 private:
  struct Deferred {
    std::string objectPath, component, field;
    std::function<bool(LoadContext&)> resolve;
  };
  std::string _error;
  std::vector<Deferred> _deferred;
};

// Line and column (1-based) of a byte offset into text, for malformed-JSON messages.
std::string LineColumn(const std::string& text, size_t byteOffset);

// Deepest nesting of arrays and objects any of our files may have; content uses about a dozen.
inline constexpr size_t kMaxJsonNesting = 256;
// The byte offset of the first bracket nested deeper than limit, or npos. Brackets inside
// strings do not count; the text need not be valid JSON.
size_t JsonNestingBeyond(const std::string& text, size_t limit);

// Parses JSON text; on any failure (malformed, a number too large for a double, nested deeper
// than kMaxJsonNesting) returns a discarded value and writes "line L, column C: reason", or just
// the reason when the parser gives no position. Never throws.
nlohmann::json ParseJson(const std::string& text, std::string& error);
