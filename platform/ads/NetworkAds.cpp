#include "platform/ads/NetworkAds.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/ads/AdPump.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Settings.h"

namespace {
// Absorbs rounding in the clock: a load due at 1.0 still finishes in a frame whose time reads
// 0.9999999.
constexpr double kTimeSlack = 1e-6;

struct PendingLoad {
  std::string placement;
  INetAdsLoadListener* listener;
  double deadline;
};

struct NetState {
  Handle<GameObject> root;
  std::set<const NetAdsListener*> listeners;
  bool initialized = false;
  bool initializing = false;
  std::string gameId;
  bool testMode = false;
  std::vector<PendingLoad> loads;
  std::set<std::string> loaded;
  std::map<std::string, int> loadCounts;
  std::string showing;
  INetAdsShowListener* showListener = nullptr;
  double shownAt = 0;
  // The one banner.
  std::string bannerPlacement;
  bool bannerLoading = false;
  bool bannerLoaded = false;
  bool bannerShown = false;
  double bannerDeadline = 0;
  NetAdsBannerLoadOptions bannerLoadOptions;
  NetAdsBannerPosition bannerPosition = NetAdsBannerPosition::BottomCenter;
};
// Never destroyed: listeners may unregister during static destruction.
NetState& S() {
  static auto* state = new NetState;
  return *state;
}

// Looks the address up without dereferencing it, so a pointer to a destroyed listener can be
// tested. Null gives false.
bool Alive(const NetAdsListener* listener) { return listener && S().listeners.count(listener) > 0; }

// A rate of 1 or more, or of 0 or less, decides without drawing a random number. At 0.25 a draw of
// 0.1 fills and one of 0.6 does not.
bool Fills() {
  float rate = BuildSettings::Get("netads.standin.fillRate", 1.0f);
  return rate >= 1 || (rate > 0 && Random::Range(0.0f, 1.0f) < rate);
}

double LoadDeadline() { return Time::time() + BuildSettings::Get("netads.standin.loadDelay", 1.0f); }

void Tick();

// Whatever an earlier engine run left behind (tests shut the engine down between cases).
void Forget() {
  auto& s = S();
  // Registrations are kept because a listener that outlives the engine run registered in its
  // constructor and would not do so again. Everything else, load counts included, goes back to its
  // defaults.
  auto listeners = std::move(s.listeners);
  s = NetState{};
  s.listeners = std::move(listeners);
}

// Finds or creates the object that drives Tick and the posted events. Both Load functions call it
// just for that effect, since without a pump no deadline would be checked.
AdPump* Pump() {
  auto& s = S();
  if (GameObject* r = s.root.Get()) return r->GetComponent<AdPump>();
  GameObject* r = GameObject::Create("NetAdsRuntime");
  GameObject::DontDestroyOnLoad(r);
  auto* pump = r->AddComponent<AdPump>();
  pump->tick = [] { Tick(); };
  pump->gone = [] { Forget(); };
  s.root = r;
  return pump;
}

void Post(std::function<void()> event) { Pump()->Post(std::move(event)); }

void CompleteShow(NetAdsShowCompletionState state) {
  auto& s = S();
  // Copied out before the state is cleared. Clearing at once lets a new Show be accepted before
  // the listener has heard of this end.
  std::string placement = s.showing;
  INetAdsShowListener* listener = s.showListener;
  s.showing.clear();
  s.showListener = nullptr;
  Post([placement, listener, state] {
    if (Alive(listener)) listener->OnAdsShowComplete(placement, state);
  });
}

void Tick() {
  auto& s = S();
  double now = Time::time();
  // Due loads are taken out first, since a listener may call Load from its callback and so grow
  // s.loads.
  std::vector<PendingLoad> due;
  std::erase_if(s.loads, [&](const PendingLoad& p) {
    if (now + kTimeSlack < p.deadline) return false;
    due.push_back(p);
    return true;
  });
  for (auto& p : due) {
    bool fills = Fills();
    // Marked before the listener is told, so that it can call Show from its callback. This happens
    // even when the listener is gone.
    if (fills) S().loaded.insert(p.placement);
    if (!Alive(p.listener)) continue;
    if (fills) p.listener->OnAdsAdLoaded(p.placement);
    else p.listener->OnAdsFailedToLoad(p.placement, NetAdsLoadError::NoFill, "No fill for placement " + p.placement);
  }

  if (s.bannerLoading && now + kTimeSlack >= s.bannerDeadline) {
    s.bannerLoading = false;
    s.bannerLoaded = Fills();
    auto options = s.bannerLoadOptions;
    if (s.bannerLoaded && options.loadCallback) options.loadCallback();
    if (!s.bannerLoaded && options.errorCallback) options.errorCallback("No fill for placement " + s.bannerPlacement);
  }

  // A show begun at 10 with a duration of 5 ends in the first frame at or after 15.
  if (!S().showing.empty() && now - S().shownAt + kTimeSlack >= BuildSettings::Get("netads.standin.showDuration", 5.0f))
    CompleteShow(NetAdsShowCompletionState::Completed);
}
}  // namespace

const char* ToString(NetAdsInitializationError error) {
  switch (error) {
    case NetAdsInitializationError::InternalError: return "INTERNAL_ERROR";
    case NetAdsInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case NetAdsInitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    case NetAdsInitializationError::Unknown: break;
  }
  return "UNKNOWN";
}

const char* ToString(NetAdsLoadError error) {
  switch (error) {
    case NetAdsLoadError::InitializeFailed: return "INITIALIZE_FAILED";
    case NetAdsLoadError::InternalError: return "INTERNAL_ERROR";
    case NetAdsLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case NetAdsLoadError::NoFill: return "NO_FILL";
    case NetAdsLoadError::Timeout: return "TIMEOUT";
    case NetAdsLoadError::Unknown: break;
  }
  return "UNKNOWN";
}

const char* ToString(NetAdsShowError error) {
  switch (error) {
    case NetAdsShowError::NotInitialized: return "NOT_INITIALIZED";
    case NetAdsShowError::NotReady: return "NOT_READY";
    case NetAdsShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case NetAdsShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case NetAdsShowError::NoConnection: return "NO_CONNECTION";
    case NetAdsShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case NetAdsShowError::InternalError: return "INTERNAL_ERROR";
    case NetAdsShowError::Unknown: break;
  }
  return "UNKNOWN";
}

NetAdsListener::NetAdsListener() { S().listeners.insert(this); }
NetAdsListener::~NetAdsListener() { S().listeners.erase(this); }

namespace NetworkAds {
void Initialize(const std::string& gameId, bool testMode, INetAdsInitializationListener* listener) {
  auto& s = S();
  if (s.initialized || s.initializing) return;
  bool valid =
      gameId.size() == 7 && std::all_of(gameId.begin(), gameId.end(), [](char c) { return c >= '0' && c <= '9'; });
  s.initializing = valid;
  s.gameId = gameId;
  s.testMode = testMode;
  Post([listener, valid, gameId] {
    S().initializing = false;
    S().initialized = valid;
    if (!Alive(listener)) return;
    if (valid) listener->OnInitializationComplete();
    else
      listener->OnInitializationFailed(NetAdsInitializationError::InvalidArgument,
                                       "Game ID \"" + gameId + "\" is not seven digits");
  });
}
bool IsInitialized() { return S().initialized; }
const std::string& GameId() { return S().gameId; }
bool TestMode() { return S().testMode; }

void Load(const std::string& placementId, INetAdsLoadListener* listener) {
  Pump();
  auto& s = S();
  ++s.loadCounts[placementId];
  // The earlier advert is given up at once, so a reload that does not fill leaves none to show.
  // Loads already pending stay queued and report to their own listeners.
  s.loaded.erase(placementId);
  s.loads.push_back({placementId, listener, LoadDeadline()});
}

void Show(const std::string& placementId, INetAdsShowListener* listener) {
  auto& s = S();
  auto fail = [&](NetAdsShowError error, std::string message) {
    Post([placementId, listener, error, message] {
      if (Alive(listener)) listener->OnAdsShowFailure(placementId, error, message);
    });
  };
  if (!s.showing.empty()) return fail(NetAdsShowError::AlreadyShowing, "Placement " + s.showing + " is showing");
  if (!s.loaded.count(placementId))
    return fail(NetAdsShowError::NotReady, "Placement " + placementId + " is not ready");
  s.loaded.erase(placementId);
  s.showing = placementId;
  s.showListener = listener;
  s.shownAt = Time::time();
  Post([placementId, listener] {
    if (Alive(listener)) listener->OnAdsShowStart(placementId);
  });
}

namespace Banner {
void Load(const std::string& placementId, NetAdsBannerLoadOptions options) {
  Pump();
  auto& s = S();
  ++s.loadCounts[placementId];
  // There is one slot: a load still pending is replaced and its callbacks are never called.
  // bannerShown is left as it is.
  s.bannerPlacement = placementId;
  s.bannerLoading = true;
  s.bannerLoaded = false;
  s.bannerDeadline = LoadDeadline();
  s.bannerLoadOptions = std::move(options);
}

void Show(const std::string& placementId, NetAdsBannerOptions options) {
  auto& s = S();
  if (!s.bannerLoaded || s.bannerPlacement != placementId) return;
  s.bannerShown = true;
  // Banner callbacks are plain functions that Alive does not cover, so whatever they capture must
  // still be valid when they run.
  if (options.showCallback) Post(options.showCallback);
}

void Hide(bool destroy) {
  auto& s = S();
  s.bannerShown = false;
  // A pending load is not cancelled by this and still marks the banner loaded if it fills.
  if (destroy) s.bannerLoaded = false;
}

void SetPosition(NetAdsBannerPosition position) { S().bannerPosition = position; }
NetAdsBannerPosition Position() { return S().bannerPosition; }
bool IsShown() { return S().bannerShown; }
}  // namespace Banner

int LoadsRequested(const std::string& placementId) {
  // Unlike operator[], find adds no entry for a placement never asked for. Banner loads are
  // counted here too.
  auto it = S().loadCounts.find(placementId);
  return it == S().loadCounts.end() ? 0 : it->second;
}
bool IsLoaded(const std::string& placementId) { return S().loaded.count(placementId) > 0; }
const std::string& ShowingPlacement() { return S().showing; }

bool FinishShow(NetAdsShowCompletionState state) {
  if (S().showing.empty()) return false;
  CompleteShow(state);
  return true;
}
}  // namespace NetworkAds
