// A shared library loaded while the program runs (dlopen), for what a start does not need:
// loading fewer libraries with the program makes every start quicker. Once loaded it stays
// loaded for the rest of the run (the handle is never closed).
#pragma once

#include <string>

class SharedLibrary {
 public:
  // Loads the library by its file name ("libcurl.so.4"), resolving all its symbols now. When it
  // cannot be loaded, loaded() is false and error() says why.
  explicit SharedLibrary(const char* file);

  // Sets function to the library's symbol of that name; when there is none, function is null,
  // loaded() becomes false and error() names the symbol.
  template <class F>
  void Find(F*& function, const char* name) {
    function = reinterpret_cast<F*>(Symbol(name));
  }
  bool loaded() const { return _handle && _error.empty(); }
  const std::string& error() const { return _error; }

 private:
  void* Symbol(const char* name);
  void* _handle = nullptr;
  std::string _file;
  std::string _error;
};
