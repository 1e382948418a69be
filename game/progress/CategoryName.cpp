#include "game/progress/CategoryName.h"

#include <algorithm>

bool IsUsableCategoryName(std::string_view name, std::string* why) {
  std::string reason;
  if (name.empty()) {
    reason = "is empty";
  } else if (name == "." || name.find("..") != std::string_view::npos) {
    reason = name.size() <= 2 ? "is a directory name" : "contains \"..\"";
  } else if (name.find_first_of("/\\") != std::string_view::npos) {
    reason = "contains a path separator";
  } else if (std::any_of(name.begin(), name.end(),
                         [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; })) {
    reason = "contains a control character";
  } else if (name.front() == ' ' || name.back() == ' ') {
    reason = "starts or ends with a space";
  } else if (name.size() > kMaxCategoryNameBytes) {
    reason = "is longer than " + std::to_string(kMaxCategoryNameBytes) + " bytes (" + std::to_string(name.size()) + ")";
  }
  if (!reason.empty() && why != nullptr) *why = reason;
  return reason.empty();
}
