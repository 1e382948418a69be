#include "platform/sequence/Sequence.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Waits compare with this slack so that 9 frames of 1/60 s always cover 0.15 s.
constexpr double kTimeSlack = 1e-6;

struct Running {
  uint64_t id;
  uint64_t owner;
  std::string ownerName;
  Sequence::Handle handle;
  bool alive;
};

std::vector<Running>& Table() {
  static std::vector<Running> table;
  return table;
}
uint64_t g_nextId = 1;

void DestroyChain(Sequence::Handle h) {
  while (h) {
    Sequence::Handle child = h.promise().child;
    h.destroy();
    h = child;
  }
}

bool Due(const Sequence::promise_type& p) {
  return Time::frameCount() > p.wakeFrame && Time::time() + kTimeSlack >= p.wakeTime;
}

// Resumes the innermost awaited sequence if it is due; a finished child hands control back to its
// parent at once, as a plain call would. Returns false when the whole chain has finished.
// Throws what a sequence let escape.
bool Step(Sequence::Handle h, bool force) {
  auto& p = h.promise();
  if (p.child) {
    if (Step(p.child, force)) return true;
    p.child.destroy();
    p.child = {};
    force = true;
  }
  if (!force && !Due(p)) return true;
  h.resume();
  if (p.exception) std::rethrow_exception(p.exception);
  // It just started awaiting a child: the child starts now, as a plain call would.
  if (p.child) return Step(h, true);
  return !h.done();
}

int g_depth = 0;  // > 0 while a sequence runs: frames may not be destroyed under it

void Advance(Running& r, bool force) {
  ++g_depth;
  try {
    if (!Step(r.handle, force)) r.alive = false;
  } catch (const std::exception& e) {
    Log::Error("A timed sequence of " + r.ownerName + " ended with an exception: " + e.what());
    r.alive = false;
  } catch (...) {
    Log::Error("A timed sequence of " + r.ownerName + " ended with an exception");
    r.alive = false;
  }
  --g_depth;
}

void Sweep() {
  if (g_depth > 0) return;
  auto& t = Table();
  size_t w = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].alive) {
      t[w++] = t[i];
      continue;
    }
    DestroyChain(t[i].handle);
  }
  t.resize(w);
}
}  // namespace

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (_h) DestroyChain(_h);
    _h = o._h;
    o._h = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (_h) DestroyChain(_h);
}

void Sequence::await_suspend(Handle parent) {
  parent.promise().child = Release();
  // The scheduler starts the child at once (see Step).
  parent.promise().wakeFrame = -1;
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
  h.promise().wakeTime = Time::time() + seconds;
  h.promise().wakeFrame = Time::frameCount();
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().wakeTime = 0;
  h.promise().wakeFrame = Time::frameCount();
}

namespace Sequences {
SequenceHandle Start(Sequence sequence, uint64_t ownerId, const std::string& ownerName) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  uint64_t id = g_nextId++;
  Table().push_back({id, ownerId, ownerName, h, true});
  // Runs up to its first wait now, as a plain call would. Table() may grow meanwhile, so the
  // entry is found again by id afterwards.
  Running copy = Table().back();
  Advance(copy, true);
  for (auto& r : Table())
    if (r.id == id) r.alive = r.alive && copy.alive;
  if (!copy.alive) {
    Sweep();
    return {};
  }
  return {id};
}

void Stop(SequenceHandle handle) {
  for (auto& r : Table())
    if (r.id == handle.id) r.alive = false;
  Sweep();
}

void StopOwnedBy(uint64_t ownerId) {
  for (auto& r : Table())
    if (r.owner == ownerId) r.alive = false;
  Sweep();
}

bool IsRunning(SequenceHandle handle) {
  for (auto& r : Table())
    if (r.id == handle.id) return r.alive;
  return false;
}

void ResumeDue() {
  // Sequences started during this pass already ran to their first wait.
  size_t count = Table().size();
  for (size_t i = 0; i < count; ++i) {
    if (!Table()[i].alive) continue;
    Running r = Table()[i];
    Advance(r, false);
    if (!r.alive) Table()[i].alive = false;
  }
  Sweep();
}

double NextWakeTime() {
  double next = std::numeric_limits<double>::infinity();
  for (auto& r : Table()) {
    if (!r.alive) continue;
    Sequence::Handle h = r.handle;
    while (h.promise().child) h = h.promise().child;
    next = std::min(next, h.promise().wakeTime);
  }
  return next;
}

int RunningCount() {
  int n = 0;
  for (auto& r : Table()) n += r.alive;
  return n;
}

void StopAll() {
  for (auto& r : Table()) r.alive = false;
  Sweep();
}
}  // namespace Sequences
