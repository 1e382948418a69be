// Starts the first ad network when the ad object's scene starts. Holds the app identifiers the
// build was made with (test and real); the network reads its own, so neither is passed on.
#pragma once

#include <string>

#include "platform/assets/ComponentRegistry.h"

class Admob_Initializer : public Component {
  WH_COMPONENT(Admob_Initializer)
 public:
  Admob_Initializer();

  std::string test_adUnitId;
  std::string real_adUnitId;

 protected:
  void Start() override;
};
