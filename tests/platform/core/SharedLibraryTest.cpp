/*
 * Looks up functions by name in the C library and in a library that does not exist, checking the
 * pointer, the loaded flag and the error text after each lookup.
 */
#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
TEST(SharedLibrary, FindsFunctionsAndNamesWhatIsMissing) {
  SharedLibrary libc("libc.so.6");
  size_t (*length)(const char*) = nullptr;
  libc.Find(length, "strlen");
  ASSERT_TRUE(libc.loaded()) << libc.error();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("word"), 4u);

  int (*none)() = nullptr;
  libc.Find(none, "no_such_function_here");
  EXPECT_EQ(none, nullptr);
  EXPECT_FALSE(libc.loaded()) << "one missing function makes the library unusable";
  EXPECT_EQ(libc.error(), "libc.so.6 has no no_such_function_here");

  SharedLibrary absent("libno-such-library.so.9");
  absent.Find(length, "strlen");
  EXPECT_FALSE(absent.loaded());
  // The pointer still held libc's strlen, so null here shows that a failed Find clears it.
  EXPECT_EQ(length, nullptr);
  // Only the start is compared, since the rest of the message depends on the system's loader.
  EXPECT_EQ(absent.error().rfind("libno-such-library.so.9 cannot be loaded: ", 0), 0u) << absent.error();
}
}  // namespace
