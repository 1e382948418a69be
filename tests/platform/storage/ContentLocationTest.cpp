/*
 * Checks the order in which the content directory is looked up: one given by the caller, then
 * share/wordhunt beside the program's bin folder, then a source tree as the fallback. The first
 * test builds throwaway trees and passes its own fallback; the second uses the running test
 * program's path and the default fallback.
 */
#include "platform/storage/ContentLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
void MakeContent(const fs::path& dir) {
  fs::create_directories(dir);
  // A settings.json with just an empty object is enough for HoldsContent to accept a directory.
  std::ofstream(dir / "settings.json") << "{}";
}

TEST(ContentLocation, CommandLineThenBesideTheProgramThenSourceTree) {
  fs::path root = MakeTempDir("content-location");
  fs::path installed = root / "prefix";
  MakeContent(installed / "share" / "wordhunt");
  fs::create_directories(installed / "bin");
  fs::path bare = root / "bare";  // a prefix with a program but no content
  fs::create_directories(bare / "bin");
  fs::path source = root / "source" / "content";
  MakeContent(source);
  struct Case {
    std::string given, executable, expected;
  };
  // The test never creates /given/dir, so a given directory is returned without a look at its
  // content. Results are compared as strings, so the bin/../bin row also needs the path
  // normalized.
  for (const Case& c : std::vector<Case>{
           {"/given/dir", (installed / "bin" / "wordhunt").string(), "/given/dir"},
           {"", (installed / "bin" / "wordhunt").string(), (installed / "share" / "wordhunt").string()},
           {"", (installed / "bin" / ".." / "bin" / "wordhunt").string(), (installed / "share" / "wordhunt").string()},
           {"", (bare / "bin" / "wordhunt").string(), source.string()},
           {"", "", source.string()},
           {"", "wordhunt", source.string()},
       }) {
    EXPECT_EQ(ContentLocation::Find(c.given, c.executable, source.string()), c.expected)
        << "given '" << c.given << "', program " << c.executable;
  }
  EXPECT_TRUE(ContentLocation::HoldsContent(source.string()));
  EXPECT_FALSE(ContentLocation::HoldsContent((bare / "bin").string()));
  EXPECT_FALSE(ContentLocation::HoldsContent(""));
  fs::remove_all(root);
}

TEST(ContentLocation, TheTestProgramFindsTheSourceTreeContent) {
  // The tests are not installed, so the lookup falls through to the tree they were built from.
  EXPECT_FALSE(ContentLocation::ExecutablePath().empty());
  std::string found = ContentLocation::Find("", ContentLocation::ExecutablePath());
  // canonical resolves links and dots, so two spellings of one directory match; it throws if
  // either path does not exist.
  EXPECT_EQ(fs::canonical(found), fs::canonical(WORDHUNT_CONTENT_DIR));
}
}  // namespace
