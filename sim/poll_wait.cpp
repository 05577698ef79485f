/*
 * Helpers for the line thread: ppoll with an absolute deadline, one-nanosecond timer slack, a
 * raised thread priority, and an eventfd waker whose descriptor joins the poll set.
 */
#include "sim/poll_wait.h"

#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace sim {

int WaitFor(std::span<pollfd> fds, std::optional<Clock::time_point> deadline) {
  timespec timeout{};
  timespec* timeoutPtr = nullptr;
  if (deadline) {
    // A deadline already past clamps to zero, so ppoll returns at once; 1.5 s left gives tv_sec 1,
    // tv_nsec 500000000.
    const auto left = std::max(Clock::duration{}, *deadline - Clock::now());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timeout.tv_sec = static_cast<time_t>(ns / 1000000000);
    timeout.tv_nsec = static_cast<long>(ns % 1000000000);
    timeoutPtr = &timeout;
  }
  return ppoll(fds.data(), fds.size(), timeoutPtr, nullptr);
}

void UsePreciseTimers() {
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

void KeepLinePace() {
  constexpr int kLineNice = -10;
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  // On Linux a thread id here changes only this thread.
  [[maybe_unused]] int refused = setpriority(PRIO_PROCESS, thread, kLineNice);
}

Waker::Waker() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

Waker::~Waker() {
  if (fd_ >= 0) close(fd_);
}

void Waker::Wake() {
  const uint64_t one = 1;
  // Each write adds one to the counter; a failed write still leaves the descriptor readable.
  [[maybe_unused]] auto n = write(fd_, &one, sizeof one);
}

void Waker::Drain() {
  uint64_t value = 0;
  // Without EFD_SEMAPHORE one read resets the counter to zero, so several Wake calls need one
  // Drain.
  [[maybe_unused]] auto n = read(fd_, &value, sizeof value);
}

}  // namespace sim
