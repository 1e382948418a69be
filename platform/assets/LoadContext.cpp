#include "platform/assets/LoadContext.h"

#include "platform/assets/JsonFaultPlace.h"

bool LoadContext::Fail(const std::string& message) {
  if (_error.empty()) _error = Location() + message;
  return false;
}

std::string LoadContext::Location() const {
  std::string out = file.empty() ? "" : file + ": ";
  if (!objectPath.empty()) out += objectPath + ": ";
  if (!component.empty()) out += component + (field.empty() ? ": " : "." + field + ": ");
  else if (!field.empty()) out += field + ": ";
  return out;
}

void LoadContext::Defer(std::function<bool(LoadContext&)> resolve) {
  _deferred.push_back({objectPath, component, field, std::move(resolve)});
}

bool LoadContext::RunDeferred() {
  // The list is moved out first, so an entry that calls Defer while it runs does not disturb this
  // loop; its new entry waits for another RunDeferred.
  auto pending = std::move(_deferred);
  _deferred.clear();
  for (auto& d : pending) {
    objectPath = d.objectPath;
    component = d.component;
    field = d.field;
    if (!d.resolve(*this)) return false;
  }
  objectPath.clear();
  component.clear();
  field.clear();
  // An error recorded before this call also makes the result false.
  return !failed();
}

std::string LineColumn(const std::string& text, size_t offset) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
      continue;
    }
    ++col;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

size_t JsonNestingBeyond(const std::string& text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string::npos;
}

nlohmann::json ParseJson(const std::string& text, std::string& error) {
  // Values are walked recursively later (copies, dumps in messages), so depth is bounded here.
  if (size_t at = JsonNestingBeyond(text, kMaxJsonNesting); at != std::string::npos) {
    error = LineColumn(text, at) + ": malformed JSON (nested more than " + std::to_string(kMaxJsonNesting) +
            " levels deep)";
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann reports the offset one past the offending byte.
    size_t at = e.byte > 0 ? e.byte - 1 : 0;
    std::string what = e.what();
    auto pos = what.find("error: ");
    error =
        LineColumn(text, at) + ": malformed JSON (" + (pos == std::string::npos ? what : what.substr(pos + 7)) + ")";
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double ("1e400") is an out_of_range error with no position; a
    // second pass finds where it is.
    std::string what = e.what();
    auto pos = what.find("] ");
    error = "malformed JSON (" + (pos == std::string::npos ? what : what.substr(pos + 2)) + ")";
    if (auto fault = FindJsonFault(text)) {
      std::string key = fault->keyPath.empty() ? "" : "key \"" + fault->keyPath + "\": ";
      error = LineColumn(text, fault->byte > 0 ? fault->byte - 1 : 0) + ": " + key + error;
    }
  }
  return nlohmann::json(nlohmann::json::value_t::discarded);
}
