#include "game/audio/PlayMusic.h"

#include "game/audio/AudioPlayer.h"
#include "game/progress/DataManager.h"

WH_REGISTER_COMPONENT(PlayMusic) { type.Field("skipWhenMusicPlays", &PlayMusic::skipWhenMusicPlays); }

void PlayMusic::Start() {
  if (skipWhenMusicPlays && AudioPlayer::instance && AudioPlayer::instance->isPlaying()) return;
  // The load never comes back empty: a missing or damaged file gives (and writes) both switches
  // on, which is what a first start without a settings file must do.
  Audio_Data data = DataManager::Load_AudioData();
  AudioPlayer* player = AudioPlayer::instance;
  if (!player) return;
  if (data.playMusic) player->PlayMenuMusic();
  // Switching effects on is all the game manager's PlaySfx(true) does; asking the audio player
  // directly keeps this working in scenes without a game manager. A false switch leaves it as is.
  if (data.playSfx) player->Play_SFX();
}
