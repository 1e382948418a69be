#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class StorageFiles : public EngineTest {};

TEST_F(StorageFiles, PreferencesPersistAcrossTwoStores) {
  std::string path = DataFile("prefs.json");
  {
    PreferencesStore a(path);
    EXPECT_FALSE(a.HasKey("Bird"));
    EXPECT_EQ(a.GetInt("Bird"), 0);
    EXPECT_EQ(a.GetInt("Bird", -1), -1);
    a.SetInt("Bird", 3);
    a.SetInt("MenuBackground", -7);
    a.SetInt("gone", 1);
    a.DeleteKey("gone");
    ASSERT_TRUE(a.Save());
  }
  PreferencesStore b(path);
  EXPECT_TRUE(b.HasKey("Bird"));
  EXPECT_EQ(b.GetInt("Bird", -1), 3);
  EXPECT_EQ(b.GetInt("MenuBackground"), -7);
  EXPECT_FALSE(b.HasKey("gone"));
}

TEST_F(StorageFiles, ADamagedPreferencesFileGivesDefaultsAndAWarning) {
  for (std::string junk : {"{\"Bird\": 3", "", "[1,2]", "\x01\x02garbage"}) {
    std::string path = DataFile("prefs.json");
    std::ofstream(path, std::ios::binary) << junk;
    log.Clear();
    PreferencesStore s(path);
    EXPECT_FALSE(s.HasKey("Bird")) << junk;
    EXPECT_EQ(s.GetInt("Bird", 5), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning), junk.empty() ? 1 : 1) << junk;
    s.SetInt("Bird", 1);
    EXPECT_TRUE(s.Save()) << "a damaged file is replaced on the next save";
    EXPECT_EQ(PreferencesStore(path).GetInt("Bird"), 1);
  }
}

TEST_F(StorageFiles, AtomicWriteNeverLeavesAPartialFile) {
  std::string path = DataFile("Bird_SaveData.json");
  const std::string old = "{\"categoryName\":\"Bird\",\"currentBoardIndex\":2,\"levelScore\":900}";
  ASSERT_TRUE(Storage::WriteTextAtomic(path, old));
  const std::string big(8 << 20, 'x');
  // Kill writers at different moments; the file is always either the old or the new text.
  for (int delayUs : {0, 200, 2000, 20000}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) Storage::WriteTextAtomic(path, big);
    }
    usleep(delayUs);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    auto text = Storage::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_TRUE(*text == old || *text == big) << "length " << text->size() << " after " << delayUs << " us";
  }
}

TEST_F(StorageFiles, ReadsAndWritesWholeFiles) {
  EXPECT_FALSE(Storage::ReadText(DataFile("missing.json")));
  ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("sub/dir/a.json"), "short"));
  ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("sub/dir/a.json"), "s"));
  EXPECT_EQ(*Storage::ReadText(DataFile("sub/dir/a.json")), "s") << "a shorter save leaves no tail";
  ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("a.json"), "{}"));
  EXPECT_FALSE(Storage::WriteTextAtomic(DataFile("a.json") + "/x", "z")) << "a file is in the way";
  EXPECT_EQ(*Storage::ReadText(DataFile("a.json")), "{}");
  EXPECT_TRUE(log.Contains("Cannot write"));
}
}  // namespace
