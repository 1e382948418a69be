#include "game/progress/DataManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "game/progress/SaveNotice.h"
#include "platform/frame/Runtime.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class Progress : public EngineTest {
 protected:
  // Reads around DataManager, so the checks see the bytes on disk. A file that cannot be read
  // gives "<missing>", which matches no expected JSON text.
  std::string Read(const std::string& name) { return Storage::ReadText(DataFile(name)).value_or("<missing>"); }
  void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(Storage::WriteTextAtomic(DataFile(name), text));
  }
};

// What a first load writes for Bird: board index -1 and score 0. Key order and the lack of spaces
// count, since the text is compared whole.
const std::string kFreshBird = R"({"categoryName":"Bird","currentBoardIndex":-1,"levelScore":0})";

TEST_F(Progress, AFirstLoadCreatesTheFileWithItsExactTextAndALaterLoadReadsIt) {
  Level_Data first = DataManager::Load_LevelData("Bird", "Bird");
  EXPECT_EQ(first.categoryName, "Bird");
  EXPECT_EQ(first.currentBoardIndex, -1);
  EXPECT_EQ(first.levelScore, 0);
  EXPECT_EQ(Read("Bird_SaveData.json"), kFreshBird);

  // The stored name differs from the one asked for, to show that a load hands back the file's own
  // values and does not correct them.
  Write("Bird_SaveData.json", R"({"categoryName":"Other","currentBoardIndex":3,"levelScore":950})");
  Level_Data second = DataManager::Load_LevelData("Bird", "Bird");
  EXPECT_EQ(second.ToString(), "Category Name : Other, Current Board Index : 3, Level Score : 950")
      << "returned as the file holds it";
  // A missing file is the normal first run, so it creates the defaults quietly; a damaged file, in
  // contrast, logs a warning.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(Progress, AFirstAudioLoadTurnsBothSwitchesOnAndWritesThem) {
  Audio_Data audio = DataManager::Load_AudioData();
  EXPECT_TRUE(audio.playMusic);
  EXPECT_TRUE(audio.playSfx);
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":true,"playSfx":true})");
  DataManager::Save_AudioData(false, true);
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":false,"playSfx":true})");
  EXPECT_EQ(DataManager::Load_AudioData().ToString(), "Play Music : False, Play Sound FX : True");
}

TEST_F(Progress, AShorterSaveOverALongerOneLeavesNoTail) {
  DataManager::Save_LevelData(Level_Data("Bird", 12, 123456), "Bird");
  // This text is shorter than the one before it. Writing over the old bytes without cutting the
  // file would leave the end of the first record behind and spoil the JSON.
  DataManager::Save_LevelData(Level_Data("Bird", 0), "Bird");
  EXPECT_EQ(Read("Bird_SaveData.json"), R"({"categoryName":"Bird","currentBoardIndex":0,"levelScore":0})");
}

TEST_F(Progress, TheFileIsNamedByTheArgumentVerbatimAndHoldsTheRecordsOwnScore) {
  // Three values compete here: the file is named after the second argument, not the record's
  // category, and the score written is the record's 1350, not the separate 99.
  DataManager::Save_LevelData(Level_Data("Record Name", 2, 1350), "Sea Life", 99);
  EXPECT_EQ(Read("Sea Life_SaveData.json"),
            R"({"categoryName":"Record Name","currentBoardIndex":2,"levelScore":1350})");
  // Two modes naming the same category meet in one file.
  EXPECT_EQ(DataManager::Load_LevelData("Sea Life", "Sea Life").currentBoardIndex, 2);
  // The name's case is kept too, so a lower-case spelling is a different file.
  EXPECT_FALSE(Storage::Exists(DataFile("sea life_SaveData.json")));
}

TEST_F(Progress, AnEmptyOrDamagedFileIsTreatedAsMissing) {
  struct Case {
    const char* what;
    std::string text;
    std::string audioText;
  };
  // Each row holds damaged text for the level file and for the audio file. The numbers test
  // different limits: 1e400 overflows a double, while 2147483648 parses well but is one above the
  // largest 32-bit int.
  std::vector<Case> cases = {
      {"empty", "", ""},
      {"cut short", R"({"categoryName":"Bird","currentBo)", R"({"playMusic":fa)"},
      {"not JSON", "garbage", "garbage"},
      {"not an object", "[1,2,3]", "true"},
      {"wrong value type", R"({"categoryName":"Bird","currentBoardIndex":"two","levelScore":0})",
       R"({"playMusic":"no","playSfx":false})"},
      // Too large for a double: the parser's out-of-range error must not escape as an exception.
      {"number too large", R"({"categoryName":"Bird","currentBoardIndex":1e400,"levelScore":0})",
       R"({"playMusic":true,"playSfx":5E998})"},
      {"number out of int range", R"({"categoryName":"Bird","currentBoardIndex":2147483648,"levelScore":0})",
       R"({"playMusic":-1e400,"playSfx":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before each half, so the count of one warning belongs to a single load.
    log.Clear();
    Write("Bird_SaveData.json", c.text);
    Level_Data record = DataManager::Load_LevelData("Bird", "Bird");
    EXPECT_EQ(record.categoryName, "Bird");
    EXPECT_EQ(record.currentBoardIndex, -1);
    EXPECT_EQ(record.levelScore, 0);
    EXPECT_EQ(Read("Bird_SaveData.json"), kFreshBird) << "the default is written back";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    log.Clear();
    Write("AudioData.json", c.audioText);
    Audio_Data audio = DataManager::Load_AudioData();
    EXPECT_TRUE(audio.playMusic && audio.playSfx);
    EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":true,"playSfx":true})");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
}

// Runs body in a child process that has given up root, so that file permissions hold (the suite
// may run as root, whom chmod 000 does not stop); true when body returned true there.
bool InUnprivilegedChild(const std::function<bool()>& body) {
  // The body runs in a copy of the process: its changes to files are visible to the parent, but
  // its log entries and failed expectations are not. That is why the result comes back as a bool
  // through the exit status.
  pid_t child = ::fork();
  if (child == 0) {
    // The group must be given up before the user, because a process that is no longer root may not
    // change its group. _exit ends the child without running the exit handlers or flushing the
    // buffers it copied from the parent.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal counts as a failure, as does one that could not drop its rights.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Progress, AFileThatCannotBeReadIsKeptAndNoSaveReplacesIt) {
  // Progress worth losing: a save based on the default index of -1 would put the player back from
  // board 2 to board 0.
  const std::string atTwo = R"({"categoryName":"Bird","currentBoardIndex":2,"levelScore":700})";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    bool unprivileged = false;  // the fault shows only to a process that lacks the rights
  };
  std::vector<Case> cases = {
      {"no read permission",
       [&](const std::string& path) {
         // The child must be able to create files in this folder. Otherwise a save could fail for
         // lack of rights, and the test would not show that DataManager itself refuses it.
         std::filesystem::permissions(dataDir, std::filesystem::perms::all);
         Write("Bird_SaveData.json", atTwo);
         ::chmod(path.c_str(), 0200);
       },
       true},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"larger than 1 MiB",
       [&](const std::string&) { Write("Bird_SaveData.json", atTwo + std::string(size_t{2} << 20, ' ')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = DataFile("Bird_SaveData.json");
    // Clears what the previous case left, which may be a file, a FIFO or a folder.
    std::filesystem::remove_all(path);
    c.make(path);
    const std::string before = Storage::Exists(path) ? Read("Bird_SaveData.json") : "";
    // What a won board does: load, then save one board further than the load said.
    auto winABoard = [this] {
      // Two loads and two saves must log four errors, one for each call. The second round shows
      // that the refusal lasts beyond the first save.
      log.Clear();
      Level_Data loaded = DataManager::Load_LevelData("Bird", "Bird");
      DataManager::Save_LevelData(Level_Data("Bird", loaded.currentBoardIndex + 1, 300), "Bird");
      DataManager::Load_LevelData("Bird", "Bird");
      DataManager::Save_LevelData(Level_Data("Bird", 0), "Bird");
      return loaded.currentBoardIndex == -1 && log.Contains("cannot read " + DataFile("Bird_SaveData.json")) &&
             log.Contains("not saving over") && log.Count(LogLevel::Error) == 4;
    };
    // The lambda returns its verdict instead of using EXPECT, so it works the same in the child
    // process and in this one.
    if (c.unprivileged) {
      EXPECT_TRUE(InUnprivilegedChild(winABoard)) << "defaults returned, the read failure and refused saves logged";
    } else {
      EXPECT_TRUE(winABoard()) << "defaults returned, the read failure and refused saves logged";
    }
    struct stat st;
    // lstat looks at the entry without opening it, which matters for the FIFO: opening one to read
    // can block until a writer appears.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0) << "the file is still there";
    if (S_ISREG(st.st_mode)) {
      EXPECT_EQ(Read("Bird_SaveData.json"), before) << "its contents are kept";
    }
    // Compared in both directions, so the test fails if a FIFO or folder was swapped for a regular
    // file, or the reverse.
    EXPECT_EQ(S_ISFIFO(st.st_mode), std::string(c.what) == "a FIFO");
    EXPECT_EQ(S_ISDIR(st.st_mode), std::string(c.what) == "a folder");
  }

  // Once the file reads again, progress goes on from its contents.
  std::filesystem::remove_all(DataFile("Bird_SaveData.json"));
  Write("Bird_SaveData.json", atTwo);
  // The refusal is not permanent: a load that succeeds gives board 2 again, and the save after it
  // goes through.
  Level_Data loaded = DataManager::Load_LevelData("Bird", "Bird");
  EXPECT_EQ(loaded.currentBoardIndex, 2);
  DataManager::Save_LevelData(Level_Data("Bird", 3, 900), "Bird");
  EXPECT_EQ(Read("Bird_SaveData.json"), R"({"categoryName":"Bird","currentBoardIndex":3,"levelScore":900})");
}

TEST_F(Progress, KeysMissingFromAGoodFileKeepTheDefaults) {
  // Only the index is present; the name comes from the load's argument and the score stays at 0.
  Write("Bird_SaveData.json", R"({"currentBoardIndex":2})");
  Level_Data record = DataManager::Load_LevelData("Bird", "Bird");
  EXPECT_EQ(record.ToString(), "Category Name : Bird, Current Board Index : 2, Level Score : 0");
  EXPECT_EQ(Read("Bird_SaveData.json"), R"({"currentBoardIndex":2})") << "a good file is not rewritten";
}

TEST_F(Progress, ANameThatCouldLeaveTheDataDirectoryIsNeverUsedAsAPath) {
  std::string outside = std::filesystem::path(dataDir).parent_path().string();
  for (std::string name :
       std::vector<std::string>{"", ".", "..", "../Escape", "a/b", "a\\b", "/abs", "Bi..rd", std::string("Bi\nrd"),
                                std::string("Bi\0rd", 5), " Bird", std::string(300, 'a')}) {
    SCOPED_TRACE(name);
    log.Clear();
    Level_Data record = DataManager::Load_LevelData(name, name);
    EXPECT_EQ(record.categoryName, name);
    EXPECT_EQ(record.currentBoardIndex, -1);
    DataManager::Save_LevelData(Level_Data(name, 3), name);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("cannot name a progress file (it ")) << "the reason is given";
    EXPECT_TRUE(Storage::ListFiles(dataDir, "", true).empty());
    EXPECT_FALSE(Storage::Exists(outside + "/Escape_SaveData.json"));
  }
  for (const char* good : {"Bird", "Sea Life", "Vegitable", "Año"}) EXPECT_TRUE(DataManager::IsSafeCategoryName(good));
}

// Every save of that file fails as on a read-only disk, for root too (a read-only directory does
// not stop root).
void BlockWritesTo(const std::string& path) {
  Storage::SetWriteFault([path](const std::string& written) { return written == path ? EROFS : 0; });
}
void UnblockWritesTo(const std::string&) { Storage::SetWriteFault(nullptr); }

TEST_F(Progress, AudioSwitchesThatCannotBeSavedHoldForTheRunWithOneWarning) {
  Write("AudioData.json", R"({"playMusic":true,"playSfx":true})");
  BlockWritesTo(DataFile("AudioData.json"));
  DataManager::Save_AudioData(false, true);
  DataManager::Save_AudioData(false, false);
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":true,"playSfx":true})") << "the old file stays whole";
  Audio_Data held = DataManager::Load_AudioData();
  EXPECT_FALSE(held.playMusic) << "the stale file does not come back";
  EXPECT_FALSE(held.playSfx);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  UnblockWritesTo(DataFile("AudioData.json"));
  DataManager::Save_AudioData(true, false);
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":true,"playSfx":false})");
  Write("AudioData.json", R"({"playMusic":false,"playSfx":true})");
  EXPECT_EQ(DataManager::Load_AudioData().ToString(), "Play Music : False, Play Sound FX : True")
      << "after a good save the file is read again";
}
TEST_F(Progress, ARefusedSaveIsLoggedAndShownOnceAndWrittenAtTheNextChance) {
  auto notice = [] { return SceneManager::survivors().FindPath("SaveNotice/Card/Message"); };
  Storage::SetWriteFault([](const std::string&) { return EROFS; });
  DataManager::Save_LevelData(Level_Data("Bird", 3, 900), "Bird");
  ASSERT_TRUE(notice()) << "the player is told";
  EXPECT_EQ(notice()->GetComponent<Text>()->text,
            "Progress cannot be saved: the data folder does not allow changes. The game goes on, and saves again as "
            "soon as it can.");
  SceneManager::survivors().FindPath("SaveNotice")->GetComponent<SaveNotice>()->Close();
  Runtime::RunFrames(1);
  DataManager::Save_LevelData(Level_Data("Mammal", 0, 900), "Mammal");
  DataManager::Load_LevelData("Fish", "Fish");  // a missing file it cannot create either
  Runtime::RunFrames(1);
  EXPECT_FALSE(notice()) << "once a run";
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Cannot write " + DataFile("Bird_SaveData.json") + ": Read-only file system"));
  EXPECT_EQ(DataManager::Load_LevelData("Bird", "Bird").currentBoardIndex, 3) << "from memory";
  EXPECT_EQ(DataManager::Load_LevelData("Mammal", "Mammal").currentBoardIndex, 0);
  EXPECT_FALSE(Storage::Exists(DataFile("Bird_SaveData.json")));

  // The next save that works, of anything, writes what memory held.
  Storage::SetWriteFault(nullptr);
  DataManager::Save_AudioData(true, true);
  EXPECT_EQ(Read("Bird_SaveData.json"), R"({"categoryName":"Bird","currentBoardIndex":3,"levelScore":900})");
  EXPECT_EQ(Read("Mammal_SaveData.json"), R"({"categoryName":"Mammal","currentBoardIndex":0,"levelScore":900})");
  EXPECT_TRUE(log.Contains("saving works again"));
  // A clear that fails keeps nothing in memory: the progress stays as the disk has it.
  Storage::SetWriteFault([](const std::string&) { return ENOSPC; });
  std::string why;
  EXPECT_FALSE(DataManager::Reset_LevelData(Level_Data("Bird", -1, 0), "Bird", &why));
  EXPECT_EQ(why, "the disk is full");
  EXPECT_EQ(DataManager::Load_LevelData("Bird", "Bird").currentBoardIndex, 3);
}
TEST_F(Progress, ASaveThatFailsWhileFinishingBehindTheFramesIsTreatedAsARefusedOne) {
#ifdef WORDHUNT_NO_THREADS
  GTEST_SKIP() << "without threads every write is whole before it returns";
#endif
  auto notice = [] { return SceneManager::survivors().FindPath("SaveNotice/Card/Message"); };
  Storage::SetWriteBehind(true);
  Storage::SetFinishFault([](const std::string&) { return EIO; });
  DataManager::Save_LevelData(Level_Data("Bird", 3, 900), "Bird");
  EXPECT_EQ(DataManager::Load_LevelData("Bird", "Bird").currentBoardIndex, 3) << "while it is behind";
  EXPECT_FALSE(notice()) << "nothing has failed yet";
  Storage::FlushWrites();
  ASSERT_TRUE(notice()) << "the player is told";
  EXPECT_EQ(notice()->GetComponent<Text>()->text,
            "Progress cannot be saved: Input/output error. The game goes on, and saves again as soon as it can.");
  EXPECT_TRUE(log.Contains("Cannot write " + DataFile("Bird_SaveData.json") + ": Input/output error"));
  EXPECT_EQ(DataManager::Load_LevelData("Bird", "Bird").currentBoardIndex, 3) << "from memory";
  EXPECT_FALSE(std::filesystem::exists(DataFile("Bird_SaveData.json")));

  // The next save that works writes what memory held; so does the quit's flush.
  Storage::SetFinishFault(nullptr);
  DataManager::Save_AudioData(true, false);
  Storage::SetWriteBehind(false);
  EXPECT_EQ(Read("Bird_SaveData.json"), R"({"categoryName":"Bird","currentBoardIndex":3,"levelScore":900})");
  EXPECT_EQ(Read("AudioData.json"), R"({"playMusic":true,"playSfx":false})");
  EXPECT_TRUE(log.Contains("saving works again"));
}
}  // namespace
