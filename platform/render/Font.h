// The game font, DejaVu Sans (bold for labels and letter tiles), found by the platform
// (FontFiles.h: fontconfig on the desktop) and opened by SDL2_ttf once per pixel size. Sizes are
// whole pixels; the cache keeps the sizes used lately and closes the rest, so a text that grows
// in a tween does not open a font per frame forever.
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Font {
// The font file the platform finds for "DejaVu Sans" (bold or regular); empty when there is none.
std::string FindPath(bool bold);
// The font at pixelSize (clamped to 1..1024), or null when no font file can be opened (logged
// once). Valid until the next Get that has to open a size, or Shutdown.
TTF_Font* Get(int pixelSize, bool bold);
// Width in pixels of text set on one line at pixelSize (clamped as Get does); 0 when no font
// can be opened or the text is empty.
int LineWidth(const std::string& text, int pixelSize, bool bold);
// Starts finding the font files (on the desktop: fontconfig's configuration and font list, on a
// worker thread), so that the first label drawn does not wait for it. Does nothing when already
// done or under way.
void WarmUp();
// Closes every font, SDL2_ttf and what finding the files took (after a warm-up still running);
// the next Get starts them again.
void Shutdown();
}  // namespace Font
