// The game font's files in the browser build: there is no fontconfig there, so the data package
// carries the two DejaVu Sans files (scripts/web.sh puts them in /fonts) and they are opened by path.
#include "platform/render/FontFiles.h"

namespace FontFiles {
std::string Find(bool bold) { return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"; }
void WarmUp() {}
void Shutdown() {}
}  // namespace FontFiles
