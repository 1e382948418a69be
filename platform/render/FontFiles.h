// Where the game font's files are: the platform's part of platform/render/Font. The desktop asks
// fontconfig (FontFilesDesktop.cpp); the browser build opens the copies its data package carries
// (FontFilesWeb.cpp).
#pragma once

#include <string>

namespace FontFiles {
// The file of "DejaVu Sans" (bold or regular); empty when there is none. The first call for each
// may take a few milliseconds; the answer is kept until Shutdown.
std::string Find(bool bold);
// Starts whatever makes the first Find quick, off the calling thread where the platform has one
// to spare; does nothing when already done or under way.
void WarmUp();
// Forgets the answers and frees what finding them took.
void Shutdown();
}  // namespace FontFiles
