#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

SharedLibrary::SharedLibrary(const char* file) : _file(file) {
  _handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (_handle) return;
  const char* why = dlerror();
  _error = _file + " cannot be loaded: " + (why ? why : "unknown reason");
}

void* SharedLibrary::Symbol(const char* name) {
  if (!_handle) return nullptr;
  void* symbol = dlsym(_handle, name);
  if (!symbol && _error.empty()) _error = _file + " has no " + name;
  return symbol;
}
