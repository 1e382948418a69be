// getrandom for the browser build: Emscripten 3.1.6's C library declares it but does not have
// it. getentropy draws on the browser's crypto.getRandomValues, at most 256 bytes a call.
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < length) {
    const size_t part = std::min<size_t>(length - done, 256);
    if (getentropy(bytes + done, part) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += part;
  }
  return static_cast<ssize_t>(done);
}
