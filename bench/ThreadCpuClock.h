#pragma once
// This thread's CPU time, for benchmarks whose wall time includes waits on the disk or on other threads.

#include <ctime>

namespace bench_support {

// Microseconds of this thread's CPU time since an arbitrary start.
inline double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

}  // namespace bench_support
