// The reference for the serial figures: a minimal blocking client on the same
// paced line, with plain terminal calls. It writes the 8-byte live-frame request,
// reads the 48-byte reply, and repeats. Header-only, for the benchmark programs.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace bench {

inline double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Processor time of the calling thread, user and system.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

inline speed_t SpeedOf(long baud) {
  switch (baud) {
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    default:
      return B115200;
  }
}

// Exchanges per second from the end of a first exchange to the end of the last one
// that finished within `seconds`; -1 when the line failed. `liveRequest` holds the
// 8 bytes of the live-frame request. `cpuUs`, when given, receives the processor
// time of one exchange.
inline double ClientExchangesPerSecond(const std::string& device, long baud, double seconds,
                                       const uint8_t* liveRequest, double* cpuUs = nullptr) {
  uint8_t request[8];
  std::memcpy(request, liveRequest, sizeof request);
  int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return -1;
  termios t{};
  tcgetattr(fd, &t);
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, SpeedOf(baud));
  cfsetospeed(&t, SpeedOf(baud));
  tcsetattr(fd, TCSANOW, &t);
  tcflush(fd, TCIOFLUSH);
  auto exchange = [&]() -> bool {
    if (write(fd, request, sizeof request) != static_cast<ssize_t>(sizeof request)) return false;
    uint8_t reply[48];
    size_t got = 0;
    while (got < sizeof reply) {
      ssize_t n = read(fd, reply + got, sizeof reply - got);
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return true;
  };
  double rate = -1;
  if (exchange()) {
    int n = 0;
    double cpu0 = ThreadCpuSeconds();
    double start = Now(), end = start;
    while (end - start < seconds) {
      if (!exchange()) break;
      ++n;
      end = Now();
    }
    if (n > 0) rate = n / (end - start);
    if (n > 0 && cpuUs) *cpuUs = 1e6 * (ThreadCpuSeconds() - cpu0) / n;
  }
  close(fd);
  return rate;
}

}  // namespace bench
