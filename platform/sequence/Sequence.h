// Timed sequences: C++20 coroutines that wait on game time.
//
//   Sequence Popup::Show() {
//     co_await WaitForSeconds{0.5f};   // game time; even 0 resumes on a later frame
//     co_await NextFrame{};
//     co_await Other();                // runs a nested sequence to its end
//   }
//
// A sequence belongs to the component that starts it (Component::StartCoroutine) and ends with
// that component or when its object is deactivated. A handle can stop it where it stands.
// An exception escaping a sequence is logged and ends that sequence only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>

class Sequence {
 public:
  struct promise_type {
    // Resume once Time::time() reaches wakeTime and the frame count passes wakeFrame.
    double wakeTime = 0;
    int64_t wakeFrame = 0;
    std::coroutine_handle<promise_type> child;  // nested sequence being awaited
    std::exception_ptr exception;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : _h(h) {}
  Sequence(Sequence&& o) noexcept : _h(o._h) { o._h = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  Handle Release() {
    Handle h = _h;
    _h = {};
    return h;
  }

  // Awaiting a sequence runs it as a child until it ends.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle _h;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Names one running sequence; stale once the sequence ended.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

// The scheduler. The frame loop resumes due sequences once per frame, after Update.
namespace Sequences {
SequenceHandle Start(Sequence sequence, uint64_t ownerId, const std::string& ownerName);
// Ends one sequence where it stands; unknown or finished handles are ignored.
void Stop(SequenceHandle handle);
void StopOwnedBy(uint64_t ownerId);
bool IsRunning(SequenceHandle handle);
void ResumeDue();
int RunningCount();
// The earliest game time at which a running sequence wants to go on (a NextFrame wait: now);
// infinity when none runs. The window loop may sleep until then when nothing else moves.
double NextWakeTime();
void StopAll();
}  // namespace Sequences
