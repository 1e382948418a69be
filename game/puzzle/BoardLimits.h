// The largest board the game takes, shared by the board loader and the content checker. No
// screen shows more than 30 tiles across at the smallest tile size (80 canvas units on a 1080-unit
// wide canvas gives 13; 30 leaves room for tablets); past it a board is an authoring fault, and
// a 400 x 400 board used to freeze the game for minutes.
#pragma once

inline constexpr int kMaxBoardSide = 30;
