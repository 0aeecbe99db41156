/*
 * Tracks two independent conditions of the account session: a start-up handoff that is pending,
 * and a login that is blocked. A handoff begins with a new generation number and ends by a reset
 * or an accepted login. A block is announced through an event and lasts until it is resolved or
 * the statics are reset.
 */
#include "persistence/AccountSessionSecurity.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

struct State {
    int generation = 0;
    bool handoffPending = false;
    bool loginBlocked = false;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int AccountSessionSecurity::BeginStartupHandoff() {
    S().handoffPending = true;
    // Incremented before it is returned, so the first handoff after a statics reset is generation
    // 1.
    return ++S().generation;
}

void AccountSessionSecurity::ResetStartupHandoff(int generation) {
    S().handoffPending = false;
    // Sets the given number without comparing it to the current one; the next handoff counts on
    // from it.
    S().generation = generation;
}

bool AccountSessionSecurity::IsStartupHandoffPending() { return S().handoffPending; }

void AccountSessionSecurity::BlockLogin(const std::string& errorCode, int retryAfterSeconds,
                                        const std::string& message) {
    // An empty code counts as blank too, since the search finds nothing in it.
    const bool blank = errorCode.find_first_not_of(" \t\r\n") == std::string::npos;
    const std::string code = blank ? "backend_error" : errorCode;
    const int retryAfter = std::max(0, retryAfterSeconds);
    // Set before the event is raised, so a handler that asks already sees the block, and one that
    // resolves it is not overruled afterwards.
    S().loginBlocked = true;
    engine::Log::Warning("[AccountSession] Login blocked (" + code + "), retryAfter=" + std::to_string(retryAfter) +
                         "s.");
    LoginBlocked().Raise(code, retryAfter, message);
}

bool AccountSessionSecurity::IsLoginBlocked() { return S().loginBlocked; }

void AccountSessionSecurity::ResolveLoginBlock() { S().loginBlocked = false; }

AccountSessionSecurity::LoginBlockedEvent& AccountSessionSecurity::LoginBlocked() {
    static LoginBlockedEvent event;
    return event;
}

engine::Task<bool> AccountSessionSecurity::CompleteAcceptedLoginAsync() {
    // Ends only the handoff; the generation and a login block stay as they are.
    S().handoffPending = false;
    co_return true;
}

void AccountSessionSecurity::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Game, &AccountSessionSecurity::ResetStatics);

}  // namespace quorbit
