#include "support/LabelMetrics.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/render/Font.h"
#include "platform/scene/GameObject.h"

LabelMetrics MeasureLabel(const Text& label) {
  LabelMetrics m;
  Camera* cam = Camera::main();
  if (!cam) return m;
  const float ppu = Camera::ScreenSize().y / (2 * cam->ViewHalfHeight());
  const Vector3 scale = label.transform().lossyScale();
  m.px = static_cast<int>(std::lround(label.fontSize * std::abs(scale.y) * ppu));
  m.wrap = static_cast<int>(std::floor(label.size.x * std::abs(scale.x) * ppu));
  m.width = Font::LineWidth(label.text, m.px, label.bold);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_Font* font = Font::Get(m.px, label.bold);
      font && TTF_GlyphMetrics(font, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0)
    m.capHeight = maxY - minY;
  return m;
}
