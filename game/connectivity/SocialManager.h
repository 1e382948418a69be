// The social buttons of the title screen: each hands one profile address from the build
// settings ("social.facebook", "social.twitter", "social.instagram", "social.linkedin") to the
// system browser. A missing address is a warning and nothing opens; the platform refuses any
// address that is not http or https.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/scene/Component.h"

class SocialManager : public Component {
  WH_COMPONENT(SocialManager)
 public:
  void Button_Facebook();
  void Button_Twitter();
  void Button_Instagram();
  void Button_LinkedIn();
};
