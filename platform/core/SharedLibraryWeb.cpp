// SharedLibrary in the browser build, where dlopen aborts the program: the libraries the desktop
// loads while it runs are linked into the program here, and a "load" looks their symbols up in a
// table of those linked in. A library without a table (libcurl: the browser does the fetching,
// platform/net/WebRequestWeb.cpp) does not load, as on a desktop that lacks it.
#include "platform/core/SharedLibrary.h"

#include <SDL_mixer.h>

#include <cstring>

namespace {
struct Symbol {
  const char* name;
  void* address;
};
struct Library {
  const char* file;
  const Symbol* symbols;
};

#define WORDHUNT_SYMBOL(name) \
  { #name, reinterpret_cast < void*>(&name) }
const Symbol kMixer[] = {WORDHUNT_SYMBOL(Mix_OpenAudio),  WORDHUNT_SYMBOL(Mix_AllocateChannels),
                         WORDHUNT_SYMBOL(Mix_CloseAudio), WORDHUNT_SYMBOL(Mix_HaltChannel),
                         WORDHUNT_SYMBOL(Mix_FreeChunk),  WORDHUNT_SYMBOL(Mix_LoadWAV_RW),
                         WORDHUNT_SYMBOL(Mix_Volume),     WORDHUNT_SYMBOL(Mix_PlayChannelTimed),
                         WORDHUNT_SYMBOL(Mix_Playing),    {nullptr, nullptr}};
#undef WORDHUNT_SYMBOL

const Library kLinked[] = {{"libSDL2_mixer-2.0.so.0", kMixer}};
}  // namespace

SharedLibrary::SharedLibrary(const char* file) : _file(file) {
  for (const Library& library : kLinked)
    if (std::strcmp(library.file, file) == 0) {
      _handle = const_cast<Library*>(&library);
      return;
    }
  _error = _file + " cannot be loaded: it is not part of the browser build";
}

void* SharedLibrary::Symbol(const char* name) {
  if (!_handle) return nullptr;
  for (const ::Symbol* s = static_cast<const Library*>(_handle)->symbols; s->name; ++s)
    if (std::strcmp(s->name, name) == 0) return s->address;
  if (_error.empty()) _error = _file + " has no " + name + " in the browser build";
  return nullptr;
}
