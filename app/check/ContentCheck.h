// The content check: every file the game loads, loaded as the game loads it (boards, catalogues,
// the alphabet, scenes and their tags, templates, pictures, sounds, the starting selection, the
// build settings), and every scene a start or a scene change can reach. One check for
// `wordhunt --check-content` and `wordhunt-contentcheck`, over the content folder Storage names.
#pragma once

#include <vector>

#include "game/puzzle/ContentChecker.h"

std::vector<ContentFinding> CheckAllContent();
// Runs the check, prints each finding a line and a summary; 1 on any error (with strict, on any
// warning too), else 0.
int RunContentCheck(bool strict);
