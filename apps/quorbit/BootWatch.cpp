/*
 * Keeps the first and the latest non-Info message logged since the current boot step began, and
 * replaces them with the step's error when one fails. That failure sets failed_, after which both
 * handlers and Write() ignore whatever follows, so Reason() keeps naming the first failed step.
 */
#include "BootWatch.h"

#include "engine/core/ErrorMessage.h"
#include "framework/boot/Boot.h"

namespace quorbit {

using halvicorn::Boot;
using halvicorn::IBootStep;

BootWatch::BootWatch()
    : starting_(Boot::OnStepStarting(),
                [this](IBootStep& step) {
                    if (failed_) return;
                    step_ = step.Name();
                    cause_.clear();
                    latest_.clear();
                }),
      failedStep_(Boot::OnStepFailed(), [this](IBootStep& step, std::exception_ptr error) {
          if (failed_) return;
          failed_ = true;
          step_ = step.Name();
          cause_ = engine::ErrorMessage(error);
          latest_.clear();
      }) {
    engine::Log::AddSink(this);
}

BootWatch::~BootWatch() { engine::Log::RemoveSink(this); }

void BootWatch::Write(const engine::LogEntry& entry) {
    if (failed_ || entry.level == engine::LogLevel::Info) return;
    (cause_.empty() ? cause_ : latest_) = entry.message;
}

std::string BootWatch::Reason() const {
    std::string cause = cause_.empty() ? "nothing was logged" : cause_;
    // A lone warning fills only cause_, and a latest message with the same text adds no "last:"
    // part.
    if (!latest_.empty() && latest_ != cause_) cause += "; last: " + latest_;
    return step_.empty() ? "before the first step: " + cause : "at " + step_ + ": " + cause;
}

}  // namespace quorbit
