#include "platform/storage/StorageWeb.h"

#include <emscripten.h>

#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace {
std::function<void()>& Ready() {
  static std::function<void()> ready;
  return ready;
}
std::function<void()>& Hidden() {
  static std::function<void()> hidden;
  return hidden;
}

// The browser's storage answers through callbacks: one copy at a time, and a request made
// meanwhile runs once the copy ends (so the last save is never left behind).
// clang-format off
EM_JS(void, wordhunt_storage_mount, (const char* dir), {
  const path = UTF8ToString(dir);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  Module.wordhuntStorage = { busy: true, again: false };
  FS.syncfs(true, function (error) {
    Module.wordhuntStorage.busy = false;
    _wordhunt_storage_loaded(error ? 1 : 0);
  });
  // A page that is hidden may be closed without another word: copy what is there now.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") _wordhunt_page_hidden();
  });
  window.addEventListener("pagehide", function () { _wordhunt_page_hidden(); });
});

EM_JS(void, wordhunt_storage_sync, (), {
  const s = Module.wordhuntStorage;
  if (!s) return;
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  FS.syncfs(false, function done(error) {
    if (error) console.warn("Word Hunt: the browser did not keep the saved files", error);
    if (s.again) {
      s.again = false;
      FS.syncfs(false, done);
      return;
    }
    s.busy = false;
  });
});

EM_JS(int, wordhunt_storage_synced, (), {
  const s = Module.wordhuntStorage;
  return s && !s.busy && !s.again ? 1 : 0;
});
// clang-format on
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void wordhunt_storage_loaded(int failed) {
  if (failed) Log::Warning("The browser's storage cannot be read; progress is kept only until the page closes");
  Storage::SetChangedHook([](const std::string&) { StorageWeb::Sync(); });
  if (auto ready = std::exchange(Ready(), nullptr)) ready();
}
EMSCRIPTEN_KEEPALIVE void wordhunt_page_hidden() {
  if (Hidden()) Hidden()();
  StorageWeb::Sync();
}
}

namespace StorageWeb {
void Open(const std::string& dir, std::function<void()> ready) {
  Ready() = std::move(ready);
  wordhunt_storage_mount(dir.c_str());
}
void SetHiddenHook(std::function<void()> hook) { Hidden() = std::move(hook); }
void Sync() { wordhunt_storage_sync(); }
bool Synced() { return wordhunt_storage_synced() != 0; }
}  // namespace StorageWeb
