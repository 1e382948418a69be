#include "platform/render/PicturePreparation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/assets/SceneDescription.h"
#include "platform/assets/Sprite.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Render {
namespace {
size_t Mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
size_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
size_t Rgb(Color c) { return (size_t{Byte(c.r)} << 16) | (size_t{Byte(c.g)} << 8) | Byte(c.b); }
}  // namespace

void Preparation::Plan(TextureCache& textures, const View& view, size_t byteLimit) {
  const bool foresee = SceneManager::foreseenScene() != _foreseen;
  if (foresee) {
    _foreseen = SceneManager::foreseenScene();
    Foresee(textures, view);
  }
  const bool changed = _generation != SceneRegistry::generation();
  if (changed) {
    _generation = SceneRegistry::generation();
    _again = 2;
  } else if (_again > 0) {
    --_again;
  } else if (!foresee) {
    return;
  }
  _graphics.clear();
  _tints.clear();
  ForEachRoot([&](GameObject& root) { Walk(root); });
  _pictures.clear();
  _now.clear();
  for (auto& [g, kind] : _graphics) Ask(textures, view, g, kind);
  std::swap(_now, _seen);
  // The plans after a change add to its asks, never take back: by then a popup that opened is
  // growing in, and its passing sizes must not push out the size it comes to rest at.
  if (!changed) _pictures.insert(_pictures.end(), _planned.begin(), _planned.end());
  _planned = _pictures;
  // The scene about to come, after what the scenes here show and may show.
  if (SceneManager::loadCount() != _foreseenAt) _foreseenPictures.clear();
  _pictures.insert(_pictures.end(), _foreseenPictures.begin(), _foreseenPictures.end());
  // What is shown now first (the frame being drawn needs it), then what may be, then the scene
  // about to come; smallest first.
  std::stable_sort(_pictures.begin(), _pictures.end(), [](const PictureAsk& a, const PictureAsk& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.w * a.h < b.w * b.h;
  });
  _asks.clear();
  for (const PictureAsk& p : _pictures) _asks.push_back({p.sprite.get(), p.w, p.h, p.tint});
  const bool newScene = SceneManager::loadCount() != _loads;
  _loads = SceneManager::loadCount();
  textures.PrepareAll(_asks, byteLimit, newScene);
  _asks.clear();
  _pictures.clear();
}

void Preparation::MakeText(TextureCache& textures, double budgetMs) {
  if (budgetMs <= 0) return;
  auto t0 = std::chrono::steady_clock::now();
  while (!_glyphs.empty() || !_labels.empty()) {
    std::deque<TextAsk>& queue = _glyphs.empty() ? _labels : _glyphs;
    TextAsk a = std::move(queue.front());
    queue.pop_front();
    if (a.sprite) {
      Color under = textures.PictureCentreColour(*a.sprite) * Color{a.colour.r, a.colour.g, a.colour.b, 1};
      textures.Glyph(a.sprite->glyph, a.px, true, GlyphColour(under));
    } else {
      textures.Label(a.text, a.px, a.bold, a.wrap, a.align, a.colour);
    }
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() >= budgetMs) return;
  }
}

void Preparation::Foresee(TextureCache& textures, const View& view) {
  _foreseenPictures.clear();
  _foreseenAt = SceneManager::loadCount();
  if (_foreseen.empty() || !SceneDescription::Exists(_foreseen)) return;
  // Built and never entered: none of its components runs, and it is freed at once. Its canvases
  // are fitted and its anchors applied as the live ones are, so that its pictures are asked for
  // at the size drawn.
  Scene next(_foreseen);
  std::string error;
  if (!SceneDescription::Build(_foreseen, next, error)) return;
  std::vector<std::pair<const Graphic*, Kind>> graphics;
  std::swap(graphics, _graphics);
  auto tints = std::move(_tints);
  _tints.clear();
  for (auto& root : next.roots()) {
    for (Canvas* c : root->GetComponentsInChildren<Canvas>(true)) c->Fit();
    for (ScreenAnchor* a : root->GetComponentsInChildren<ScreenAnchor>(true)) a->ApplyApart();
    Walk(*root);
  }
  std::vector<PictureAsk> now;
  std::swap(now, _pictures);
  for (auto& [g, kind] : _graphics) Ask(textures, view, g, kind);
  for (PictureAsk& p : _pictures) p.rank = 2;
  _foreseenPictures = std::move(_pictures);
  _pictures = std::move(now);
  // Its graphics' signatures must not count as seen: they are gone with it.
  for (auto& [g, kind] : _graphics) _seen.erase(g->instanceId()), _now.erase(g->instanceId());
  _graphics = std::move(graphics);
  _tints = std::move(tints);
  _glyphs.clear();
  _labels.clear();
}

void Preparation::Walk(const GameObject& o) {
  VisitDrawables(
      o, false, [&](const Button* b, const Graphic* target) { _tints.emplace_back(target, b); },
      [&](const Graphic* g, Kind kind) { _graphics.emplace_back(g, kind); });
  for (auto& child : o.children()) Walk(*child);
}

void Preparation::Ask(TextureCache& textures, const View& view, const Graphic* g, Kind kind) {
  // The looks it can be drawn in: its colour, and pressed when a button tints it.
  Color looks[2] = {g->color, g->color};
  int lookCount = 1;
  for (auto& [target, button] : _tints)
    if (target == g) {
      looks[0] = g->color * button->CurrentTint();
      looks[1] = g->color * button->pressedColor;
      lookCount = button->interactable ? 2 : 1;
    }
  const Transform& t = g->transform();
  Vector3 scale = NominalScale(t);
  const Sprite* sprite = nullptr;
  std::shared_ptr<Sprite> owned;
  Quad q{};
  if (kind == Kind::Sprite) {
    owned = static_cast<const SpriteRenderer*>(g)->sprite;
    if (owned) q = PlaceRect(t, view, owned->worldSize(), {0.5f, 0.5f}, scale);
  } else if (kind == Kind::Image) {
    auto* img = static_cast<const Image*>(g);
    owned = img->sprite;
    q = PlaceRect(t, view, img->size, img->pivot, scale);
    KeepAspect(*img, q);
  }
  sprite = owned.get();
  size_t sig = Mix(static_cast<size_t>(kind), reinterpret_cast<size_t>(sprite));
  sig = Mix(Mix(sig, Bits(q.rect.w)), Bits(q.rect.h));
  for (int i = 0; i < lookCount; ++i) sig = Mix(sig, Rgb(looks[i]));
  const Text* text = kind == Kind::Text ? static_cast<const Text*>(g) : nullptr;
  Quad box{};
  if (text) {
    box = PlaceRect(t, view, text->size, text->pivot, scale);
    sig = Mix(Mix(Mix(sig, std::hash<std::string>{}(text->text)), Bits(text->fontSize * std::abs(scale.y))),
              Bits(box.rect.w));
  }
  uint64_t id = g->instanceId();
  _now[id] = sig;
  // Text already asked for is not asked again; pictures are, so that the cache knows every
  // picture the scenes still need (TextureCache::PrepareAll).
  const bool seen = [&] {
    auto it = _seen.find(id);
    return it != _seen.end() && it->second == sig;
  }();

  if (text) {
    if (seen || text->text.empty()) return;
    int px = static_cast<int>(std::lround(text->fontSize * std::abs(scale.y) * view.pixelsPerUnit));
    if (px < 1) return;
    int wrap = std::max(1, static_cast<int>(std::floor(box.rect.w)));
    _labels.push_back({nullptr, text->text, px, text->bold, wrap, text->alignment, looks[0]});
    return;
  }
  if (!sprite || sprite->placeholder || q.rect.w < 0.5f || q.rect.h < 0.5f) return;
  // A rectangle's edges are rounded where it stands, so its size is either whole pixel
  // either side of its exact size.
  int w0 = std::max(1, static_cast<int>(std::floor(q.rect.w + 1e-3f))),
      w1 = std::max(1, static_cast<int>(std::ceil(q.rect.w - 1e-3f)));
  int h0 = std::max(1, static_cast<int>(std::floor(q.rect.h + 1e-3f))),
      h1 = std::max(1, static_cast<int>(std::ceil(q.rect.h - 1e-3f)));
  // Where a near size stands in (draws that do not wait), the size its edges round to where it
  // stands now is enough.
  if (!textures.waitsForPictures()) {
    w0 = w1 = std::max(1, static_cast<int>(std::round(q.rect.x + q.rect.w) - std::round(q.rect.x)));
    h0 = h1 = std::max(1, static_cast<int>(std::round(q.rect.y + q.rect.h) - std::round(q.rect.y)));
  }
  for (int i = 0; i < lookCount; ++i) {
    for (int w : {w0, w1}) {
      for (int h : {h0, h1}) {
        _pictures.push_back({owned, w, h, looks[i], g->isActiveAndEnabled() ? 0 : 1});
        if (h1 == h0) break;
      }
      if (w1 == w0) break;
    }
    if (seen || sprite->glyph.empty()) continue;
    for (int h : {h0, h1}) {
      int px = GlyphPixels(static_cast<float>(h));
      if (px >= 2) _glyphs.push_back({owned, {}, px, true, 0, TextAlignment::Center, looks[i]});
      if (h1 == h0 || GlyphPixels(static_cast<float>(h1)) == GlyphPixels(static_cast<float>(h0))) break;
    }
  }
}
}  // namespace Render
