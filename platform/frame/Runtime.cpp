#include "platform/frame/Runtime.h"

#include "platform/core/Time.h"
#include "platform/input/PointerRouter.h"
#include "platform/scene/SceneLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/sequence/Sequence.h"
#include "platform/storage/Storage.h"
#include "platform/tween/Tween.h"

namespace {
std::function<void()>& RenderStage() {
  static std::function<void()> render;
  return render;
}
}  // namespace

void Runtime::SetStage(FrameStage, std::function<void()> fn) { RenderStage() = std::move(fn); }

// The whole frame, each service by name. Input is routed first so that this frame's Update sees
// this frame's presses; sequences resume after Update so that a wait begun in Update lasts at
// least until the next frame; tweens move after both, so that the GUI pass and the picture show
// where this frame's code and tweens left things; destroys and a scene load wait for the end, so
// that nothing disappears while the frame is still walking it. Saves left to finish behind the
// frames report a late failure at the start of a frame, so that its Update sees it.
void Runtime::Step(double dt) {
  Time::BeginFrame(dt);
  Storage::DeliverWrites();
  PointerRouter::Route();     // 1. input
  SceneLoop::StartPending();  // 2. update
  SceneLoop::UpdateAll();
  Sequences::ResumeDue();              // 3. sequences
  Tween::Advance(Time::deltaTime());   // 4. tweens
  SceneLoop::GuiAll();                 // 5. GUI
  if (RenderStage()) RenderStage()();  // 6. render
  SceneLoop::FlushDestroys();          // 7. end of frame
  SceneManager::ApplyPendingLoad();
}

void Runtime::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Step(kHeadlessDt);
}

void Runtime::Shutdown() {
  SceneManager::Reset();
  Sequences::StopAll();
  SceneLoop::Reset();
  PointerRouter::Reset();
  Tween::Reset();
  Time::Reset();
}
