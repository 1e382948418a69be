// Build settings (platform/core/Settings.h) and the identifiers this build ships with.
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class BuildSettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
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
  EXPECT_FLOAT_EQ(BuildSettings::Get("delay", 1.0f), 2.5f);
  EXPECT_EQ(BuildSettings::Get("count", 0), 7);
  EXPECT_TRUE(BuildSettings::Get("on", false));
  EXPECT_EQ(BuildSettings::Get("missing", "none"), "none");
  EXPECT_FLOAT_EQ(BuildSettings::Get("word", 1.5f), 1.5f) << "not a number: the fallback";
  EXPECT_TRUE(log.Contains("Setting \"word\" is not a number: \"x\""));

  BuildSettings::Set("id", "override");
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
  EXPECT_EQ(BuildSettings::Get("admob.appId", "fallback"), "fallback");
  EXPECT_FALSE(BuildSettings::LoadFile(DataFile("absent.json")));
  EXPECT_EQ(BuildSettings::Get("admob.appId", "fallback"), "fallback");
}

TEST_F(BuildSettingsTest, ShippedIdentifiersHaveTheNetworksForms) {
  const std::regex appId(R"(ca-app-pub-\d{16}~\d{10})");
  const std::regex unitId(R"(ca-app-pub-\d{16}/\d{10})");
  const std::regex gameId(R"(\d{7})");
  const std::regex address(R"(https://[^ ]+)");
  struct Case {
    const char* key;
    const std::regex* form;
  };
  for (Case c : {Case{"admob.testAppId", &appId}, Case{"admob.appId", &appId}, Case{"admob.bannerUnitId", &unitId},
                 Case{"admob.interstitialUnitId", &unitId}, Case{"admob.rewardedUnitId", &unitId},
                 Case{"netads.androidGameId", &gameId}, Case{"netads.iosGameId", &gameId},
                 Case{"net.reachabilityUrl", &address}, Case{"social.facebook", &address},
                 Case{"social.twitter", &address}, Case{"social.instagram", &address},
                 Case{"social.linkedin", &address}, Case{"privacy.url", &address}}) {
    std::string value = BuildSettings::Get(c.key, "");
    EXPECT_TRUE(std::regex_match(value, *c.form)) << c.key << " = \"" << value << "\"";
  }
  EXPECT_NE(BuildSettings::Get("admob.appId", ""), BuildSettings::Get("admob.testAppId", ""));
}
}  // namespace
