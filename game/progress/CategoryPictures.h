// The category picture table: the 23 category names, spelled exactly ("Vegitable" with an i), to
// the index of their picture in the lists of the category-unlocked popup and the game screen's
// background, which hold the pictures in this order.
#pragma once

#include <string>

// The picture index of a category name, compared exactly (case and letters); -1 when the name
// is not in the table.
int CategoryPictureIndex(const std::string& categoryName);
