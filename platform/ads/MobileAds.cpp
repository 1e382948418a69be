#include "platform/ads/MobileAds.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdPump.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Modal.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Settings.h"

namespace AdsInternal {
// A load goes from Loading to Loaded or Failed. A full-screen advert goes on to Showing and then
// Used, and must be loaded again before another show. Destroyed is final: StartLoad refuses it.
enum class Stage { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };

struct AdCore {
  AdFormat format = AdFormat::Banner;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  Stage stage = Stage::Idle;
  double deadline = 0;         // game time at which a load resolves
  bool showRequested = false;  // banners only
  double shownAt = 0;          // full-screen adverts: game time they came up
  bool watchedToEnd = false;   // rewarded only
  // Handles, because the scene objects can be destroyed independently of the core; Get() then
  // gives null.
  Handle<GameObject> visual;
  Handle<GameObject> closeButton;
  Handle<Text> countdown;

  AdEvent<> loaded;
  AdEvent<AdError> failedToLoad;
  AdEvent<> opening;
  AdEvent<> closed;
  AdEvent<AdError> failedToShow;
  AdEvent<AdReward> earnedReward;

  // Takes the picture down when the last owner lets go, even if Destroy was never called.
  ~AdCore() {
    if (GameObject* v = visual.Get()) GameObject::Destroy(v);
  }
};
}  // namespace AdsInternal

namespace {
using AdsInternal::AdCore;
using AdsInternal::Stage;

// Above every scene canvas.
constexpr int kOverlayOrder = 30000;
// Canvas units per device-independent point: a 1080-unit-wide canvas on a phone about 411
// points wide.
constexpr float kPointsToCanvas = 1080.0f / 411.0f;
// Positions are measured from the centre of a canvas 1920 units high, so the top edge is at 960
// and the bottom edge at -960.
constexpr float kCanvasHalfHeight = 960;
// Load and timer deadlines are sums of 1/60 s frames; keep a frame from slipping by rounding.
constexpr double kTimeSlack = 1e-6;
Color Hex(const char* text) {
  Color c;
  Color::FromHex(text, &c);
  return c;
}

constexpr int kErrorNoFill = 3;
constexpr int kErrorNotReady = 1;

// One house advert of content/ads/house.json: what the stand-in shows in place of a network's
// advert (our own game's categories), never the unit it was requested for.
struct HouseAd {
  std::string picture, headline, line;
};

struct SdkState {
  Handle<GameObject> root;
  std::vector<HouseAd> house;
  bool houseRead = false;
  size_t nextHouse = 0;  // turns through the list, so that no draw of Random is spent on it
  // Weak, so an advert dropped during its load simply disappears from the list.
  std::vector<std::weak_ptr<AdCore>> loading;
  std::shared_ptr<AdCore> fullScreen;  // kept alive while on screen, whoever else lets go
  bool initialized = false;
  // Indexed by the numeric value of AdFormat. Forget leaves the counts alone, so they run on
  // across engine runs.
  int loads[3] = {0, 0, 0};
};
// Never destroyed: advert owners may release theirs during static destruction.
SdkState& S() {
  static auto* state = new SdkState;
  return *state;
}

void Tick();

// Everything an earlier engine run left behind; its objects are gone.
void Forget() {
  auto& s = S();
  s.loading.clear();
  s.fullScreen.reset();
  s.initialized = false;
}

// Creates the overlay and its pump on first use, and again if the previous object has been
// destroyed.
GameObject* Root() {
  auto& s = S();
  if (GameObject* r = s.root.Get()) return r;
  GameObject* r = GameObject::Create("AdNetworkOverlay");
  GameObject::DontDestroyOnLoad(r);
  r->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
  auto* pump = r->AddComponent<AdPump>();
  pump->tick = [] { Tick(); };
  pump->gone = [] { Forget(); };
  s.root = r;
  return r;
}

// Delivered from the next update of the pump.
void Post(std::function<void()> event) { Root()->GetComponent<AdPump>()->Post(std::move(event)); }

std::shared_ptr<AdCore> MakeCore(AdFormat format, const std::string& unitId) {
  auto core = std::make_shared<AdCore>();
  core->format = format;
  core->unitId = unitId;
  return core;
}

Image* AddImage(GameObject* o, const char* picture, Vector2 size) {
  auto* image = o->AddComponent<Image>();
  image->sprite = Assets::Load<Sprite>(picture);
  image->size = size;
  return image;
}

// The next house advert in turn; an empty one (with one warning) when the list cannot be read.
HouseAd NextHouseAd() {
  auto& s = S();
  if (!s.houseRead) {
    s.houseRead = true;
    LoadContext ctx;
    json doc = Assets::ReadContentJson("ads/house.json", ctx);
    if (!ctx.failed() && doc.is_object() && doc.contains("adverts") && doc["adverts"].is_array())
      for (const json& a : doc["adverts"])
        if (a.is_object()) s.house.push_back({a.value("picture", ""), a.value("headline", ""), a.value("line", "")});
    if (s.house.empty())
      Log::Warning("ad stand-in: no house advert in content/ads/house.json" +
                   (ctx.failed() ? " (" + ctx.error() + ")" : std::string()) + "; adverts show blank");
  }
  if (s.house.empty()) return {};
  return s.house[s.nextHouse++ % s.house.size()];
}

Text* AddText(GameObject* parent, const char* name, const std::string& text, float fontSize, float y, Color color) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  o->transform().localPosition = {0, y, 0};
  auto* label = o->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->size = {800, fontSize * 2.5f};
  label->color = color;
  return label;
}

// Pins o to the screen's edges on a screen longer or wider than the reference (after its Image).
void Anchor(GameObject* o, Vector2 edge, Vector2 stretch = {}) {
  auto* a = o->AddComponent<ScreenAnchor>();
  a->edge = edge;
  a->stretch = stretch;
  a->Apply();
}

void BuildBanner(const std::shared_ptr<AdCore>& c) {
  Vector2 size{c->size.width * kPointsToCanvas, c->size.height * kPointsToCanvas};
  GameObject* o = GameObject::Create("Banner", &Root()->transform());
  float edge = kCanvasHalfHeight - size.y / 2;
  o->transform().localPosition = {0, c->position == AdPosition::Bottom ? -edge : edge, 0};
  AddImage(o, "pictures/ui/banner_ad.svg", size);
  Anchor(o, {0, c->position == AdPosition::Bottom ? -1.0f : 1.0f});
  // The frame carries the "AD" badge at its left and a play pill at its right; between them the
  // advertised category's picture and two lines. Places are in the frame's 320 x 50 units.
  const float unit = size.x / 320;
  auto at = [&](float frameX) { return (frameX - 160) * unit; };
  HouseAd ad = NextHouseAd();
  if (!ad.picture.empty()) {
    GameObject* picture = GameObject::Create("Picture", &o->transform());
    picture->transform().localPosition = {at(86), 0, 0};
    AddImage(picture, ad.picture.c_str(), {40 * unit, 40 * unit})->raycastTarget = false;
  }
  Text* headline = AddText(o, "Headline", ad.headline, 15 * unit, 8 * unit, Hex("#1B2430"));
  Text* line = AddText(o, "Line", ad.line, 10.5f * unit, -10 * unit, Hex("#3D4A57"));
  for (Text* t : {headline, line}) {
    t->size = {130 * unit, 20 * unit};
    t->alignment = TextAlignment::Left;
    t->transform().localPosition.x = at(179);
  }
  headline->bold = true;
  line->bold = false;
  auto* button = o->AddComponent<Button>();
  // A tap "opens" the advertiser's page, and the player is straight back.
  button->onClick.AddListener([w = std::weak_ptr<AdCore>(c)] {
    auto core = w.lock();
    if (!core) return;
    Post([core] {
      core->opening.Raise();
      Post([core] { core->closed.Raise(); });
    });
  });
  c->visual = o;
}

// A banner is visible only while it is both wanted and loaded, so Show and LoadAd may come in
// either order. The picture is built the first time both hold and afterwards only switched on and
// off.
void RefreshBanner(const std::shared_ptr<AdCore>& c) {
  bool on = c->showRequested && c->stage == Stage::Loaded;
  if (on && !c->visual.Get()) BuildBanner(c);
  if (GameObject* v = c->visual.Get()) v->SetActive(on);
}

void CloseFullScreen(const std::shared_ptr<AdCore>& c) {
  auto& s = S();
  // A second press finds the stage at Used and stops here, so reward and closed are queued once
  // per showing.
  if (s.fullScreen != c || c->stage != Stage::Showing) return;
  c->stage = Stage::Used;
  bool reward = c->format == AdFormat::Rewarded && c->watchedToEnd;
  if (GameObject* v = c->visual.Get()) GameObject::Destroy(v);
  // The slot is freed before the events go out, so a closed handler can show another loaded
  // advert.
  s.fullScreen.reset();
  // One queued event raises both, which guarantees that the reward comes before closed.
  Post([c, reward] {
    if (reward) c->earnedReward.Raise(AdReward{"Reward", 1});
    c->closed.Raise();
  });
}

void BuildFullScreen(const std::shared_ptr<AdCore>& c) {
  bool rewarded = c->format == AdFormat::Rewarded;
  GameObject* o = GameObject::Create(rewarded ? "Rewarded" : "Interstitial", &Root()->transform());
  // Wider than the reference canvas: a landscape window shows more of it sideways.
  AddImage(o, "pictures/ui/overlay.svg", {4 * 1080, 2 * kCanvasHalfHeight});
  Anchor(o, {}, {0, 1});
  o->AddComponent<AdInputShield>();

  // A house advert for one of the game's own categories, in the game's art.
  GameObject* card = GameObject::Create("Card", &o->transform());
  AddImage(card, "pictures/ui/panel.svg", {900, 1100});
  HouseAd ad = NextHouseAd();
  AddText(card, "Label", "Advertisement", 34, 470, Hex("#4A5865"));
  if (!ad.picture.empty()) {
    GameObject* picture = GameObject::Create("Picture", &card->transform());
    picture->transform().localPosition = {0, 200, 0};
    AddImage(picture, ad.picture.c_str(), {360, 360})->raycastTarget = false;
  }
  Text* headline = AddText(card, "Headline", ad.headline, 80, -60, Hex("#1B2430"));
  headline->bold = true;
  Text* line = AddText(card, "Line", ad.line, 44, -160, Hex("#3D4A57"));
  line->size = {780, 110};
  line->bold = false;
  GameObject* play = GameObject::Create("Play", &card->transform());
  play->transform().localPosition = {0, -320, 0};
  AddImage(play, "pictures/ui/button.svg", {460, 140})->raycastTarget = false;
  Text* playLabel = AddText(play, "Label", "PLAY", 56, 6, Hex("#FFFFFF"));
  playLabel->size = {400, 100};
  playLabel->bold = true;
  if (rewarded) c->countdown = AddText(card, "Countdown", "", 40, -455, Hex("#1B2430"));

  GameObject* close = GameObject::Create("Close", &o->transform());
  close->transform().localPosition = {540 - 100, kCanvasHalfHeight - 100, 0};
  AddImage(close, "pictures/ui/icon_close.svg", {128, 128});
  Anchor(close, {1, 1});
  close->AddComponent<Button>()->onClick.AddListener([w = std::weak_ptr<AdCore>(c)] {
    if (auto core = w.lock()) CloseFullScreen(core);
  });
  close->SetActive(false);
  // The advert holds the player until it is closed: keys reach only it, the back key closes it
  // once its close button shows.
  o->AddComponent<Modal>()->closeButton = close;

  c->visual = o;
  c->closeButton = close;
}

void ShowFullScreen(const std::shared_ptr<AdCore>& c) {
  auto& s = S();
  // Refused unless loaded and the slot is free. Only a rewarded advert reports the refusal; an
  // interstitial ignores the call.
  if (c->stage != Stage::Loaded || s.fullScreen) {
    if (c->format == AdFormat::Rewarded) {
      AdError error{kErrorNotReady, s.fullScreen ? "Another full-screen advert is showing" : "The advert is not ready"};
      Post([c, error] { c->failedToShow.Raise(error); });
    }
    return;
  }
  c->stage = Stage::Showing;
  c->shownAt = Time::time();
  // Cleared because the same core can be loaded and shown again after an earlier full viewing.
  c->watchedToEnd = false;
  s.fullScreen = c;
  BuildFullScreen(c);
  Post([c] { c->opening.Raise(); });
}

void StartLoad(const std::shared_ptr<AdCore>& c) {
  if (c->stage == Stage::Destroyed || c->stage == Stage::Showing) return;
  auto& s = S();
  // Makes sure the pump exists; without it nothing would call Tick and the load would never
  // resolve.
  Root();
  c->stage = Stage::Loading;
  c->deadline = Time::time() + BuildSettings::Get("admob.standin.loadDelay", 1.0f);
  ++s.loads[static_cast<int>(c->format)];
  bool listed = std::any_of(s.loading.begin(), s.loading.end(), [&](auto& w) { return w.lock() == c; });
  if (!listed) s.loading.push_back(c);
  // Leaving the Loaded stage hides a visible banner until the new load succeeds.
  if (c->format == AdFormat::Banner) RefreshBanner(c);
}

// Raises its events directly, since it already runs inside the pump's update. At a fill rate of
// 0.25 a draw of 0.1 loads and one of 0.6 fails; a rate of 0 fails without drawing.
void Resolve(const std::shared_ptr<AdCore>& c) {
  float fillRate = BuildSettings::Get("admob.standin.fillRate", 1.0f);
  // Drawn only when the outcome is in doubt, so a full fill leaves the game's random sequence alone.
  bool fills = fillRate >= 1 || (fillRate > 0 && Random::Range(0.0f, 1.0f) < fillRate);
  if (!fills) {
    c->stage = Stage::Failed;
    if (c->format == AdFormat::Banner) RefreshBanner(c);
    c->failedToLoad.Raise(AdError{kErrorNoFill, "No fill"});
    return;
  }
  c->stage = Stage::Loaded;
  if (c->format == AdFormat::Banner) RefreshBanner(c);
  c->loaded.Raise();
}

// Drives the advert on screen by the time since it was shown. With the default settings the close
// button appears at 3 s and the reward is earned at 5 s, so closing a rewarded advert at 4 s gives
// none.
void TickFullScreen(double now) {
  std::shared_ptr<AdCore> fs = S().fullScreen;
  if (!fs) return;
  double shown = now - fs->shownAt;
  float closeDelay = BuildSettings::Get("admob.standin.closeDelay", 3.0f);
  if (GameObject* b = fs->closeButton.Get(); b && !b->activeSelf() && shown + kTimeSlack >= closeDelay)
    b->SetActive(true);
  if (fs->format != AdFormat::Rewarded) return;
  float duration = BuildSettings::Get("admob.standin.rewardedDuration", 5.0f);
  if (shown + kTimeSlack >= duration) fs->watchedToEnd = true;
  if (Text* t = fs->countdown.Get()) {
    // Rounds up, so 1.2 s into a 5 s advert the text says 4. The slack keeps a remainder of
    // 3.0000001 from showing as 4.
    int left = static_cast<int>(std::ceil(duration - shown - kTimeSlack));
    t->text = fs->watchedToEnd ? "Reward earned: close to collect" : "Reward in " + std::to_string(left) + " s";
  }
}

void Tick() {
  auto& s = S();
  double now = Time::time();
  // Handlers may start or drop loads while we resolve, so walk a copy.
  auto loading = s.loading;
  for (auto& w : loading) {
    auto c = w.lock();
    // The stage is tested again here because a handler run earlier in this loop may have destroyed
    // this advert.
    if (c && c->stage == Stage::Loading && now + kTimeSlack >= c->deadline) Resolve(c);
  }
  // Drops finished and vanished loads. One that a handler has just restarted is back in Loading
  // and stays listed.
  std::erase_if(s.loading, [](auto& w) {
    auto c = w.lock();
    return !c || c->stage != Stage::Loading;
  });
  TickFullScreen(now);
}

// Also frees the full-screen slot when this advert is showing, in which case neither closed nor a
// reward is raised. Repeated calls do nothing.
void DestroyCore(const std::shared_ptr<AdCore>& c) {
  if (c->stage == Stage::Destroyed) return;
  if (S().fullScreen == c) S().fullScreen.reset();
  c->stage = Stage::Destroyed;
  if (GameObject* v = c->visual.Get()) GameObject::Destroy(v);
}
}  // namespace

// Banner ----------------------------------------------------------------------------------------

BannerView::BannerView(const std::string& adUnitId, AdSize size, AdPosition position)
    : _core(MakeCore(AdFormat::Banner, adUnitId)),
      OnAdLoaded(_core->loaded),
      OnAdFailedToLoad(_core->failedToLoad),
      OnAdOpening(_core->opening),
      OnAdClosed(_core->closed),
      _size(size),
      _position(position) {
  // BuildBanner works from the core alone, so it needs these before the first load resolves.
  _core->size = size;
  _core->position = position;
}
BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&) { StartLoad(_core); }
void BannerView::Show() {
  if (_core->stage == Stage::Destroyed) return;
  // Remembered even before a load has finished; Resolve then brings the banner up.
  _core->showRequested = true;
  RefreshBanner(_core);
}
void BannerView::Hide() {
  if (_core->stage == Stage::Destroyed) return;
  _core->showRequested = false;
  RefreshBanner(_core);
}
void BannerView::Destroy() { DestroyCore(_core); }
const std::string& BannerView::adUnitId() const { return _core->unitId; }
bool BannerView::IsLoaded() const { return _core->stage == Stage::Loaded; }
bool BannerView::IsShowRequested() const { return _core->showRequested && _core->stage != Stage::Destroyed; }

// Interstitial ----------------------------------------------------------------------------------

InterstitialAd::InterstitialAd(const std::string& adUnitId)
    : _core(MakeCore(AdFormat::Interstitial, adUnitId)),
      OnAdLoaded(_core->loaded),
      OnAdFailedToLoad(_core->failedToLoad),
      OnAdOpening(_core->opening),
      OnAdClosed(_core->closed) {}
InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd(const AdRequest&) { StartLoad(_core); }
bool InterstitialAd::IsLoaded() const { return _core->stage == Stage::Loaded; }
void InterstitialAd::Show() { ShowFullScreen(_core); }
void InterstitialAd::Destroy() { DestroyCore(_core); }
const std::string& InterstitialAd::adUnitId() const { return _core->unitId; }

// Rewarded --------------------------------------------------------------------------------------

RewardedAd::RewardedAd(const std::string& adUnitId)
    : _core(MakeCore(AdFormat::Rewarded, adUnitId)),
      OnAdLoaded(_core->loaded),
      OnAdFailedToLoad(_core->failedToLoad),
      OnAdOpening(_core->opening),
      OnAdFailedToShow(_core->failedToShow),
      OnUserEarnedReward(_core->earnedReward),
      OnAdClosed(_core->closed) {}
RewardedAd::~RewardedAd() = default;

void RewardedAd::LoadAd(const AdRequest&) { StartLoad(_core); }
bool RewardedAd::IsLoaded() const { return _core->stage == Stage::Loaded; }
void RewardedAd::Show() { ShowFullScreen(_core); }
void RewardedAd::Destroy() { DestroyCore(_core); }
const std::string& RewardedAd::adUnitId() const { return _core->unitId; }

// SDK -------------------------------------------------------------------------------------------

namespace MobileAds {
void Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  // Completion arrives at a later update, and IsInitialized stays false until then.
  Post([onComplete = std::move(onComplete)] {
    S().initialized = true;
    if (onComplete) onComplete(InitializationStatus{});
  });
}
bool IsInitialized() { return S().initialized; }

bool IsBannerShown() {
  GameObject* root = S().root.Get();
  if (!root) return false;
  // Looks at what is really on the overlay, leaving out banners hidden or already marked for
  // destruction.
  for (auto& child : root->children())
    if (child->name == "Banner" && child->activeInHierarchy() && !child->pendingDestroy()) return true;
  return false;
}

bool IsFullScreenAdShown() {
  auto& fs = S().fullScreen;
  return fs && fs->visual.Get();
}

bool IsCloseButtonShown() {
  auto& fs = S().fullScreen;
  if (!fs) return false;
  GameObject* b = fs->closeButton.Get();
  return b && b->activeInHierarchy();
}

int LoadsStarted(AdFormat format) { return S().loads[static_cast<int>(format)]; }

// Presses the real button, so closing takes the same path as a player's tap. Returns false while
// the close delay is still running or no advert is up.
bool CloseFullScreenAd() {
  if (!IsCloseButtonShown()) return false;
  auto* button = S().fullScreen->closeButton.Get()->GetComponent<Button>();
  if (!button) return false;
  button->Press();
  return true;
}
}  // namespace MobileAds
