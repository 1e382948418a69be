#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
// Letter ink height as a share of the tile's height; DejaVu Sans Bold's capitals stand 0.73 em.
constexpr float kGlyphInkShare = 0.55f;
constexpr float kCapHeightEm = 0.73f;
constexpr Color kDarkLetter{0x1B / 255.0f, 0x1F / 255.0f, 0x2A / 255.0f, 1};
constexpr Color kDefaultBackground{0.93f, 0.95f, 0.98f, 1};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// World to target pixels through the main camera (or a default one at the origin).
struct View {
  Vector2 centre;
  float pixelsPerUnit = 100;
  Vector2 screen;
  Vector2 ToScreen(Vector3 w) const {
    return {screen.x / 2 + (w.x - centre.x) * pixelsPerUnit, screen.y / 2 - (w.y - centre.y) * pixelsPerUnit};
  }
};

struct Item {
  const Graphic* graphic;
  int order;
};

struct Layer {
  int order;
  std::vector<Item> under;  // negative sortingOrder: behind the world
  std::vector<Item> items;
};

struct Collector {
  std::vector<Item> world;
  std::vector<Layer> layers;
  std::unordered_map<const Graphic*, Color> tints;

  void Walk(const GameObject& o, int layer) {
    if (!o.activeInHierarchy()) return;
    if (const Canvas* c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
      layers.push_back({c->sortingOrder, {}, {}});
      layer = static_cast<int>(layers.size()) - 1;
    }
    for (auto& comp : o.components()) {
      if (!comp->isActiveAndEnabled()) continue;
      if (auto* b = dynamic_cast<const Button*>(comp.get())) {
        const Graphic* target = b->targetGraphic ? b->targetGraphic : o.GetComponent<Image>();
        if (target) tints[target] = b->CurrentTint();
        continue;
      }
      auto* g = dynamic_cast<const Graphic*>(comp.get());
      if (!g) continue;
      if (layer < 0 || dynamic_cast<const SpriteRenderer*>(g)) world.push_back({g, g->sortingOrder});
      else (g->sortingOrder < 0 ? layers[layer].under : layers[layer].items).push_back({g, g->sortingOrder});
    }
    for (auto& child : o.children()) Walk(*child, layer);
  }
};

auto ByOrder = [](const auto& a, const auto& b) { return a.order < b.order; };

void ForEachRoot(const std::function<void(GameObject&)>& fn) {
  for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()})
    for (auto& root : s->roots()) fn(*root);
}

// A quad on screen: its unrotated rectangle and the point (relative to it) it turns about.
struct Quad {
  SDL_FRect rect;
  SDL_FPoint pivot;
  double angle;  // degrees clockwise on screen
  SDL_RendererFlip flip;
};

Quad PlaceRect(const Transform& t, const View& view, Vector2 size, Vector2 pivot) {
  Vector3 scale = t.lossyScale();
  float w = size.x * std::abs(scale.x) * view.pixelsPerUnit;
  float h = size.y * std::abs(scale.y) * view.pixelsPerUnit;
  Vector2 at = view.ToScreen(t.position());
  Quad q;
  q.rect = {at.x - pivot.x * w, at.y - (1 - pivot.y) * h, w, h};
  q.pivot = {pivot.x * w, (1 - pivot.y) * h};
  q.angle = -t.worldRotationZ();
  int flip = SDL_FLIP_NONE;
  if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  q.flip = static_cast<SDL_RendererFlip>(flip);
  return q;
}

bool OffScreen(const Quad& q, const View& view) {
  // Generous: a rotated quad reaches at most its diagonal from the pivot.
  float reach = q.rect.w + q.rect.h;
  float px = q.rect.x + q.pivot.x, py = q.rect.y + q.pivot.y;
  return px + reach < 0 || py + reach < 0 || px - reach > view.screen.x || py - reach > view.screen.y;
}
}  // namespace

Color GlyphColour(Color tile) {
  Color opaque{tile.r, tile.g, tile.b, 1};
  if (Color::Contrast(Color::white(), opaque) >= 4.5f) return Color::white();
  if (Color::Contrast(kDarkLetter, opaque) >= 4.5f) return kDarkLetter;
  // Mid tones where neither reaches it: the better of white and black.
  return Color::Contrast(Color::white(), opaque) >= Color::Contrast(Color::black(), opaque) ? Color::white()
                                                                                           : Color::black();
}

void FitToScreen(Vector2 pixels) {
  Camera::SetScreenSize(pixels);
  ForEachRoot([](GameObject& root) {
    for (Canvas* c : root.GetComponentsInChildren<Canvas>())
      if (c->isActiveAndEnabled()) c->Fit();
  });
}

Renderer::Renderer(RenderBackend& backend)
    : _backend(backend), _textures(std::make_unique<TextureCache>(backend.renderer())) {}

Renderer::~Renderer() = default;

size_t Renderer::cachedTextures() const { return _textures->size(); }

void Renderer::Draw() {
  SDL_Renderer* r = _backend.renderer();
  _drawCalls = 0;
  if (!r) return;
  _textures->BeginFrame();
  View view;
  view.screen = _backend.OutputSize();
  FitToScreen(view.screen);
  Camera* cam = Camera::main();
  float ortho = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 9.6f;
  view.pixelsPerUnit = view.screen.y / (2 * ortho);
  if (cam) view.centre = cam->transform().position().xy();

  Color bg = cam ? cam->backgroundColor : kDefaultBackground;
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  Collector c;
  ForEachRoot([&](GameObject& root) { c.Walk(root, -1); });
  std::stable_sort(c.world.begin(), c.world.end(), ByOrder);
  std::stable_sort(c.layers.begin(), c.layers.end(), ByOrder);

  auto tintOf = [&](const Graphic* g) {
    auto it = c.tints.find(g);
    return it == c.tints.end() ? g->color : g->color * it->second;
  };

  auto blit = [&](const CachedTexture& tex, const SDL_Rect* src, const Quad& q, Color tint) {
    SDL_SetTextureColorMod(tex.texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex.texture, Byte(tint.a));
    SDL_RenderCopyExF(r, tex.texture, src, &q.rect, q.angle, &q.pivot, q.flip);
    ++_drawCalls;
  };

  auto solid = [&](const Quad& q, Color tint) {
    double a = q.angle * kDeg2Rad;
    float cs = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
    SDL_FPoint origin{q.rect.x + q.pivot.x, q.rect.y + q.pivot.y};
    SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    SDL_Vertex v[4];
    float xs[4] = {0, q.rect.w, q.rect.w, 0}, ys[4] = {0, 0, q.rect.h, q.rect.h};
    for (int i = 0; i < 4; ++i) {
      float dx = xs[i] - q.pivot.x, dy = ys[i] - q.pivot.y;
      v[i] = {{origin.x + dx * cs - dy * sn, origin.y + dx * sn + dy * cs}, col, {0, 0}};
    }
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
    ++_drawCalls;
  };

  auto drawGlyph = [&](const Sprite& sprite, const Quad& tile, Color tint) {
    int px = static_cast<int>(std::lround(tile.rect.h * kGlyphInkShare / kCapHeightEm));
    if (px < 2) return;
    const CachedTexture* g = _textures->Glyph(sprite.glyph, px, true);
    if (!g) return;
    Color under = _textures->PictureCentreColour(sprite) * Color{tint.r, tint.g, tint.b, 1};
    Color letter = GlyphColour(under);
    letter.a = tint.a;
    Quad q = tile;
    q.rect = {tile.rect.x + tile.rect.w / 2 - g->inkCentre.x, tile.rect.y + tile.rect.h / 2 - g->inkCentre.y,
              static_cast<float>(g->width), static_cast<float>(g->height)};
    q.pivot = {tile.rect.x + tile.pivot.x - q.rect.x, tile.rect.y + tile.pivot.y - q.rect.y};
    q.flip = SDL_FLIP_NONE;
    blit(*g, nullptr, q, letter);
  };

  auto drawPicture = [&](const Sprite* sprite, Quad q, Color tint, float fill) {
    if (q.rect.w < 0.5f || q.rect.h < 0.5f || OffScreen(q, view)) return;
    if (!sprite) {
      q.rect.w *= fill;
      solid(q, tint);
      return;
    }
    const CachedTexture* tex = _textures->Picture(*sprite, q.rect.w, q.rect.h);
    if (!tex) return;
    if (fill < 1) {
      SDL_Rect src{0, 0, static_cast<int>(std::lround(tex->width * fill)), tex->height};
      if (src.w <= 0) return;
      Quad cut = q;
      cut.rect.w = q.rect.w * src.w / tex->width;
      blit(*tex, &src, cut, tint);
    } else {
      blit(*tex, nullptr, q, tint);
    }
    if (!sprite->glyph.empty() && fill >= 1) drawGlyph(*sprite, q, tint);
  };

  auto draw = [&](const Graphic* g) {
    Color tint = tintOf(g);
    if (tint.a <= 0) return;
    const Transform& t = g->transform();
    if (auto* s = dynamic_cast<const SpriteRenderer*>(g)) {
      if (!s->sprite) return;
      drawPicture(s->sprite.get(), PlaceRect(t, view, s->sprite->worldSize(), {0.5f, 0.5f}), tint, 1);
      return;
    }
    if (auto* img = dynamic_cast<const Image*>(g)) {
      Quad q = PlaceRect(t, view, img->size, img->pivot);
      if (img->preserveAspect && img->sprite && img->sprite->pixelSize.y > 0 && q.rect.h > 0) {
        float aspect = img->sprite->pixelSize.x / img->sprite->pixelSize.y;
        if (q.rect.w / q.rect.h > aspect) {
          float w = q.rect.h * aspect;
          q.rect.x += (q.rect.w - w) / 2;
          q.pivot.x -= (q.rect.w - w) / 2;
          q.rect.w = w;
        } else {
          float h = q.rect.w / aspect;
          q.rect.y += (q.rect.h - h) / 2;
          q.pivot.y -= (q.rect.h - h) / 2;
          q.rect.h = h;
        }
      }
      float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
      if (fill <= 0) return;
      drawPicture(img->sprite.get(), q, tint, fill);
      return;
    }
    if (auto* text = dynamic_cast<const Text*>(g)) {
      if (text->text.empty()) return;
      Quad box = PlaceRect(t, view, text->size, text->pivot);
      if (OffScreen(box, view)) return;
      float scaleY = std::abs(t.lossyScale().y);
      int px = static_cast<int>(std::lround(text->fontSize * scaleY * view.pixelsPerUnit));
      if (px < 1) return;
      int wrap = std::max(1, static_cast<int>(std::floor(box.rect.w)));
      const CachedTexture* label = _textures->Label(text->text, px, text->bold, wrap, text->alignment);
      if (!label) return;
      Quad q = box;
      float x = box.rect.x;
      if (text->alignment == TextAlignment::Center) x += (box.rect.w - label->width) / 2;
      if (text->alignment == TextAlignment::Right) x += box.rect.w - label->width;
      q.rect = {x, box.rect.y + (box.rect.h - label->height) / 2, static_cast<float>(label->width),
                static_cast<float>(label->height)};
      q.pivot = {box.rect.x + box.pivot.x - q.rect.x, box.rect.y + box.pivot.y - q.rect.y};
      q.flip = SDL_FLIP_NONE;
      blit(*label, nullptr, q, tint);
    }
  };

  for (Layer& layer : c.layers) {
    std::stable_sort(layer.under.begin(), layer.under.end(), ByOrder);
    for (const Item& i : layer.under) draw(i.graphic);
  }
  for (const Item& i : c.world) draw(i.graphic);
  for (Layer& layer : c.layers) {
    std::stable_sort(layer.items.begin(), layer.items.end(), ByOrder);
    for (const Item& i : layer.items) draw(i.graphic);
  }
}

void Renderer::DrawAndPresent() {
  Draw();
  _backend.Present();
}

bool Renderer::Screenshot(const std::string& file) {
  Draw();
  return _backend.SavePNG(file);
}
