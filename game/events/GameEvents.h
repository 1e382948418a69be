// The game's event bus: twelve static events through which the parts of a game scene talk
// without holding references to one another (squares -> checker, checker -> squares and word
// list, completion and time-out -> popups and timers). The lists outlive scene loads; every
// listener unsubscribes when it is disabled, so a list holds only listeners of the live scene.
//
// Contract of every event (GameEvent below):
//  - A listener is the pair (listening object, handler). Subscribe appends it, even if the same
//    pair is already there; it is then called once per subscription. Unsubscribe removes the LAST
//    entry equal to the pair; an absent pair leaves the list unchanged.
//  - A raise calls the list as it stood when the raise began, in subscription order, on the
//    calling thread, and returns when the last listener has returned. A listener that subscribes
//    or unsubscribes (itself or another) during a raise changes only later raises: the rest of
//    the current raise still runs, including a listener just unsubscribed.
//  - Payloads are passed by reference: listeners see the raiser's own objects, not copies, and
//    must not keep references to them past the call (the checker empties its index list right
//    after CorrectWord returns).
//  - A listener must unsubscribe before its object dies; the bus cannot tell a dead object.
//  - Raising with no listener does nothing.
// Lists are immutable snapshots swapped in with a compare-and-swap, so a raise reads one pointer
// and never copies or locks; a replaced snapshot is freed once no raise is walking any list of
// that event.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"

template <class... Args>
class GameEvent {
 public:
  struct Listener {
    void* object = nullptr;
    // The handler's bits (a member or free function pointer), compared for identity.
    alignas(void*) unsigned char handler[2 * sizeof(void*)] = {};
    void (*invoke)(const Listener&, Args...) = nullptr;

    bool operator==(const Listener& o) const {
      return object == o.object && invoke == o.invoke && std::memcmp(handler, o.handler, sizeof handler) == 0;
    }
  };

  constexpr GameEvent() = default;
  GameEvent(const GameEvent&) = delete;
  GameEvent& operator=(const GameEvent&) = delete;
  ~GameEvent() {
    delete _list.exchange(nullptr);
    for (auto* list : _retired) delete list;
  }

  // `handler` is a member function of T callable with the payload, e.g.
  //   GameEvents::OnCheckSquare.Subscribe(this, &WordChecker::SquareSelected);
  template <class T, class M>
  requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, T*, Args...>
  static Listener Bind(T* object, M handler) {
    static_assert(sizeof(M) <= sizeof(Listener::handler), "unusual member function pointer size");
    Listener l;
    l.object = const_cast<void*>(static_cast<const void*>(object));
    std::memcpy(l.handler, &handler, sizeof(M));
    l.invoke = &CallMember<T, M>;
    return l;
  }
  // A free function, identified by itself alone (no object).
  static Listener Bind(void (*function)(Args...)) {
    Listener l;
    std::memcpy(l.handler, &function, sizeof function);
    l.invoke = &CallFunction;
    return l;
  }

  template <class T, class M>
  void Subscribe(T* object, M handler) {
    Subscribe(Bind(object, handler));
  }
  void Subscribe(void (*function)(Args...)) { Subscribe(Bind(function)); }
  void Subscribe(const Listener& listener) {
    Replace([&](const List* current) {
      auto next = std::make_unique<List>();
      if (current) {
        next->reserve(current->size() + 1);
        *next = *current;
      }
      next->push_back(listener);
      return next;
    });
  }

  template <class T, class M>
  void Unsubscribe(T* object, M handler) {
    Unsubscribe(Bind(object, handler));
  }
  void Unsubscribe(void (*function)(Args...)) { Unsubscribe(Bind(function)); }
  void Unsubscribe(const Listener& listener) {
    Replace([&](const List* current) -> std::unique_ptr<List> {
      if (!current) return nullptr;
      for (size_t i = current->size(); i-- > 0;) {
        if (!((*current)[i] == listener)) continue;
        auto next = std::make_unique<List>();
        next->reserve(current->size() - 1);
        next->insert(next->end(), current->begin(), current->begin() + static_cast<std::ptrdiff_t>(i));
        next->insert(next->end(), current->begin() + static_cast<std::ptrdiff_t>(i) + 1, current->end());
        return next;
      }
      return nullptr;
    });
  }

  // Calls the current snapshot (see the contract at the top of this file).
  void Raise(Args... args) {
    RaiseScope scope(*this);
    const List* list = _list.load(std::memory_order_seq_cst);
    if (!list) return;
    for (const Listener& l : *list) l.invoke(l, args...);
  }

  // Entries in the current list.
  size_t Count() const {
    const List* list = _list.load(std::memory_order_acquire);
    return list ? list->size() : 0;
  }

 private:
  using List = std::vector<Listener>;

  template <class T, class M>
  static void CallMember(const Listener& l, Args... args) {
    M handler;
    std::memcpy(&handler, l.handler, sizeof(M));
    std::invoke(handler, static_cast<T*>(l.object), args...);
  }
  static void CallFunction(const Listener& l, Args... args) {
    void (*function)(Args...);
    std::memcpy(&function, l.handler, sizeof function);
    function(args...);
  }

  // Readers announce themselves before loading the snapshot; a writer frees a replaced snapshot
  // only when no reader is inside, otherwise the last reader out frees it.
  struct RaiseScope {
    GameEvent& event;
    explicit RaiseScope(GameEvent& e) : event(e) { event._raising.fetch_add(1, std::memory_order_seq_cst); }
    ~RaiseScope() {
      if (event._raising.fetch_sub(1, std::memory_order_seq_cst) == 1 &&
          event._hasRetired.load(std::memory_order_relaxed))
        event.Reclaim();
    }
  };

  // build returns the new list, or null to leave the list unchanged. An empty list is stored as
  // null so that a raise with no listener touches nothing but the pointer.
  template <class Build>
  void Replace(Build build) {
    const List* current = _list.load(std::memory_order_acquire);
    for (;;) {
      std::unique_ptr<List> next = build(current);
      if (!next) return;
      const List* installed = next->empty() ? nullptr : next.get();
      if (_list.compare_exchange_weak(current, installed, std::memory_order_seq_cst, std::memory_order_acquire)) {
        if (installed) next.release();
        Retire(current);
        return;
      }
    }
  }

  void Retire(const List* old) {
    if (!old) return;
    std::lock_guard<std::mutex> lock(_retireLock);
    _retired.push_back(old);
    _hasRetired.store(true, std::memory_order_relaxed);
    if (_raising.load(std::memory_order_seq_cst) == 0) FreeRetired();
  }
  void Reclaim() {
    std::lock_guard<std::mutex> lock(_retireLock);
    if (_raising.load(std::memory_order_seq_cst) == 0) FreeRetired();
  }
  void FreeRetired() {
    for (auto* list : _retired) delete list;
    _retired.clear();
    _hasRetired.store(false, std::memory_order_relaxed);
  }

  std::atomic<const List*> _list{nullptr};
  std::atomic<int> _raising{0};
  std::atomic<bool> _hasRetired{false};
  std::mutex _retireLock;
  std::vector<const List*> _retired;
};

// The twelve events: listener lists On<Event>, raise operations <Event>Method (ToggleSFX's is
// OnToggleSFXMethod). Static only; the lists start empty and are never reset as a whole.
struct GameEvents {
  GameEvents() = delete;

  // A letter square was pressed (before it reports itself).
  static inline GameEvent<> OnEnableSquareSelection;
  static void EnableSquareSelectionMethod() { OnEnableSquareSelection.Raise(); }

  // The pointer that went down on a square was released (after ClearSelection).
  static inline GameEvent<> OnDisableSquareSelection;
  static void DisableSquareSelectionMethod() { OnDisableSquareSelection.Raise(); }

  // position: world position of the square accepted onto the selection line.
  static inline GameEvent<const Vector3&> OnSelectSquare;
  static void SelectSquareMethod(const Vector3& position) { OnSelectSquare.Raise(position); }

  // A square was pressed or entered in a drag: its letter, world position and index.
  static inline GameEvent<const std::string&, const Vector3&, int> OnCheckSquare;
  static void CheckSquareMethod(const std::string& letter, const Vector3& squarePosition, int squareIndex) {
    OnCheckSquare.Raise(letter, squarePosition, squareIndex);
  }

  static inline GameEvent<> OnClearSelection;
  static void ClearSelectionMethod() { OnClearSelection.Raise(); }

  // word: the word found; squareIndexes: the selected squares in selection order (the checker's
  // own working list, emptied right after the raise).
  static inline GameEvent<const std::string&, const std::vector<int>&> OnCorrectWord;
  static void CorrectWordMethod(const std::string& word, const std::vector<int>& squareIndexes) {
    OnCorrectWord.Raise(word, squareIndexes);
  }

  static inline GameEvent<> OnBoardCompleted;
  static void BoardCompletedMethod() { OnBoardCompleted.Raise(); }

  static inline GameEvent<> OnLastBoardCompleted;
  static void LastBoardCompletedMethod() { OnLastBoardCompleted.Raise(); }

  static inline GameEvent<> OnUnlockNextCategory;
  static void UnlockNextCategoryMethod() { OnUnlockNextCategory.Raise(); }

  static inline GameEvent<> OnLoadNextLevel;
  static void LoadNextLevelMethod() { OnLoadNextLevel.Raise(); }

  static inline GameEvent<> OnGameOver;
  static void GameOverMethod() { OnGameOver.Raise(); }

  // Has a raiser and no listener.
  static inline GameEvent<> OnToggleSFX;
  static void OnToggleSFXMethod() { OnToggleSFX.Raise(); }
};
