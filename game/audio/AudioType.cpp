#include "game/audio/AudioType.h"

const std::vector<std::pair<const char*, AudioType>>* EnumNames<AudioType>::Get() {
  static const std::vector<std::pair<const char*, AudioType>> names = {
      {"None", AudioType::None},
      {"Menu_Music", AudioType::Menu_Music},
      {"Game_Music", AudioType::Game_Music},
      {"Menu_SFX", AudioType::Menu_SFX},
      {"Game_SFX", AudioType::Game_SFX},
      {"Game_SFX_PlayerMove", AudioType::Game_SFX_PlayerMove},
      {"Game_SFX_PlayerDeath", AudioType::Game_SFX_PlayerDeath},
      {"Game_SFX_Collect", AudioType::Game_SFX_Collect},
      {"Game_SFX_Win", AudioType::Game_SFX_Win},
      {"Game_SFX_Warp", AudioType::Game_SFX_Warp},
      {"Game_SFX_WordFound", AudioType::Game_SFX_WordFound},
      {"Game_SFX_LetterPress", AudioType::Game_SFX_LetterPress},
      {"Menu_SFX_UIButtonPress", AudioType::Menu_SFX_UIButtonPress},
      {"Menu_SFX_WinPopup", AudioType::Menu_SFX_WinPopup},
      {"Menu_SFX_UnlockPopup", AudioType::Menu_SFX_UnlockPopup},
      {"Menu_SFX_UIPopup", AudioType::Menu_SFX_UIPopup},
      {"Menu_SFX_GameCompletePopup", AudioType::Menu_SFX_GameCompletePopup},
      {"Menu_SFX_WordGrid", AudioType::Menu_SFX_WordGrid},
      {"Menu_SFX_SearchList", AudioType::Menu_SFX_SearchList},
      {"Game_SFX_Miss", AudioType::Game_SFX_Miss},
  };
  return &names;
}

std::string AudioTypeName(AudioType type) {
  for (auto& [name, value] : *EnumNames<AudioType>::Get())
    if (value == type) return name;
  // Reached when no pair matches: a value of 99 gives "99", while 1 matches Menu_Music above.
  return std::to_string(static_cast<int>(type));
}
