// A self-contained on/off switch for one background sound: the AudioSource on the same object.
// One live instance, kept across scene loads; a copy brought by a later scene removes itself as
// a component (its object stays). The switches are not saved: both start off with every run.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"

class SoundManager : public Component {
  WH_COMPONENT(SoundManager)
 public:
  static SoundManager* instance;

  void ToggleBGM();
  // Flips the effects switch (shown by SoundBtn) and raises the ToggleSFX event.
  void ToggleSFX();
  // Volume 0 when mute, else 1; ignored while the background sound is switched off.
  void MuteBGM(bool mute);
  bool isBGMMuted() const { return _muteBGM; }
  bool isSFXMuted() const { return _muteSFX; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool _muteBGM = false;
  bool _muteSFX = false;
  Handle<AudioSource> _audioSource;
};
