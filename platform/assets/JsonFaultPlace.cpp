#include "platform/assets/JsonFaultPlace.h"

#include <vector>

#include <nlohmann/json.hpp>

namespace {
// Follows the key path through the events; stops at the first parse error.
class Locator : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<JsonFaultPlace> fault;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    _frames.push_back({false, 0, ""});
    return true;
  }
  bool key(string_t& name) override {
    _frames.back().key = name;
    return true;
  }
  bool end_object() override { return End(); }
  bool start_array(std::size_t) override {
    _frames.push_back({true, 0, ""});
    return true;
  }
  bool end_array() override { return End(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    fault = JsonFaultPlace{position, Path()};
    return false;
  }

 private:
  struct Frame {
    bool array;
    size_t index;
    std::string key;
  };
  std::vector<Frame> _frames;

  // A finished value moves an array on to its next index.
  bool Value() {
    if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
    return true;
  }
  bool End() {
    _frames.pop_back();
    return Value();
  }
  std::string Path() const {
    std::string path;
    for (const Frame& f : _frames) {
      // Appended piece by piece: "[" + to_string(...) trips a false -Wrestrict of g++ 12 at -O3.
      if (f.array) path.append("[").append(std::to_string(f.index)).append("]");
      else path += (path.empty() ? "" : ".") + f.key;
    }
    return path;
  }
};
}  // namespace

std::optional<JsonFaultPlace> FindJsonFault(std::string_view text) {
  Locator locator;
  try {
    nlohmann::json::sax_parse(text.begin(), text.end(), &locator);
  } catch (const nlohmann::json::exception&) {
    // The locator stops at the first fault itself; nothing else throws on text.
  }
  return locator.fault;
}
