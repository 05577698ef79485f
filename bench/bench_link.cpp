// Speed and cost of the sensor link against the virtual sensor:
//  - live-frame exchanges over TCP loopback: rate, processor time and heap
//    allocations per exchange;
//  - over a pseudo-terminal paced like a real line at 115200, 57600 and 9600 baud:
//    a minimal blocking client's rate beside the tool's bare link (the exchange
//    loop without displays) on the same line in the same run, with the ratio, and
//    the tool's processor time and allocations per exchange;
//  - a silent sensor on either link: how long the time-out takes and how much
//    processor time the wait uses.
// Usage: bench_link [seconds per measurement, default 3]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alloc_count.h"
#include "com232/link.h"
#include "line_client.h"
#include "sim/pty_transport.h"
#include "sim/sensor.h"
#include "sim/tcp_transport.h"
#include "ui/serial.h"
#include "ui/ui.h"

namespace {

uint16_t gFrame[kLiveFrameWords];

// The link path of one live frame: request out, reply in, CRC, unpacking, copy.
bool LiveExchange() {
  BuildRequest(kOrderLiveFrame, 0, 0);
  if (Transfer(kHeaderBytes) != 1) return false;
  UnpackReplyToReplyWords();
  std::memcpy(gFrame, gLink.ReplyWords, sizeof gFrame);
  return true;
}

struct LinkFigures {
  double rate = -1;           // exchanges per second
  double cpuUs = 0;           // processor time of the tool's thread per exchange
  double allocations = 0;     // per exchange
  double allocatedBytes = 0;  // per exchange
  double sleeps = 0;          // times the tool's thread went to sleep, per exchange
};

long ThreadSleeps() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw;
}

// After `warmUp` exchanges, exchanges for `seconds`, timed from the end of the
// warm-up to the end of the last exchange.
LinkFigures MeasureLink(double seconds, int warmUp) {
  LinkFigures f;
  for (int i = 0; i < warmUp; ++i)
    if (!LiveExchange()) return f;
  uint64_t a0 = bench::Allocations(), b0 = bench::AllocatedBytes();
  double cpu0 = bench::ThreadCpuSeconds();
  long sleeps0 = ThreadSleeps();
  double start = bench::Now(), end = start;
  int n = 0;
  while (end - start < seconds) {
    if (!LiveExchange()) return f;
    ++n;
    end = bench::Now();
  }
  f.rate = n / (end - start);
  f.cpuUs = 1e6 * (bench::ThreadCpuSeconds() - cpu0) / n;
  f.allocations = static_cast<double>(bench::Allocations() - a0) / n;
  f.allocatedBytes = static_cast<double>(bench::AllocatedBytes() - b0) / n;
  f.sleeps = static_cast<double>(ThreadSleeps() - sleeps0) / n;
  return f;
}

// One exchange with a silent sensor: wall time and processor time of the wait.
void MeasureSilence(sim::Sensor& sensor, const char* link) {
  sensor.InjectFault(sim::Fault::Silence, kOrderLiveFrame);
  double cpu0 = bench::ThreadCpuSeconds(), t0 = bench::Now();
  BuildRequest(kOrderLiveFrame, 0, 0);
  int result = Transfer(kHeaderBytes);
  double cpu = bench::ThreadCpuSeconds() - cpu0, wall = bench::Now() - t0;
  std::printf(
      "silent sensor over %s: %s after %.3f s (goal 3.0 s); the wait used %.1f ms of processor "
      "time (%.2f %% of a core; goal near 0)\n",
      link, result == 1 ? "answered (!)" : "timed out", wall, cpu * 1000, 100 * cpu / wall);
  sensor.ClearFaults();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::InitCVIRTE(argc, argv);
  double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  BuildRequest(kOrderLiveFrame, 0, 0);
  uint8_t liveRequest[kHeaderBytes];
  std::memcpy(liveRequest, gLink.RequestFrame, sizeof liveRequest);

  sim::Sensor sensor;
  LinkFigures tcpFigures;
  {
    sim::TcpTransport tcp(sensor);
    tcp.Start(0);
    gChannel.protocol = 1;
    std::snprintf(gChannel.host, sizeof gChannel.host, "127.0.0.1");
    gChannel.tcpPort = tcp.Port();
    if (ConnectTcpChannel() < 0) return 1;
    tcpFigures = MeasureLink(seconds, 200);
    std::printf(
        "TCP loopback: %.0f live-frame exchanges/s; per exchange %.1f us of processor time, "
        "%.2f heap allocations (%.0f bytes; goal 0)\n",
        tcpFigures.rate, tcpFigures.cpuUs, tcpFigures.allocations, tcpFigures.allocatedBytes);
    MeasureSilence(sensor, "TCP");
    CloseChannels();
  }
  double serialCpuUs = -1;
  for (int baudIndex : {4, 3, 0}) {
    long baud = kBaudRates[static_cast<size_t>(baudIndex)];
    sim::PtyTransport pty(sensor);
    std::string link = "/tmp/colmira-bench-tty-" + std::to_string(getpid());
    pty.Start(link);
    pty.SetPacingBaud(baud);
    sensor.SetBaudIndex(baudIndex);
    // The slowest line needs longer to give as fine a figure.
    double span = baud < 20000 ? 3 * seconds : seconds;
    double clientCpuUs = 0;
    double client = bench::ClientExchangesPerSecond(link, baud, span, liveRequest, &clientCpuUs);
    ui::SetComDevice(1, link);
    gChannel = LinkChannel{};
    gChannel.port = 1;
    gChannel.baudIndex = static_cast<uint16_t>(baudIndex);
    if (OpenSerialChannel() < 0) return 1;
    LinkFigures f = MeasureLink(span, 3);
    double limit = baud / 10.0 / 56;
    std::printf(
        "serial %ld baud (line limit %.1f/s): client %.2f/s, bare link %.2f/s = %.1f %% of the "
        "client (goal >= 99 %%); per exchange %.1f us of processor time (the client's %.1f us), "
        "%.1f sleeps, %.2f heap allocations (%.0f bytes; goal 0)\n",
        baud, limit, client, f.rate, 100 * f.rate / client, f.cpuUs, clientCpuUs, f.sleeps,
        f.allocations, f.allocatedBytes);
    if (baud == 115200) {
      serialCpuUs = f.cpuUs;
      MeasureSilence(sensor, "a 115200-baud line");
    }
    CloseChannels();
    std::remove(link.c_str());
  }
  std::printf(
      "processor time per exchange: serial at 115200 baud %.1f us, TCP %.1f us = %.2f times "
      "(goal <= 3)\n",
      serialCpuUs, tcpFigures.cpuUs, serialCpuUs / tcpFigures.cpuUs);
  return 0;
}
