// The data folder in the browser build: the browser's own storage (IndexedDB, through
// Emscripten's IDBFS) mounted on it, so that progress survives a reload. The files are read and
// written in memory as on the desktop; a copy goes to IndexedDB after each save or removal
// (Storage::SetChangedHook) and when the page is hidden. fsync does not reach IndexedDB.
#pragma once

#include <functional>
#include <string>

namespace StorageWeb {
// Mounts the browser's storage on dir, loads what it holds, and calls ready once the files are
// there (on a later turn of the browser's event loop). When the browser refuses its storage
// (private windows may), the folder stays in memory for this visit: ready is called all the same
// and a warning is logged.
void Open(const std::string& dir, std::function<void()> ready);
// Called when the page is hidden, just before the copy that follows: the place to write what is
// still only in memory (it may be the last chance).
void SetHiddenHook(std::function<void()> hook);
// Copies the folder into the browser's storage now; a copy under way is followed by one more.
void Sync();
// No copy is under way or waiting: everything saved so far is in the browser's storage.
bool Synced();
}  // namespace StorageWeb
