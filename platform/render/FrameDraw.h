// Draws a frame's list of draws into the target, whole or region by region: plain copies and
// unturned scaled ones straight into the pixels of a target that lets the program reach them
// (Blit.h), everything else through SDL's renderer. Depends on SDL and the frame plan's draws.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/FramePlan.h"

class TextureCache;

namespace Render {
// Where a frame is drawn: the renderer, and the surface under it when plain copies go straight
// into it (SDL's queue is flushed after each draw SDL makes, so the two keep their order).
struct Target {
  SDL_Renderer* renderer;
  SDL_Surface* surface;
  TextureCache& textures;
  SDL_Surface*& scratch;  // scaled copies' pixels, kept between frames

  // The rectangle (null: all of the target) in an opaque colour, whatever the clip.
  void Fill(const SDL_Rect* rect, Color c);
  void Clip(const SDL_Rect* rect);
  // Draws op inside clip (null: all of the target); a draw that is not Direct is clipped by the
  // renderer's clip (Clip) alone.
  void Run(const Op& op, const SDL_Rect* clip);
  // Whether Run draws op straight into the surface's pixels, where `clip` bounds it.
  bool Direct(const Op& op) const;

 private:
  void RunInSdl(const Op& op);
};

// Draws ops over a background of bg: everything (full) or only inside the regions, leaving out
// what a later draw paints opaque over. Returns the draws made.
int DrawOps(Target& target, const std::vector<Op>& ops, const std::vector<SDL_Rect>& regions, bool full,
            const SDL_Rect& screen, Color bg);
}  // namespace Render
