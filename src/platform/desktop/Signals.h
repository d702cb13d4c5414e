// SIGINT and SIGTERM ask the game to quit: the handler only sets a flag, which the engine polls each frame
// and answers by running the quit hook. The handler is one-shot, so a second signal ends a game whose quit
// hangs.
#pragma once

namespace chalk::platform {

void InstallQuitSignals();
bool QuitRequested();
// The same request from inside the process (closing the window, the end of the driver's input).
void RequestQuit();

}  // namespace chalk::platform
