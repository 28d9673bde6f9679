// The start-up and message-pump steps that the two game builds share or do
// each their own way (shell_dx.cpp, shell_fx.cpp).
#pragma once

#include <cstdint>

// Shuts the display down and shows the message; false, for LoadGameData to
// return.
bool StartupFailure(const char* text);
// The display mode of the command line: the first two arguments as width and
// height. No arguments give 640 x 480, and so does a mode the display cannot
// take (a missing or non-numeric dimension, zero, negative, too large).
void ModeFromCommandLine(int32_t& width, int32_t& height);
// The loading picture of the display's width (640's where there is none),
// faded in, then the default referees and teamset; false after the box that
// names the file that could not be read.
bool ShowLoadingAndLoadDefaults();
// Whether the game window was given up without a message saying so (the 3D
// board asks the window itself); the pump then recovers as for a switch away.
bool GameWindowGivenUp();
