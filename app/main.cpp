// The wordhunt program: command line, then the desktop player or the headless driver.
#include "app/Options.h"

int main(int argc, char** argv) { return RunWordHunt(argc, argv); }
