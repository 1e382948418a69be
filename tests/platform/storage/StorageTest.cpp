#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/frame/Runtime.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class StorageFiles : public EngineTest {};

TEST_F(StorageFiles, PreferencesPersistAcrossTwoStores) {
  std::string path = DataFile("prefs.json");
  {
    // Scoped so that the first store is gone before the second opens, which leaves the file as the
    // one source of b's values.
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
  // Nested past the parser's depth limit, though every bracket closes.
  const std::string deep = "{\"Bird\": 3, \"deep\": " + std::string(400, '[') + std::string(400, ']') + "}";
  for (std::string junk :
       {std::string("{\"Bird\": 3"), std::string(), std::string("[1,2]"), std::string("\x01\x02garbage"), deep}) {
    std::string path = DataFile("prefs.json");
    std::ofstream(path, std::ios::binary) << junk;
    log.Clear();
    PreferencesStore s(path);
    EXPECT_FALSE(s.HasKey("Bird")) << junk;
    EXPECT_EQ(s.GetInt("Bird", 5), 5);
    EXPECT_EQ(log.Count(LogLevel::Warning), junk.empty() ? 1 : 1) << junk;
    EXPECT_TRUE(log.Contains("Preferences file " + path + " is ")) << "the file is named: " << junk;
    s.SetInt("Bird", 1);
    EXPECT_TRUE(s.Save()) << "a damaged file is replaced on the next save";
    EXPECT_EQ(PreferencesStore(path).GetInt("Bird"), 1);
  }
}

TEST_F(StorageFiles, APreferencesFileThatCannotBeReadIsReportedOnceAndKept) {
  const std::string path = DataFile("preferences.json");
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  // The last row is valid JSON padded with 2 MiB of spaces, so its size is the one thing wrong
  // with it.
  std::vector<Case> cases = {
      // A FIFO used to block the read (and so the quit, which saves) for ever.
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "not a regular file"},
      {"a folder", [&] { std::filesystem::create_directory(path); }, "not a regular file"},
      {"larger than 1 MiB", [&] { std::ofstream(path) << "{\"Bird\": 3}" << std::string(size_t{2} << 20, ' '); },
       "larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(path);
    c.make();
    log.Clear();
    PreferencesStore s(path);
    EXPECT_FALSE(s.HasKey("Bird"));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.lines().back().text.find(c.reason), std::string::npos) << log.lines().back().text;
    s.SetInt("Bird", 1);
    EXPECT_FALSE(s.Save()) << "what could not be read is not saved over";
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    // A save that went through would leave a small regular file here; the first two cases are not
    // regular, and the third stays above 2 MiB.
    EXPECT_FALSE(S_ISREG(st.st_mode) && st.st_size < 1000) << "the file is kept as it was";
  }
  // A number too large for a double is damage like any other: defaults, one warning, replaced.
  std::filesystem::remove_all(path);
  // 1e400 is past the largest double, about 1.8e308. Car is a good entry and is dropped too, so
  // damage rejects the whole file.
  std::ofstream(path) << R"({"Bird": 1e400, "Car": 2})";
  log.Clear();
  PreferencesStore damaged(path);
  EXPECT_FALSE(damaged.HasKey("Car"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(StorageFiles, ReadTextTakesOnlyRegularFilesOfASaneSize) {
  ASSERT_TRUE(Storage::WriteTextAtomic(DataFile("ok.json"), "{}"));
  ASSERT_EQ(::mkfifo(DataFile("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(DataFile("folder"));
  std::ofstream(DataFile("big")) << std::string(2000, 'x');
  struct Case {
    std::string path;
    size_t limit;
    std::optional<std::string> text;
    std::string why;
  };
  // The limit is inclusive: 2000 bytes pass with a limit of 2000 and fail with 1999. /dev/zero
  // never comes to an end, and the expected reason shows that it is refused for its type, not its
  // length.
  for (const Case& c : std::vector<Case>{
           {DataFile("ok.json"), Storage::kMaxDataBytes, "{}", ""},
           {DataFile("missing"), Storage::kMaxDataBytes, std::nullopt, "No such file or directory"},
           {DataFile("fifo"), Storage::kMaxDataBytes, std::nullopt, "not a regular file"},
           {DataFile("folder"), Storage::kMaxDataBytes, std::nullopt, "not a regular file"},
           {"/dev/zero", Storage::kMaxContentBytes, std::nullopt, "not a regular file"},
           {DataFile("big"), 1999, std::nullopt, "larger than 1999 bytes"},
           {DataFile("big"), 2000, std::string(2000, 'x'), ""},
       }) {
    std::string why;
    EXPECT_EQ(Storage::ReadText(c.path, &why, c.limit), c.text) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
  EXPECT_FALSE(Storage::WriteTextAtomic("/dev/full", "x")) << "a device is never renamed over or written";
  EXPECT_TRUE(log.Contains("Cannot write /dev/full: it is not a regular file"));
  EXPECT_FALSE(Storage::WriteTextAtomic(DataFile("fifo"), "x"));
  struct stat st;
  ASSERT_EQ(::stat(DataFile("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(StorageFiles, TheFirstUseOfADataFolderRemovesTemporariesOfDeadWriters) {
  const std::string dir = MakeTempDir("stale");
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string stale = dir + "/Bird_SaveData.json.tmp-" + std::to_string(dead);
  const std::string staleToo = dir + "/preferences.json.tmp-" + std::to_string(dead);
  const std::string live = dir + "/Car_SaveData.json.tmp-" + std::to_string(::getppid());
  const std::string staleNamed = dir + "/AudioData.json.tmp-" + std::to_string(dead) + ".Xq3vB9kLm2Ty";
  const std::string notOurs = dir + "/notes.tmp-draft";
  for (const std::string& f : {stale, staleToo, staleNamed, live, notOurs}) std::ofstream(f) << "{\"cut";
  Storage::SetDataDirectory(dir);
  EXPECT_EQ(Storage::DataDirectory(), dir);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(staleToo));
  EXPECT_FALSE(std::filesystem::exists(staleNamed));
  EXPECT_TRUE(std::filesystem::exists(live)) << "a writer that still runs keeps its file";
  EXPECT_TRUE(std::filesystem::exists(notOurs));
  EXPECT_TRUE(log.Contains("Removed 3 temporary file(s)"));
  Storage::SetDataDirectory(dataDir);
  std::filesystem::remove_all(dir);
}

// Sets or unsets an environment variable for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : _name(name) {
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) _old = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (_old) ::setenv(_name, _old->c_str(), 1);
    else ::unsetenv(_name);
  }

 private:
  const char* _name;
  // Empty means the variable was not set, which differs from being set to an empty string: the
  // destructor unsets it in the first case and restores it in the second.
  std::optional<std::string> _old;
};

TEST_F(StorageFiles, AnUnusualDataFolderIsNamedAndOneThatCannotBeMadeIsReported) {
  const std::string work = MakeTempDir("home");
  const std::string cwd = std::filesystem::current_path().string();
  // With neither variable set the folder is placed under the working directory, so the test first
  // moves into a directory of its own.
  std::filesystem::current_path(work);
  {
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    ScopedVariable home("HOME", nullptr);
    Storage::SetDataDirectory("");
    EXPECT_EQ(Storage::DataDirectory(), work + "/wordhunt-data");
    EXPECT_TRUE(log.Contains("Neither XDG_DATA_HOME nor HOME is set; progress is kept in " + work + "/wordhunt-data"));
  }
  {
    // A HOME where the folder cannot be made: a file stands where a folder should be.
    std::ofstream(work + "/home-file") << "x";
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    ScopedVariable home("HOME", (work + "/home-file").c_str());
    Storage::SetDataDirectory("");
    // Cleared after SetDataDirectory, so the one error counted must come from the DataDirectory
    // calls; the second call shows that it is not repeated.
    log.Clear();
    Storage::DataDirectory();
    Storage::DataDirectory();
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << "reported once";
    EXPECT_TRUE(log.Contains("Cannot create the data folder " + work + "/home-file/.local/share/wordhunt: "));
  }
  std::filesystem::current_path(cwd);
  Storage::SetDataDirectory(dataDir);
  std::filesystem::remove_all(work);
}

TEST_F(StorageFiles, AtomicWriteNeverLeavesAPartialFile) {
  std::string path = DataFile("Bird_SaveData.json");
  const std::string old = "{\"categoryName\":\"Bird\",\"currentBoardIndex\":2,\"levelScore\":900}";
  ASSERT_TRUE(Storage::WriteTextAtomic(path, old));
  const std::string big(8 << 20, 'x');
  // Kill writers at different moments; the file is always either the old or the new text.
  for (int delayUs : {0, 200, 2000, 20000}) {
    pid_t child = fork();
    // A failed fork gives -1, and kill(-1, SIGKILL) below would signal every process this user may
    // signal, so the test has to stop here.
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) Storage::WriteTextAtomic(path, big);
    }
    usleep(delayUs);
    // SIGKILL cannot be caught, so the child gets no chance to tidy up; waiting for it then makes
    // sure that it is gone before the file is read.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    auto text = Storage::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_TRUE(*text == old || *text == big) << "length " << text->size() << " after " << delayUs << " us";
  }
}

TEST_F(StorageFiles, ALinkPlantedAtATemporaryNameRedirectsNothing) {
  const std::string outside = MakeTempDir("outside") + "/victim.txt";
  std::ofstream(outside) << "keep me";
  const std::string path = DataFile("Bird_SaveData.json");
  // The names a writer could guess: the old fixed name and the same with any suffix tried here.
  const std::string guess = path + ".tmp-" + std::to_string(::getpid());
  for (const std::string& link : {guess, guess + ".aaaaaaaaaaaa"}) std::filesystem::create_symlink(outside, link);
  for (const char* text : {"first", "second"}) {
    ASSERT_TRUE(Storage::WriteTextAtomic(path, text));
    EXPECT_EQ(*Storage::ReadText(path), text);
  }
  EXPECT_EQ(*Storage::ReadText(outside), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(guess)) << "the planted link is neither followed nor replaced";
  struct stat st;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u) << "a save is private to its owner";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  const std::string self = "Bird_SaveData.json.tmp-" + std::to_string(::getpid());
  EXPECT_EQ(names, (std::vector<std::string>{"Bird_SaveData.json", self, self + ".aaaaaaaaaaaa"}))
      << "no temporary file is left behind";
  std::filesystem::remove_all(std::filesystem::path(outside).parent_path());
}

TEST_F(StorageFiles, AWriteFaultFailsTheWriteAndKeepsTheOldFile) {
  const std::string path = DataFile("AudioData.json");
  ASSERT_TRUE(Storage::WriteTextAtomic(path, "old"));
  Storage::SetWriteFault([](const std::string&) { return ENOSPC; });
  std::string why;
  EXPECT_FALSE(Storage::WriteTextAtomic(path, "new", &why));
  EXPECT_EQ(why, std::strerror(ENOSPC));
  EXPECT_FALSE(log.Contains("Cannot write")) << "a caller that takes the reason reports it itself";
  EXPECT_FALSE(Storage::WriteTextAtomic(path, "new"));
  EXPECT_TRUE(log.Contains("Cannot write " + path + ": " + std::strerror(ENOSPC)));
  Storage::SetWriteFault(nullptr);
  EXPECT_EQ(*Storage::ReadText(path), "old");
  EXPECT_TRUE(Storage::WriteTextAtomic(path, "new"));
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
class WritesBehind : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
#ifdef WORDHUNT_NO_THREADS
    GTEST_SKIP() << "without threads every write is whole before it returns";
#endif
    Storage::SetWriteBehind(true);
  }
  // What the disk holds, past anything still behind.
  std::string OnDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Temporaries() {
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
    return false;
  }
  // Holds the helper inside the first write's finish until released.
  struct Gate {
    std::promise<void> entered, release;
    std::shared_future<void> open = release.get_future().share();
    std::atomic<int> calls{0};
    int error = 0;  // what the held write fails with
    Storage::WriteFault Fault() {
      return [this](const std::string&) {
        if (calls++ > 0) return 0;
        entered.set_value();
        open.wait();
        return error;
      };
    }
  };
};

TEST_F(WritesBehind, ReadsSeeTheNewestTextAtOnceAndTheDiskGetsItInOrder) {
  const std::string path = DataFile("Statistics.json"), fresh = DataFile("Hints.json");
  ASSERT_TRUE(Storage::WriteTextAtomic(path, "old"));
  Gate gate;
  Storage::SetFinishFault(gate.Fault());
  for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(Storage::WriteTextBehind(path, text));
  gate.entered.get_future().wait();
  ASSERT_TRUE(Storage::WriteTextBehind(fresh, "{}"));
  EXPECT_EQ(OnDisk(path), "old") << "still behind";
  EXPECT_EQ(Storage::ReadText(path).value_or(""), "three");
  EXPECT_EQ(Storage::ReadText(path, nullptr, 3).value_or("too large"), "too large") << "the size limit holds";
  EXPECT_EQ(OnDisk(fresh), "<missing>");
  EXPECT_TRUE(Storage::Exists(fresh));
  EXPECT_TRUE(Storage::Occupied(fresh));
  gate.release.set_value();
  Storage::FlushWrites();
  EXPECT_EQ(OnDisk(path), "three");
  EXPECT_EQ(OnDisk(fresh), "{}");
  EXPECT_FALSE(Temporaries());

  // A write or removal made at once lands after what is behind, whatever the helper's pace.
  struct Case {
    const char* what;
    std::function<void()> now;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"a write at once", [&] { ASSERT_TRUE(Storage::WriteTextAtomic(path, "at once")); }, "at once"},
      {"a removal", [&] { ASSERT_TRUE(Storage::Remove(path)); }, "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(Storage::WriteTextBehind(path, "behind " + std::to_string(i)));
    c.now();
    EXPECT_EQ(OnDisk(path), c.expected);
    EXPECT_EQ(Storage::ReadText(path).value_or("<missing>"), c.expected);
    Storage::FlushWrites();
    EXPECT_EQ(OnDisk(path), c.expected);
  }
  EXPECT_FALSE(Temporaries());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WritesBehind, AFailureIsReportedAtOnceOrWhenAFrameStartsUnlessANewerWriteCame) {
  const std::string path = DataFile("AudioData.json");
  ASSERT_TRUE(Storage::WriteTextAtomic(path, "old"));
  std::vector<std::string> late;
  auto record = [&late](const std::string& why) { late.push_back(why); };

  // Refused before anything is left behind: as a write made at once is.
  Storage::SetWriteFault([](const std::string&) { return EROFS; });
  std::string why;
  EXPECT_FALSE(Storage::WriteTextBehind(path, "new", &why, record));
  EXPECT_EQ(why, std::strerror(EROFS));
  EXPECT_FALSE(Storage::WriteTextBehind(path, "new"));
  EXPECT_TRUE(log.Contains("Cannot write " + path + ": " + std::strerror(EROFS)));
  Storage::SetWriteFault(nullptr);
  log.Clear();

  // Failing while it finishes: the next frame passes it on, or logs it when no one takes it.
  Storage::SetFinishFault([](const std::string&) { return EIO; });
  ASSERT_TRUE(Storage::WriteTextBehind(path, "new", &why, record));
  ASSERT_TRUE(Storage::WriteTextBehind(DataFile("Statistics.json"), "{}"));
  for (int i = 0; i < 2000 && !log.Contains("Cannot write"); ++i) {
    Runtime::RunFrames(1);
    ::usleep(1000);
  }
  EXPECT_EQ(late, std::vector<std::string>{std::strerror(EIO)});
  EXPECT_TRUE(log.Contains("Cannot write " + DataFile("Statistics.json") + ": " + std::strerror(EIO)));
  EXPECT_EQ(Storage::ReadText(path).value_or(""), "old") << "the old file stays, and reads see it again";
  EXPECT_FALSE(Storage::Exists(DataFile("Statistics.json")));
  EXPECT_FALSE(Temporaries());

  // A write that fails after a newer one of the path was made: the newer one's outcome counts.
  late.clear();
  Gate gate;
  gate.error = EIO;
  Storage::SetFinishFault(gate.Fault());
  ASSERT_TRUE(Storage::WriteTextBehind(path, "older", nullptr, record));
  gate.entered.get_future().wait();
  ASSERT_TRUE(Storage::WriteTextBehind(path, "newer", nullptr, record));
  gate.release.set_value();
  Storage::FlushWrites();
  EXPECT_TRUE(late.empty());
  EXPECT_EQ(OnDisk(path), "newer");
}
TEST_F(WritesBehind, TurningItOffWaitsUntilEveryWriteIsInPlace) {
  // As the program quits: whatever the helper still holds reaches the disk first.
  const std::string path = DataFile("Bird_SaveData.json");
  Gate gate;
  gate.error = 0;
  Storage::SetFinishFault(gate.Fault());
  ASSERT_TRUE(Storage::WriteTextBehind(path, "first"));
  gate.entered.get_future().wait();
  ASSERT_TRUE(Storage::WriteTextBehind(path, "last"));
  std::atomic<bool> released{false};
  std::thread releaser([&] {
    ::usleep(20000);
    released = true;
    gate.release.set_value();
  });
  Storage::SetWriteBehind(false);
  EXPECT_TRUE(released) << "it waited for the write held back";
  EXPECT_EQ(OnDisk(path), "last");
  releaser.join();
  EXPECT_FALSE(Temporaries());
  // Off, a write is whole before the call returns.
  ASSERT_TRUE(Storage::WriteTextBehind(path, "now"));
  EXPECT_EQ(OnDisk(path), "now");
}
}  // namespace
