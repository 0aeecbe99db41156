/*
 * Keeps the first quit signal in an atomic, so the handler does no other work and the play can
 * poll for it.
 */
#include "QuitSignals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

namespace quorbit {
namespace {

// Only a lock-free atomic may be touched from a signal handler.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnQuitSignal(int signal) {
    int none = 0;
    // The exchange succeeds only while received is 0; _exit may be called in a handler because it
    // runs no destructors or exit handlers.
    if (!received.compare_exchange_strong(none, signal)) ::_exit(130);
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
}

int QuitSignal() { return received.load(); }

const char* QuitSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace quorbit
