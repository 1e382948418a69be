#include "game/progress/CategoryPictures.h"

#include <array>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 23> kNames = {"Bird",   "Book",   "Car",   "City",      "Color",    "Country",
                                                     "Dish",   "Fish",   "Fruit", "History",   "Hobbies",  "Job",
                                                     "Mammal", "Movie",  "Name",  "Paintings", "Planet",   "Reptile",
                                                     "Show",   "Skills", "Sport", "Tree",      "Vegitable"};
}  // namespace

int CategoryPictureIndex(const std::string& categoryName) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == categoryName) return static_cast<int>(i);
  return -1;
}
