#include "game/screens/ModeHeader.h"

#include "platform/render/Graphic.h"

WH_REGISTER_COMPONENT(ModeHeader) {
  type.Field("titleLabel", &ModeHeader::titleLabel)
      .Field("title", &ModeHeader::title)
      .Field("nameLabel", &ModeHeader::nameLabel)
      .Field("name", &ModeHeader::name);
}

void ModeHeader::Update() {
  if (titleLabel) titleLabel->text = title;
  if (nameLabel) nameLabel->text = name;
  SetEnabled(false);
}
