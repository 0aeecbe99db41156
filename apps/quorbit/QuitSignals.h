#pragma once
// Ctrl-C (SIGINT) and SIGTERM ask the play to end as the game quits; the frame loop polls for them.
// A second one ends the process at once with status 130, as a shell reports an interrupted command.

namespace quorbit {

// Installs the handlers; they only record the signal.
void InstallQuitSignals();
// The first quit signal received, or 0 while none came.
int QuitSignal();
// "SIGINT" or "SIGTERM" for a quit signal.
const char* QuitSignalName(int signal);

}  // namespace quorbit
