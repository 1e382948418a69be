// The sounds of the game, by name. Scene data names them by member ("Menu_Music"); the values
// are the declaration order and never change.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Fields.h"

enum class AudioType {
  None,
  Menu_Music,
  Game_Music,
  Menu_SFX,
  Game_SFX,
  Game_SFX_PlayerMove,
  Game_SFX_PlayerDeath,
  Game_SFX_Collect,
  Game_SFX_Win,
  Game_SFX_Warp,
  Game_SFX_WordFound,
  Game_SFX_LetterPress,
  Menu_SFX_UIButtonPress,
  Menu_SFX_WinPopup,
  Menu_SFX_UnlockPopup,
  Menu_SFX_UIPopup,
  Menu_SFX_GameCompletePopup,
  Menu_SFX_WordGrid,
  Menu_SFX_SearchList,
  // A released selection that spells no word: a soft answer, quieter than the finds.
  Game_SFX_Miss,
};

// The member name ("Menu_Music"); the number for a value outside the enumeration.
std::string AudioTypeName(AudioType type);

template <>
struct EnumNames<AudioType> {
  static const std::vector<std::pair<const char*, AudioType>>* Get();
};
