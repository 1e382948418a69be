// Our stand-in for the second ad network's SDK: initialisation with a game identifier, test mode
// and a listener; a banner with load, show, hide and a screen position; full-screen placements
// loaded and shown by name with load and show listeners. The game only initialises this network,
// so the stand-in keeps to behaviour and draws nothing:
//   - initialisation completes on a later frame, or fails when the game identifier is not seven
//     digits;
//   - loads finish after "netads.standin.loadDelay" seconds of game time and fill with the
//     probability "netads.standin.fillRate" (Random);
//   - a shown placement runs until FinishShow (tests, automation) or, by itself, completes after
//     "netads.standin.showDuration" seconds;
//   - callbacks run on the main thread from the frame loop. A listener that is destroyed before
//     its callback is due is simply not called (listeners unregister themselves on destruction).
#pragma once

#include <functional>
#include <string>

enum class NetAdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class NetAdsLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class NetAdsShowError {
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError,
  Unknown
};
enum class NetAdsShowCompletionState { Completed, Skipped, Unknown };
enum class NetAdsBannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

// The codes' names as the log shows them ("NO_FILL", "NOT_READY").
const char* ToString(NetAdsInitializationError error);
const char* ToString(NetAdsLoadError error);
const char* ToString(NetAdsShowError error);

// Base of the listener interfaces: registers the listener while it lives, so that the SDK never
// calls one that is gone.
class NetAdsListener {
 public:
  NetAdsListener();
  virtual ~NetAdsListener();
  NetAdsListener(const NetAdsListener&) = delete;
  NetAdsListener& operator=(const NetAdsListener&) = delete;
};

class INetAdsInitializationListener : public NetAdsListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(NetAdsInitializationError error, const std::string& message) = 0;
};

class INetAdsLoadListener : public NetAdsListener {
 public:
  virtual void OnAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdsFailedToLoad(const std::string& placementId, NetAdsLoadError error, const std::string& message) = 0;
};

class INetAdsShowListener : public NetAdsListener {
 public:
  virtual void OnAdsShowFailure(const std::string& placementId, NetAdsShowError error, const std::string& message) = 0;
  virtual void OnAdsShowStart(const std::string& placementId) = 0;
  virtual void OnAdsShowClick(const std::string& placementId) = 0;
  virtual void OnAdsShowComplete(const std::string& placementId, NetAdsShowCompletionState state) = 0;
};

struct NetAdsBannerLoadOptions {
  std::function<void()> loadCallback;
  std::function<void(const std::string& message)> errorCallback;
};

struct NetAdsBannerOptions {
  std::function<void()> clickCallback;
  std::function<void()> hideCallback;
  std::function<void()> showCallback;
};

namespace NetworkAds {
// A null listener is allowed; a second call while initialised is ignored.
void Initialize(const std::string& gameId, bool testMode, INetAdsInitializationListener* listener);
bool IsInitialized();
const std::string& GameId();
bool TestMode();

// Loads a placement; a load of a placement already loaded starts again.
void Load(const std::string& placementId, INetAdsLoadListener* listener);
// Shows a loaded placement (show start now, show complete when it ends); show failure when it is
// not loaded or another placement is showing.
void Show(const std::string& placementId, INetAdsShowListener* listener);

namespace Banner {
void Load(const std::string& placementId, NetAdsBannerLoadOptions options);
// Shows the loaded banner of the placement; the error goes nowhere when it is not loaded.
void Show(const std::string& placementId, NetAdsBannerOptions options);
// Takes the banner off the screen; destroy also forgets its advert.
void Hide(bool destroy = false);
void SetPosition(NetAdsBannerPosition position);
NetAdsBannerPosition Position();
bool IsShown();
}  // namespace Banner

// For tests and automation.
// Loads asked for so far for this placement.
int LoadsRequested(const std::string& placementId);
bool IsLoaded(const std::string& placementId);
// The placement on screen, or "".
const std::string& ShowingPlacement();
// Ends the placement on screen with this state as the player would; false when none is showing.
bool FinishShow(NetAdsShowCompletionState state);
}  // namespace NetworkAds
