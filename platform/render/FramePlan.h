// What a frame draws: the scene's structure (walked again only when it changes), the frame's
// draws in order as values (Op), each with the texture it needs, and the regions of the target
// that differ from the frame it holds. Depends on the placement of graphics and the texture cache.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/Placement.h"

class Canvas;
struct CachedTexture;
class TextureCache;

namespace Render {
// What a draw needs to know of the scene's structure: every live graphic with its kind and the
// canvas it belongs to (-1: none), the canvases, and which graphic each button tints. Rebuilt
// only when the structure changes (SceneRegistry), not every frame.
struct PlanItem {
  const Graphic* graphic;
  Kind kind;
  int layer;
};
struct Plan {
  uint64_t generation = ~uint64_t{0};
  std::vector<PlanItem> items;  // hierarchy order
  std::vector<const Canvas*> canvases;
  std::vector<std::pair<const Button*, const Graphic*>> buttons;

  // Adds the object's live graphics and its children's, depth first; layer: the canvas they
  // belong to (-1: none).
  void Walk(const GameObject& o, int layer);
};

// Which part of a glyph sprite a draw takes: both, or its picture and its letter apart (the
// letter at the sprite's letterSortingOrder).
enum class Piece : uint8_t { Whole, Picture, Letter };

struct Item {
  const PlanItem* plan;
  int order;
  Piece piece = Piece::Whole;
};

struct Layer {
  int order;
  std::vector<Item> under;  // negative sortingOrder: behind the world
  std::vector<Item> items;
};

// One draw of a frame, as a value, so that two frames can be compared.
struct Op {
  enum Type : uint8_t { Copy, Solid, Fill };  // Fill: one pixel value laid over dst
  Type type = Copy;
  const CachedTexture* texture = nullptr;
  uint64_t serial = 0;
  SDL_Rect src{};
  bool cut = false;  // src is used
  SDL_FRect dst{};
  SDL_FPoint pivot{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Vertex v[4]{};
  uint32_t pixel = 0;  // Fill's ARGB
  Uint8 alpha = 255;
  bool blend = true;
  bool scaled = false;  // drawn at another size than its texture's
  // A copy at its own size, whole pixels, unturned: clipping it cuts it exactly.
  bool exact = false;
  SDL_Rect bounds{};  // pixels it may touch
  uint64_t owner = 0;
  uint8_t part = 0;
};

// How a copy is drawn straight into the pixels of a target that lets the program reach them
// (Blit.h): at its own size, scaled, or turned at its own size; None: only SDL draws it. Each of
// these gives a pixel a value that depends on its place alone, so a region's edge may cut it.
enum class Direct : uint8_t { None, Copy, Scaled, Turned };
Direct DirectWay(const Op& op);

// Whether two draws put the same pixels in the same places.
bool SameOp(const Op& a, const Op& b);
// The draw's graphic and part, which match a draw of one frame to one of the next.
uint64_t KeyOf(const Op& op);

bool Intersects(const SDL_Rect& a, const SDL_Rect& b);
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner);
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);
// The pixel box around points, a little wider than they reach (filtering, rounding).
SDL_Rect BoundsOf(const SDL_FPoint* p, int n);

// A graphic's size from frame to frame, so that one that grows or shrinks (its size differs from
// the frame before's) is drawn scaled from one texture at its size at rest, rather than from a
// new texture at every passing size: the size it last stood still at, or, when it was collapsed
// to nothing, the size it has once grown in (NominalScale).
struct Motion {
  float w = 0, h = 0, lastW = 0, lastH = 0;
  int64_t frame = -2, lastFrame = -2;
  float restW = 0, restH = 0;
  // Records this frame's size (a second draw in a frame replaces the first); true when it
  // differs from the size of the frame before.
  bool Update(int64_t now, float nw, float nh) {
    if (frame != now) {
      lastW = w, lastH = h, lastFrame = frame;
      frame = now;
    }
    w = nw, h = nh;
    return lastFrame == now - 1 && (std::abs(lastW - w) > 1e-3f || std::abs(lastH - h) > 1e-3f);
  }
};

// The letter colour on tiles of each colour (GlyphColour), worked out once per colour rather
// than every frame; a few colours are remembered.
class GlyphColours {
 public:
  Color Of(Color tile);

 private:
  static constexpr size_t kMax = 64;
  std::vector<std::pair<Color, Color>> _known;
};

// Lists a frame's draws from the live scene.
class FramePlan {
 public:
  // This frame's draws into ops, in draw order (see Renderer.h), with their textures made or
  // found in the cache.
  void List(TextureCache& textures, const View& view, std::vector<Op>& ops);

 private:
  Plan _plan;
  std::unordered_map<uint64_t, Motion> _motions;  // by graphic
  std::vector<Item> _world;
  std::vector<Layer> _layers;
  std::vector<std::pair<const Graphic*, Color>> _tints;
  GlyphColours _glyphColours;
};

// Which regions of the target differ from what it holds (the draws `last`): the places of every
// draw that changed, appeared or went.
class Damage {
 public:
  // The regions into `regions`, grown so that no draw but a plain copy is cut by one's edge and
  // merged where they overlap; false when nothing differs. `full` is set when the regions cover
  // so much of the screen that one whole draw costs less; `direct`: the target's pixels are
  // drawn into directly, where region by region costs next to nothing.
  bool Find(const std::vector<Op>& ops, const std::vector<Op>& last, const SDL_Rect& screen, bool direct,
            std::vector<SDL_Rect>& regions, bool& full);

 private:
  std::unordered_map<uint64_t, size_t> _lastIndex;  // owner and part -> index in last
};
}  // namespace Render
