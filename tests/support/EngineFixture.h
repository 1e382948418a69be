// A clean engine for each test: no scenes, no survivors, no sequences, time at zero, an empty
// asset cache, a fresh data directory, and a capture of the log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A scene from description text, entered at once; fails the test when it cannot be built.
  // The name stays registered until the test ends (it hides a content scene of that name).
  void EnterScene(const std::string& name, const std::string& descriptionText);
  // Steps n headless frames (1/60 s).
  void Frames(int n);
  std::string DataFile(const std::string& name) const;

  std::string dataDir;
  LogCapture log;

 private:
  std::vector<std::string> _registered;  // scenes this test registered, forgotten afterwards
};

// A unique empty directory under the system temp folder.
std::string MakeTempDir(const std::string& tag);
