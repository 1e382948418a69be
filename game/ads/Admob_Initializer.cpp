#include "game/ads/Admob_Initializer.h"

#include "platform/ads/MobileAds.h"
#include "platform/storage/Settings.h"

Admob_Initializer::Admob_Initializer()
    : test_adUnitId(BuildSettings::Get("admob.testAppId", "")), real_adUnitId(BuildSettings::Get("admob.appId", "")) {}

void Admob_Initializer::Start() {
  MobileAds::Initialize([](const InitializationStatus&) {});
}

WH_REGISTER_COMPONENT(Admob_Initializer) {
  type.Field("test_adUnitId", &Admob_Initializer::test_adUnitId)
      .Field("real_adUnitId", &Admob_Initializer::real_adUnitId);
}
