#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Time.h"
#include "platform/render/FrameDraw.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Graphic.h"
#include "platform/render/PicturePreparation.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Registry.h"

using namespace Render;

namespace {
// Preparing textures ahead (Preparation) goes on in a frame until its drawing and preparing have
// taken this long (longer when nothing was drawn); a finished picture is taken in only when its
// bytes fit the time left at this rate (fresh memory for a texture costs most of it), a letter or
// label only while this much time is left.
constexpr double kPrepareUntilMs = 2.0;
constexpr double kPrepareUntilAtRestMs = 3.5;
constexpr double kAdoptBytesPerMs = 1.4 * (1 << 20);
constexpr double kTextRoomMs = 0.4;
// A draw that does not wait gives a big picture the helpers are still making this long into the
// frame before leaving it for a later one.
constexpr auto kPictureWait = std::chrono::milliseconds(4);
constexpr Color kDarkLetter{0x1B / 255.0f, 0x1F / 255.0f, 0x2A / 255.0f, 1};
constexpr Color kDefaultBackground{0.93f, 0.95f, 0.98f, 1};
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
  for (Canvas* c : Live<Canvas>::List()) c->Fit();
  ScreenAnchor::ApplyAll();
}

struct Renderer::Frame {
  ~Frame() {
    if (scratch) SDL_FreeSurface(scratch);
  }
  SDL_Surface* scratch = nullptr;
  FramePlan plan;
  std::vector<Op> ops, last;  // this draw's and the one the target holds
  Damage damage;
  std::vector<SDL_Rect> regions;
  Vector2 size;
  Color background;
  View view;
  Preparation preparation;
};

Renderer::Renderer(RenderBackend& backend)
    : _backend(backend),
      _textures(std::make_unique<TextureCache>(backend.renderer(), backend.softwareSurface() != nullptr)),
      _frame(std::make_unique<Frame>()) {}

Renderer::~Renderer() = default;

size_t Renderer::cachedTextures() const { return _textures->size(); }

uint64_t Renderer::picturesMade() const { return _textures->made(); }

uint64_t Renderer::picturesMadeForDraws() const { return _textures->picturesForDraws(); }

bool Renderer::Draw() {
  auto t0 = std::chrono::steady_clock::now();
  if (!_backend.renderer()) return DrawFrame();
  Frame& f = *_frame;
  FitView();
  _textures->SetDeadline(t0 + kPictureWait);
  _textures->SetScreen(static_cast<int>(f.view.screen.x), static_cast<int>(f.view.screen.y));
  // After a change of structure what the scene may show is asked for first, so that the helper
  // is already at work on it while this frame draws.
  f.preparation.Plan(*_textures, f.view, _textures->prepareBytes());
  bool changed = DrawFrame();
  // A picture left out comes in a later frame: a resting window must not sleep past it.
  if (_textures->leftOut() > 0) Time::RequestFrameBy(Time::time());
  // What is about to be needed is made in frames with time to spare: their drawing was cheap.
  double until = changed ? kPrepareUntilMs : kPrepareUntilAtRestMs;
  auto left = [&] {
    return until - std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  // Without a helper thread the pictures asked for are made here, in what is left of the frame.
  _textures->WorkSlice(left());
  // Kept pixels are taken in as they are; a texture costs a copy into fresh memory.
  if (left() > 0)
    _textures->AdoptPrepared(_textures->keepsPixels() ? SIZE_MAX : static_cast<size_t>(left() * kAdoptBytesPerMs));
  f.preparation.MakeText(*_textures, left() - kTextRoomMs);
  return changed;
}

void Renderer::SetWaitForPictures(bool wait) { _textures->SetWaitForPictures(wait); }

void Renderer::FitView() {
  View& view = _frame->view;
  view = View{};
  view.screen = _backend.OutputSize();
  FitToScreen(view.screen);
  Camera* cam = Camera::main();
  float ortho = cam && cam->orthographicSize > 0 ? cam->ViewHalfHeight() : 9.6f;
  view.pixelsPerUnit = view.screen.y / (2 * ortho);
  if (cam) view.centre = cam->transform().position().xy();
}

bool Renderer::DrawFrame() {
  SDL_Renderer* r = _backend.renderer();
  _drawCalls = 0;
  if (!r) return false;
  Frame& f = *_frame;
  _textures->BeginFrame();
  const View& view = f.view;
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : kDefaultBackground;

  f.plan.List(*_textures, view, f.ops);

  bool sameTarget = _valid && f.size == view.screen && f.background == bg;
  SDL_Rect screen{0, 0, static_cast<int>(view.screen.x), static_cast<int>(view.screen.y)};
  bool full = !sameTarget;
  f.regions.clear();
  if (!full && !f.damage.Find(f.ops, f.last, screen, _backend.softwareSurface() != nullptr, f.regions, full))
    return false;
  if (!_retained || !_backend.keepsPixels()) full = full || !f.regions.empty() || !sameTarget;

  Target target{r, _backend.softwareSurface(), *_textures, f.scratch};
  _drawCalls = DrawOps(target, f.ops, f.regions, full, screen, bg);
  std::swap(f.ops, f.last);
  f.size = view.screen;
  f.background = bg;
  _valid = true;
  return true;
}

bool Renderer::DrawAndPresent() {
  if (!Draw()) return false;
  _backend.Present();
  return true;
}

bool Renderer::Screenshot(const std::string& file) {
  // A target that does not keep its pixels holds nothing worth reading unless drawn anew.
  if (!_backend.keepsPixels()) Invalidate();
  Draw();
  return _backend.SavePNG(file);
}
