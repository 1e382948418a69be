// The record serializer: plain records (Fields.h) to and from JSON text. Writing is compact —
// keys in field order, no whitespace, no trailing newline, UTF-8. Reading matches keys by name,
// ignores unknown keys and leaves absent fields as they were.
#pragma once

#include <string>

#include "platform/assets/Fields.h"

namespace JsonUtility {
template <RecordType T>
std::string ToJson(const T& record) {
  return WriteFields(RecordFields<T>(), &record).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// False (record unchanged) for malformed JSON, a non-object, or a value of the wrong type;
// error then says why.
template <RecordType T>
bool FromJsonOverwrite(const std::string& text, T& record, std::string* error = nullptr) {
  std::string parseError;
  json doc = ParseJson(text, parseError);
  if (doc.is_discarded()) {
    if (error) *error = parseError;
    return false;
  }
  T copy = record;
  LoadContext ctx;
  ctx.strictKeys = false;
  if (!ReadFields(RecordFields<T>(), &copy, doc, ctx) || !ctx.RunDeferred()) {
    if (error) *error = ctx.error();
    return false;
  }
  record = std::move(copy);
  return true;
}
}  // namespace JsonUtility
