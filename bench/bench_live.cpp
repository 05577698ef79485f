// GO against the virtual sensor with every display and graph of the live panel
// in use, beside references measured in the same run:
//  - over TCP loopback: the bare live-frame exchange loop (no displays) and GO;
//  - over a pseudo-terminal paced like a real line at 115200, 57600 and 9600 baud:
//    a minimal blocking client, the bare exchange loop and GO on the same line;
// with GO's processor time (the tool's thread; the sensor runs in its own),
// heap allocations per frame, repaints and screen pushes of the main window per
// second, and how soon the values are on screen after a connect and a GET.
// Usage: bench_live [seconds per measurement, default 4]; BENCH_VERBOSE=1 also
// lists the widgets painted most during GO.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "alloc_count.h"
#include "com232/link.h"
#include "gui/live/live_state.h"
#include "gui/shell/shell.h"
#include "line_client.h"
#include "link_settings_file.h"
#include "sim/pty_transport.h"
#include "sim/sensor.h"
#include "sim/tcp_transport.h"
#include "ui/registry.h"
#include "ui/ui.h"

namespace {

// Counts paint events per widget and screen pushes (update requests of windows).
class PaintCounter : public QObject {
 public:
  PaintCounter() { counts_.reserve(4096); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      lastPaint = bench::Now();
      if (o == mainWindow) ++mainPaints;
      if (verbose) ++counts_[o];
    } else if (e->type() == QEvent::UpdateRequest && o->isWidgetType() &&
               static_cast<QWidget*>(o)->isWindow()) {
      ++pushes;
    }
    return false;
  }
  void PrintBusiest(double seconds) const {
    std::vector<std::pair<long, QObject*>> list;
    for (const auto& [o, n] : counts_) list.emplace_back(n, o);
    std::sort(list.rbegin(), list.rend());
    for (size_t i = 0; i < list.size() && i < 12; ++i)
      std::printf("    %6.1f/s %s %s\n", list[i].first / seconds,
                  list[i].second->metaObject()->className(),
                  list[i].second->objectName().toUtf8().constData());
  }
  void Clear() { counts_.clear(); }

  QObject* mainWindow = nullptr;
  bool verbose = false;
  long paints = 0, mainPaints = 0, pushes = 0;
  double lastPaint = 0;

 private:
  std::unordered_map<QObject*, long> counts_;
};

PaintCounter* gCounter = nullptr;

struct GoFigures {
  double rate = 0;            // cycles per second after the first second
  double cpuShare = 0;        // of one core, the tool's thread
  double allocations = 0;     // per cycle
  double allocationRate = 0;  // per second
  double mainPaints = 0;      // per second
  double pushes = 0;          // per second
};

// GO for `seconds` after a first second of warm-up, measured between the two.
GoFigures RunGo(sim::Sensor& sensor, double seconds) {
  GoFigures f;
  int ticks = 0;
  int frames0 = 0;
  uint64_t allocs0 = 0;
  long paints0 = 0, pushes0 = 0;
  double cpu0 = 0, t0 = 0;
  QTimer tick;
  tick.setInterval(1000);
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    ++ticks;
    double now = bench::Now();
    int frames = sensor.RequestCount(kOrderLiveFrame);
    if (ticks == 1) {
      frames0 = frames;
      allocs0 = bench::Allocations();
      cpu0 = bench::ThreadCpuSeconds();
      paints0 = gCounter->mainPaints;
      pushes0 = gCounter->pushes;
      gCounter->Clear();
      t0 = now;
    } else if (now - t0 >= seconds) {
      double wall = now - t0;
      int n = std::max(1, frames - frames0);
      f.rate = (frames - frames0) / wall;
      f.cpuShare = (bench::ThreadCpuSeconds() - cpu0) / wall;
      f.allocations = static_cast<double>(bench::Allocations() - allocs0) / n;
      f.allocationRate = static_cast<double>(bench::Allocations() - allocs0) / wall;
      f.mainPaints = (gCounter->mainPaints - paints0) / wall;
      f.pushes = (gCounter->pushes - pushes0) / wall;
      if (gCounter->verbose) gCounter->PrintBusiest(wall);
      gLive.goRunning = 0;
    }
  });
  tick.start();
  ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_GO, ui::EVENT_COMMIT);
  return f;
}

// The bare exchange loop of the tool, without displays: exchanges per second
// from the end of a first exchange to the end of the last.
double BareRate(double seconds) {
  BuildRequest(kOrderLiveFrame, 0, 0);
  if (Transfer(kHeaderBytes) != 1) return -1;
  int n = 0;
  double start = bench::Now(), end = start;
  while (end - start < seconds) {
    BuildRequest(kOrderLiveFrame, 0, 0);
    if (Transfer(kHeaderBytes) != 1) return -1;
    UnpackReplyToReplyWords();
    ++n;
    end = bench::Now();
  }
  return n / (end - start);
}

// Runs the events for half a second; returns how long after `since` the last
// paint came, in milliseconds; 0 when everything was painted before `since`.
double LastPaintAfter(double since) {
  gCounter->lastPaint = 0;
  double until = since + 0.5;
  while (bench::Now() < until) ui::WaitForSystemEvents(until - bench::Now());
  return gCounter->lastPaint > since ? 1000 * (gCounter->lastPaint - since) : 0;
}

// The time from the end of a GET to the last paint it caused, the worst of a few.
// A GET that changes nothing on screen would show nothing: the sensor's first
// head word moves between them.
double GetToPaintMs(sim::Sensor& sensor) {
  double worst = 0;
  for (int i = 0; i < 5; ++i) {
    std::vector<uint16_t> words = sensor.ParameterWords(0);
    words[0] = static_cast<uint16_t>(words[0] ^ 1);
    sensor.SetParameterWords(0, words);
    ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_GET, ui::EVENT_COMMIT);
    worst = std::max(worst, LastPaintAfter(bench::Now()));
  }
  return worst;
}

bool StartTool(const std::string& layout) {
  if (LoadApplicationPanels(layout) < 0) return false;
  ui::Panel* p = ui::FindPanel(gShell.mainp);
  gCounter->mainWindow = p && p->widget ? p->widget->window() : nullptr;
  InitApplication();
  return true;
}

void PrintGo(const char* what, const GoFigures& go) {
  std::printf(
      "  GO %s: %.1f %% of a core (goal <= 10 %% on a serial line), %.1f heap allocations a "
      "cycle (%.0f/s, most of them painting), main window painted %.1f/s, screen pushed "
      "%.1f/s (goal <= about 30)\n",
      what, 100 * go.cpuShare, go.allocations, go.allocationRate, go.mainPaints, go.pushes);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::InitCVIRTE(argc, argv);
  double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
  gCounter = new PaintCounter;
  gCounter->verbose = std::getenv("BENCH_VERBOSE") != nullptr;
  QApplication::instance()->installEventFilter(gCounter);
  std::string dir = "/tmp/colmira-bench-" + std::to_string(getpid());
  std::string layout = ui::GetProjectDir() + "/Colmira3V42.uir";
  std::system(("mkdir -p " + dir).c_str());
  ui::SetProjectDir(dir);
  BuildRequest(kOrderLiveFrame, 0, 0);
  uint8_t liveRequest[kHeaderBytes];
  std::memcpy(liveRequest, gLink.RequestFrame, sizeof liveRequest);

  sim::Sensor sensor;
  sensor.TeachDemoColours(0);
  {
    sim::TcpTransport tcp(sensor);
    tcp.Start(0);
    WriteLinkSettings(dir, 1, tcp.Port(), "", 4);
    if (!StartTool(layout)) return 1;
    if (!gChannel.tcpConnected) return 1;
    double bare = BareRate(seconds);
    GoFigures go = RunGo(sensor, seconds);
    std::printf(
        "TCP loopback: bare exchange loop %.0f/s, GO with every display live %.0f/s = %.1f %% "
        "of the bare loop (goal >= 75 %%)\n",
        bare, go.rate, 100 * go.rate / bare);
    PrintGo("over TCP", go);
    std::printf(
        "  from the end of a GET to its last paint: %.1f ms at worst (0: painted before it "
        "ended; goal <= 33)\n",
        GetToPaintMs(sensor));
    ShutdownApplication();
  }
  for (int baudIndex : {4, 3, 0}) {
    long baud = kBaudRates[static_cast<size_t>(baudIndex)];
    double span = baud < 20000 ? 3 * seconds : seconds;
    sim::PtyTransport pty(sensor);
    std::string tty = dir + "/tty";
    pty.Start(tty);
    pty.SetPacingBaud(baud);
    sensor.SetBaudIndex(baudIndex);
    double client = bench::ClientExchangesPerSecond(tty, baud, span, liveRequest);
    WriteLinkSettings(dir, 0, 0, tty, baudIndex);
    double connected = bench::Now();
    if (!StartTool(layout)) return 1;
    double connectToPaint = LastPaintAfter(bench::Now());
    connected = bench::Now() - connected;
    auto late = [&pty](const sim::LinkSession::PacingStats& since) {
      auto now = pty.Pacing();
      uint64_t n = now.frameEnds - since.frameEnds;
      return n ? (now.sumFrameEndLateUs - since.sumFrameEndLateUs) / static_cast<double>(n) : 0.0;
    };
    auto pacing0 = pty.Pacing();
    double bare = BareRate(span);
    double bareLate = late(pacing0);
    pacing0 = pty.Pacing();
    GoFigures go = RunGo(sensor, span);
    double goLate = late(pacing0);
    std::printf(
        "serial %ld baud (line limit %.1f/s): client %.2f/s, bare link %.2f/s = %.1f %% of the "
        "client, GO %.2f/s = %.1f %% of the client (goal >= 99 %%)\n",
        baud, baud / 10.0 / 56, client, bare, 100 * bare / client, go.rate, 100 * go.rate / client);
    PrintGo("on the line", go);
    std::printf(
        "  the virtual line itself: the sensor's frames ended %.0f us late on average during the "
        "bare loop, %.0f us during GO\n",
        bareLate, goLate);
    if (baud == 115200) {
      std::printf(
          "  after the connect (%.2f s) the last paint came %.1f ms later; from the end of a "
          "GET to its last paint: %.1f ms at worst (goal <= 33)\n",
          connected, connectToPaint, GetToPaintMs(sensor));
    }
    ShutdownApplication();
  }
  std::system(("rm -rf " + dir).c_str());
  return 0;
}
