// A long GO against the virtual sensor over TCP loopback with every live
// display in turn on screen: the resident memory after a warm-up against the
// memory at the end (goal: under 1 % growth), and the link errors (goal: none).
//   bench_soak [frames [warm-up frames]]     defaults 1000000 and 100000; the warm-up
//   should let every view take its turn at least once (50000 frames).
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "com232/link.h"
#include "gui/live/live_state.h"
#include "gui/shell/shell.h"
#include "link_settings_file.h"
#include "sim/sensor.h"
#include "sim/tcp_transport.h"
#include "ui/ui.h"

namespace {

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The views that take turns on screen while GO runs, `viewFrames` frames each;
// the graph panel shows its seven signals one after the other in its turn. The
// big displays stay open throughout.
constexpr int kViews = 5;
constexpr int kSignals = 7;

int ViewAt(long frames, long viewFrames) {
  int view = static_cast<int>((frames / viewFrames) % kViews);
  if (view != 3) return view;
  return 3 + kViews * static_cast<int>((frames % viewFrames) * kSignals / viewFrames);
}

void ShowView(int view) {
  switch (view % kViews) {
    case 0:
    case 1:
    case 2:
      ShowChildPanel(gShell.datap);
      ui::SetActiveTabPage(gShell.datap, DATAP_TAB, view);  // RGB, INT, 2D
      break;
    case 3:
      ShowChildPanel(gShell.graphp);
      ui::SetCtrlVal(gShell.graphp, GRAPHP_RING_SIGNAL, view / kViews);
      ui::FireCtrlEvent(gShell.graphp, GRAPHP_RING_SIGNAL, ui::EVENT_COMMIT);
      break;
    default:
      ShowChildPanel(gShell.teachp1);
  }
}

struct Soak {
  long target = 1000000;  // measured frames, after the warm-up
  long warmup = 100000;
  long frames = 0;  // live-frame requests the sensor answered
  long viewFrames = 10000;
  int view = 0;
  long baseKb = 0;
  long peakKb = 0;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::InitCVIRTE(argc, argv);
  Soak soak;
  if (argc > 1) soak.target = std::max(1L, std::atol(argv[1]));
  if (argc > 2) soak.warmup = std::max(0L, std::atol(argv[2]));
  std::string dir = "/tmp/colmira-soak-" + std::to_string(getpid());
  std::string layout = ui::GetProjectDir() + "/Colmira3V42.uir";
  std::system(("mkdir -p " + dir).c_str());
  ui::SetProjectDir(dir);

  sim::Sensor sensor;
  sensor.TeachDemoColours(0);
  sim::TcpTransport tcp(sensor);
  if (!tcp.Start(0)) return 1;
  WriteLinkSettings(dir, 1, tcp.Port());
  if (LoadApplicationPanels(layout) < 0) return 1;
  InitApplication();
  if (!gChannel.tcpConnected) return 1;
  ui::DisplayPanel(gShell.colbigp);
  ui::DisplayPanel(gShell.grpbigp);
  ShowView(0);

  const long total = soak.warmup + soak.target;
  QTimer tick;
  tick.setInterval(50);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    // Taking the requests also keeps the sensor's own record of them small.
    for (const auto& r : sensor.TakeRequests()) soak.frames += r.order == kOrderLiveFrame;
    if (soak.baseKb == 0 && soak.frames >= soak.warmup) soak.baseKb = ResidentKb();
    if (soak.baseKb) soak.peakKb = std::max(soak.peakKb, ResidentKb());
    if (int view = ViewAt(soak.frames, soak.viewFrames); view != soak.view) {
      soak.view = view;
      ShowView(view);
    }
    if (soak.frames >= total) gLive.goRunning = 0;
  });
  tick.start();

  long errors = 0;
  double start = ui::Timer();
  while (soak.frames < total && errors < 100) {
    ui::ResetTextBox(MainTab(kPageComm), TABCOMM_TEXTBOX_LOG, "");
    ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_GO, ui::EVENT_COMMIT);
    if (soak.frames >= total) break;
    // GO ended on its own: a link error. Note it, reconnect when the
    // conversation is gone, and go on.
    ++errors;
    std::string log = ui::GetCtrlString(MainTab(kPageComm), TABCOMM_TEXTBOX_LOG);
    std::printf("  link error after %ld frames: %s\n", soak.frames, log.c_str());
    if (!gChannel.tcpConnected) ConnectTcpChannel();
  }
  double took = ui::Timer() - start;
  tick.stop();
  long endKb = ResidentKb();
  ShutdownApplication();
  std::system(("rm -rf " + dir).c_str());

  std::printf(
      "Soak: %ld live frames over TCP loopback after a warm-up of %ld, every display in "
      "turn, %.0f s (%.0f frames/s)\n",
      soak.frames - soak.warmup, soak.warmup, took, soak.frames / took);
  double growth = soak.baseKb ? 100.0 * (endKb - soak.baseKb) / soak.baseKb : 0;
  std::printf(
      "  resident memory %ld kB after the warm-up, %ld kB at the end (peak %ld kB): growth "
      "%.2f %% (goal under 1 %%)\n",
      soak.baseKb, endKb, soak.peakKb, growth);
  std::printf("  link errors: %ld (goal 0)\n", errors);
  return 0;
}
