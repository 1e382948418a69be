// Textures made before their first draw, so that a screen's first frames and a popup's opening do
// not stall on them. Depends on the placement of graphics and the texture cache.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Placement.h"
#include "platform/render/TextureCache.h"

struct Sprite;

namespace Render {
// Textures a screen is about to need, made before it draws them: every graphic of the loaded
// scenes, shown or not (a hidden play area, closed popups), at the size it has once grown in
// (NominalScale) and at both whole-pixel sizes its rectangle can round to wherever it comes to
// stand. Pictures go to the texture cache's helper thread, smallest first; letters and labels
// are made on this thread, a few in each frame that has time to spare. It changes what is
// cached, never what a draw shows.
class Preparation {
 public:
  // After a change of the scene's structure: asks for what the graphics now need and was not
  // asked for before. New objects are often laid out by their Start, a frame later, so the two
  // frames after a change are planned for again.
  void Plan(TextureCache& textures, const View& view, size_t byteLimit);
  // Makes queued letters, then labels, while less than `budgetMs` have gone (none when it is
  // not positive). Letters first: a board shows many at once.
  void MakeText(TextureCache& textures, double budgetMs);

 private:
  struct PictureAsk {
    std::shared_ptr<Sprite> sprite;
    int w, h;
    Color tint;
    int rank;  // 0: its graphic is shown now, 1: it may be, 2: the scene about to come
  };
  // A glyph (sprite set: its letter on a tile of that tint) or a label.
  struct TextAsk {
    std::shared_ptr<Sprite> sprite;
    std::string text;
    int px = 0;
    bool bold = true;
    int wrap = 0;
    TextAlignment align = TextAlignment::Center;
    Color colour;
  };

  void Walk(const GameObject& o);
  // The pictures of the scene the game said is coming next (SceneManager::Foresee), built apart
  // and never entered.
  void Foresee(TextureCache& textures, const View& view);
  void Ask(TextureCache& textures, const View& view, const Graphic* g, Kind kind);

  uint64_t _generation = ~uint64_t{0};
  uint64_t _loads = ~uint64_t{0};  // SceneManager::loadCount at the last plan
  std::string _foreseen;
  uint64_t _foreseenAt = 0;  // loadCount when it was foreseen: its asks last until the next load
  std::vector<PictureAsk> _foreseenPictures;
  int _again = 0;
  std::vector<std::pair<const Graphic*, Kind>> _graphics;
  std::vector<std::pair<const Graphic*, const Button*>> _tints;
  std::vector<PictureAsk> _pictures;
  std::vector<PictureAsk> _planned;  // the last plan's, the foreseen scene's apart
  std::vector<TextureCache::Ask> _asks;
  std::unordered_map<uint64_t, size_t> _seen, _now;  // graphic -> what was asked for it
  std::deque<TextAsk> _glyphs, _labels;
};
}  // namespace Render
