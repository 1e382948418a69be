// Opening web addresses: which ones are handed on, what is recorded, and that the desktop
// launcher passes the address to xdg-open as one argument with no shell in between.
#include "platform/core/Application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class OpeningAddresses : public EngineTest {};
}  // namespace

TEST_F(OpeningAddresses, OnlyHttpAndHttpsAddressesAreHandedOnAndRecorded) {
  struct Case {
    const char* url;
    bool opened;
  };
  std::vector<std::string> hooked;
  // The hook collects addresses in the order they are handed on, so the comparison after the loop
  // checks order and spelling as well as which ones passed.
  Application::SetOpenURLHook([&](const std::string& url) { hooked.push_back(url); });
  std::vector<std::string> expected;
  for (Case c : {Case{"https://example.org/", true}, Case{"http://example.org/a?b=c", true},
                 Case{"HTTPS://Example.org/Profile", true}, Case{"", false}, Case{"https://", false},
                 Case{"https:///path", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                 Case{"ftp://example.org/", false}, Case{"https://example.org/a b", false},
                 Case{"https://example.org/\n--help", false}, Case{"-https://example.org/", false},
                 Case{"example.org", false}}) {
    SCOPED_TRACE(c.url);
    // Cleared for each case, so that the warning count below belongs to this address alone.
    log.Clear();
    EXPECT_EQ(Application::OpenURL(c.url), c.opened);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.opened ? 0 : 1);
    if (c.opened) expected.push_back(c.url);
  }
  EXPECT_EQ(hooked, expected);
  EXPECT_EQ(Application::OpenedURLs(), expected);
}

TEST_F(OpeningAddresses, TheLauncherGivesXdgOpenTheAddressAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open first on the PATH records its arguments, one a line.
  std::string bin = dataDir + "/bin";
  ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
  std::string out = dataDir + "/args.txt";
  ASSERT_TRUE(Storage::WriteTextAtomic(
      bin + "/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out + "'; done\n"));
  ASSERT_EQ(::chmod((bin + "/xdg-open").c_str(), 0755), 0);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  std::string tricky = "https://example.org/$(touch " + dataDir + "/pwned);x";
  bool started = Application::LaunchBrowser(tricky);
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);
  for (int i = 0; i < 200 && !Storage::Exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Storage::ReadText(out).value_or(""), tricky + "\n");
  EXPECT_FALSE(Storage::Exists(dataDir + "/pwned"));
}
