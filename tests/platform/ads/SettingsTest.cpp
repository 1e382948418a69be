// Build settings (platform/storage/Settings.h) and the identifiers this build ships with.
#include "platform/storage/Settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
bool Digits(const std::string& s, size_t from, size_t count) {
  if (s.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}
// "ca-app-pub-" + 16 digits + separator + 10 digits.
bool NetworkId(const std::string& s, char separator) {
  const std::string prefix = "ca-app-pub-";
  return s.size() == prefix.size() + 27 && s.compare(0, prefix.size(), prefix) == 0 && Digits(s, 11, 16) &&
         s[27] == separator && Digits(s, 28, 10);
}
bool AppId(const std::string& s) { return NetworkId(s, '~'); }
bool UnitId(const std::string& s) { return NetworkId(s, '/'); }
bool GameId(const std::string& s) { return s.size() == 7 && Digits(s, 0, 7); }
bool Address(const std::string& s) {
  return s.rfind("https://", 0) == 0 && s.size() > 8 && s.find(' ') == std::string::npos;
}

class BuildSettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The last test reads the shipped identifiers straight after this reset, so values loaded or
    // set by another test must not remain.
    BuildSettings::Reset();
  }
  void TearDown() override {
    BuildSettings::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(BuildSettingsTest, FileEntriesOverridesAndFallbacks) {
  std::string path = DataFile("settings.json");
  ASSERT_TRUE(Storage::WriteTextAtomic(path, R"({"id": "abc", "delay": 2.5, "count": 7, "on": true, "word": "x"})"));
  ASSERT_TRUE(BuildSettings::LoadFile(path));
  EXPECT_EQ(BuildSettings::Get("id", "none"), "abc");
  // The type of the fallback decides the type of the answer, so the same key can be read as text
  // or as a number.
  EXPECT_FLOAT_EQ(BuildSettings::Get("delay", 1.0f), 2.5f);
  EXPECT_EQ(BuildSettings::Get("count", 0), 7);
  EXPECT_TRUE(BuildSettings::Get("on", false));
  EXPECT_EQ(BuildSettings::Get("missing", "none"), "none");
  EXPECT_FLOAT_EQ(BuildSettings::Get("word", 1.5f), 1.5f) << "not a number: the fallback";
  EXPECT_TRUE(log.Contains("Setting \"word\" is not a number: \"x\""));

  BuildSettings::Set("id", "override");
  // Overrides are given as text and converted on reading, just like 0.25 here.
  BuildSettings::Set("delay", "0.25");
  EXPECT_EQ(BuildSettings::Get("id", "none"), "override");
  EXPECT_FLOAT_EQ(BuildSettings::Get("delay", 1.0f), 0.25f);
  EXPECT_FALSE(BuildSettings::Has("content.only"));
}

TEST_F(BuildSettingsTest, UnreadableFileLeavesOnlyFallbacks) {
  std::string path = DataFile("broken.json");
  ASSERT_TRUE(Storage::WriteTextAtomic(path, "{not json"));
  EXPECT_FALSE(BuildSettings::LoadFile(path));
  EXPECT_TRUE(log.Contains("is not a JSON object"));
  // A failed load leaves nothing from before: even an identifier that the build ships with gives
  // the fallback.
  EXPECT_EQ(BuildSettings::Get("admob.appId", "fallback"), "fallback");
  EXPECT_FALSE(BuildSettings::LoadFile(DataFile("absent.json")));
  EXPECT_EQ(BuildSettings::Get("admob.appId", "fallback"), "fallback");
}

TEST_F(BuildSettingsTest, ShippedIdentifiersHaveTheNetworksForms) {
  struct Case {
    const char* key;
    bool (*form)(const std::string&);
  };
  for (Case c : {Case{"admob.testAppId", AppId}, Case{"admob.appId", AppId}, Case{"admob.bannerUnitId", UnitId},
                 Case{"admob.interstitialUnitId", UnitId}, Case{"admob.rewardedUnitId", UnitId},
                 Case{"netads.androidGameId", GameId}, Case{"netads.iosGameId", GameId},
                 Case{"social.facebook", Address}, Case{"social.twitter", Address}, Case{"social.instagram", Address},
                 Case{"social.linkedin", Address}, Case{"privacy.url", Address}}) {
    std::string value = BuildSettings::Get(c.key, "");
    EXPECT_TRUE(c.form(value)) << c.key << " = \"" << value << "\"";
  }
  EXPECT_NE(BuildSettings::Get("admob.appId", ""), BuildSettings::Get("admob.testAppId", ""));
  // The desktop build ships with no internet check, so the game plays offline.
  EXPECT_TRUE(BuildSettings::Has("net.reachabilityUrl"));
  EXPECT_EQ(BuildSettings::Get("net.reachabilityUrl", "unset"), "");
}
}  // namespace
