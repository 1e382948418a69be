// Marks every found word of the board with a translucent rounded band along its line, from the
// centre of its first square to the centre of its last, in the tint its squares took, so that
// words crossing one another each stay visible. Bands are drawn above the tiles and below their
// letters (the square template draws its letters at a higher order than its tiles). Lives on the
// grid object beside WordsGrid and listens to CorrectWord only: it raises nothing, so the bus
// carries the same events with or without it. Depends on the grid and the squares' tints.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"

class WordsGrid;

// Where a band lies, in the grid's local units: its centre, its turn about z in degrees (0 along
// +x, counter-clockwise) and its length and width. The band reaches half its width past the
// centres of the end squares, so its round ends sit on them.
struct BandPose {
  Vector3 position;
  float angle = 0;
  Vector2 size;
};
BandPose BandAlong(Vector2 first, Vector2 last, float width);

// Of pictures of capsules of several lengths, the one whose length-to-width ratio is nearest
// `aspect`, so that drawn at the band's size its ends stay round; null for an empty list.
std::shared_ptr<Sprite> NearestBandPicture(const std::vector<std::shared_ptr<Sprite>>& pictures, float aspect);

class FoundWordBands : public Component {
  WH_COMPONENT(FoundWordBands)
 public:
  static inline FoundWordBands* instance = nullptr;

  // Capsule pictures, each of one length-to-width ratio; white, tinted by the word's colour.
  std::vector<std::shared_ptr<Sprite>> bandPictures;
  // Band width as a share of a square's side.
  float bandWidth = 0.8f;
  // Alpha of the band's tint.
  float bandAlpha = 0.6f;
  // Between the tiles' order and their letters' (the square template's).
  int sortingOrder = 11;

  void CorrectWord(const std::string& word, const std::vector<int>& squareIndexes);
  // After a found word's meaning was opened from the list (the list calls it): its band pulses
  // when the screen controller reports the word-info window closed. A word without a band is
  // ignored.
  void PulseAfterWordInfo(const std::string& word);
  void WordInfoClosed();
  // Makes the word's band grow a little and settle, twice; nothing when it has none.
  void Pulse(const std::string& word);

  // The band objects in the order the words were found, and the word each marks.
  const std::vector<GameObject*>& bands() const { return _bands; }
  const std::vector<std::string>& bandWords() const { return _words; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  WordsGrid* _grid = nullptr;
  std::vector<GameObject*> _bands;
  std::vector<std::string> _words;
  std::string _pulseAfterWordInfo;
};
