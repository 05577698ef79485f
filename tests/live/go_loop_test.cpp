// GO against the virtual sensor: frames on every display, the histories,
// requests served between frames, and every way the loop ends.
#include "gui/live/go_loop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEvent>
#include <QTabWidget>
#include <QTimer>
#include <map>
#include <string>

#include "Colmira3V42_uir.h"
#include "com232/link.h"
#include "gui/live/live_graphs.h"
#include "gui/live/live_state.h"
#include "gui/params/parameter_block.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/ui.h"

namespace {

class Go : public AppFixture {
 protected:
  // Clears the log and the sensor's request record after connecting, so the counts and log checks
  // in each test see only what GO itself causes.
  void Start() {
    StartWithTcpSensor();
    ClearLog();
    sensor.ClearRequests();
  }
  // Fires a commit on a main-panel control, the same event a click would give.
  void Press(int ctrl) { ui::FireCtrlEvent(gShell.mainp, ctrl, ui::EVENT_COMMIT); }
  // Runs GO until `stopAfterMs`, with `during` run at their times inside the loop.
  void RunGo(int stopAfterMs, std::vector<std::pair<int, std::function<void()>>> during = {}) {
    // The timers must be armed before GO is pressed: the tests check goRunning is 0 right after
    // RunGo, so the press returns only once the loop has ended, and these callbacks fire while the
    // loop is still serving events.
    for (auto& [ms, fn] : during) QTimer::singleShot(ms, fn);
    // Always schedules STOP, so every RunGo ends even when no callback stops the loop.
    QTimer::singleShot(stopAfterMs, [this] { Press(MAINP_BUTTON_STOP); });
    Press(MAINP_BUTTON_GO);
  }
  // Order codes of the recorded requests, kept in the order the sensor received them.
  std::vector<int> OrdersSent() {
    std::vector<int> out;
    for (const auto& r : sensor.Requests()) out.push_back(r.order);
    return out;
  }
  int Count(int order) {
    int n = 0;
    // The comparison adds 1 for each match and 0 otherwise.
    for (int o : OrdersSent()) n += o == order;
    return n;
  }
  int Shown(int panel, int ctrl) { return ui::GetCtrlInt(panel, ctrl); }
};

TEST_F(Go, FramesReachTheDisplaysUntilStop) {
  Start();
  RunGo(300);
  EXPECT_EQ(gLive.goRunning, 0);
  // In 300 ms the loop must have asked for at least five frames with order 0x08, the order it
  // keeps repeating.
  EXPECT_GE(Count(0x08), 5);
  // gLive.frame still holds the last frame read, so each display must show its word from that
  // frame.
  const uint16_t* f = gLive.frame;
  EXPECT_EQ(Shown(gShell.datap, DATAP_DISP_RED), f[kLiveRed]);
  EXPECT_EQ(Shown(gShell.datap, DATAP_DISP_X), f[kLiveX]);
  EXPECT_EQ(Shown(gShell.datap, DATAP_DISP_COLOR), f[kLiveColor]);
  EXPECT_EQ(Shown(DataTab(kPageRgb), TABRGB_DISP_BLUEMAX), f[kLiveMinMax + 5]);
  EXPECT_EQ(Shown(MainTab(kPageCalibration), TABCALIB_DISP_RAWGREEN), f[kLiveRawGreen]);
  // Each frame shifts the colour history by three and appends red, green and blue, so red sits
  // three from the end; the intensity history ends with intensity, upper and lower band edge, so
  // intensity is also three from the end.
  EXPECT_EQ(gLive.colourHistory[kHistoryValues - 3], f[kLiveRed]);
  EXPECT_EQ(gLive.intensityHistory[kHistoryValues - 3], f[kLiveInt]);
  auto traces = ui::GetStripChartTraces(DataTab(kPageRgb), TABRGB_STRIP_RGB);
  ASSERT_EQ(traces.size(), 3u);
  // Three traces of 101 points each; the newest blue point is the last of the third trace.
  ASSERT_EQ(traces[0].size(), 101u);
  EXPECT_EQ(traces[2].back(), f[kLiveBlue]);
  // After STOP, GO is enabled again and nothing was logged.
  EXPECT_FALSE(Dimmed(gShell.mainp, MAINP_BUTTON_GO));
  EXPECT_EQ(Log(), "");
}

// Counts the paint events of a few widgets.
class PaintCount : public QObject {
 public:
  // A name with no widget fails the test but is skipped, so the other widgets are still counted.
  explicit PaintCount(std::vector<const char*> names) {
    for (const char* n : names) {
      QWidget* w = FindWidget(n);
      EXPECT_NE(w, nullptr) << n;
      if (!w) continue;
      w->installEventFilter(this);
      counts[w] = 0;
      byName[n] = w;
    }
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // Paints count only while counting is set, so the first paints and the button changes at GO's
    // start and end stay out.
    if (counting && e->type() == QEvent::Paint) ++counts[o];
    // Returning false lets every event reach the widget, so counting never stops a paint.
    return false;
  }
  // A name that was never registered maps to a null key and returns 0, adding empty entries to
  // both maps.
  int Of(const char* name) { return counts[byName[name]]; }
  bool counting = false;
  std::map<QObject*, int> counts;
  std::map<std::string, QObject*> byName;
};

TEST_F(Go, FramesRepaintTheChangedDisplaysAndPlotsAlone) {
  // Displays and plots paint every pixel themselves: new values repaint them,
  // never the panels, pages and window behind them.
  Start();
  PaintCount paints({"MAINP", "DATAP", "TAB2D", "DATAP_DISP_RED", "TAB2D_GRAPH_PLANE"});
  QWidget* plane = FindWidget("TAB2D_GRAPH_PLANE");
  ASSERT_TRUE(plane);
  // The plot widget inside the graph's frame is what paints.
  for (QWidget* inner : plane->findChildren<QWidget*>()) {
    inner->installEventFilter(&paints);
    paints.byName["plot"] = inner;
  }
  // The 2D page must be visible for its plot to paint at all; the 0.1 pump lets its first paints
  // finish before the run.
  ui::SetActiveTabPage(gShell.datap, DATAP_TAB, kPage2D);
  Pump(0.1);
  // Once GO runs, before its end changes the buttons again.
  RunGo(600, {{200, [&] { paints.counting = true; }}, {550, [&] { paints.counting = false; }}});
  EXPECT_GT(paints.Of("DATAP_DISP_RED"), 0);
  EXPECT_GT(paints.Of("plot"), 0);
  // The frame around the plot, the page, the data panel and the main panel must not repaint at all
  // during the window.
  EXPECT_EQ(paints.Of("TAB2D_GRAPH_PLANE"), 0);
  EXPECT_EQ(paints.Of("TAB2D"), 0);
  EXPECT_EQ(paints.Of("DATAP"), 0);
  EXPECT_EQ(paints.Of("MAINP"), 0);
}

TEST_F(Go, SendAndGetGoOutBetweenTwoFrames) {
  Start();
  // SEND is pressed at 100 ms and GET at 300 ms, while frames keep coming.
  RunGo(600,
        {{100, [this] { Press(MAINP_BUTTON_SEND); }}, {300, [this] { Press(MAINP_BUTTON_GET); }}});
  std::vector<int> orders = OrdersSent();
  // std::find returns the first request of each order.
  auto send = std::find(orders.begin(), orders.end(), 0x01);
  auto get = std::find(orders.begin(), orders.end(), 0x02);
  ASSERT_NE(send, orders.end());
  ASSERT_NE(get, orders.end());
  // Each request is expected as two consecutive requests of its order, followed at once by a frame
  // request.
  EXPECT_EQ(*(send + 1), 0x01);
  EXPECT_EQ(*(send + 2), 0x08);  // the loop goes on
  EXPECT_EQ(*(get + 1), 0x02);
  EXPECT_EQ(*(get + 2), 0x08);
  // At least two requests come before the first SEND, so GO was already running when SEND was
  // served.
  EXPECT_GT(send - orders.begin(), 1);
  // Both request flags are cleared once they are served.
  EXPECT_EQ(gLive.sendRequested, 0);
  EXPECT_EQ(gLive.getRequested, 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(Go, TimeoutEndsGoAndKeepsTheLastFrame) {
  Start();
  // Order 0x08 is made to fail by silence, with the arguments 1 and 5.
  sensor.InjectFault(sim::Fault::Silence, 0x08, 1, 5);
  QTimer::singleShot(8000, [this] { Press(MAINP_BUTTON_STOP); });  // only if GO hangs
  Press(MAINP_BUTTON_GO);
  // GO has returned by now, so this is the last frame that arrived before the time-out.
  uint16_t lastRed = gLive.frame[kLiveRed];
  // Exactly six frame requests go out before the time-out ends the loop.
  EXPECT_EQ(Count(0x08), 6);
  // The display still shows the last good frame instead of being cleared.
  EXPECT_EQ(Shown(gShell.datap, DATAP_DISP_RED), lastRed);
  EXPECT_EQ(ActiveMainPage(), kPageComm);
  EXPECT_EQ(Status(), "TIMEOUT!");
  // rfind with position 0 is 0 only when the log starts with this text.
  EXPECT_EQ(Log().rfind("TIMEOUT! \nNO DATA RECEIVED!", 0), 0u);
  EXPECT_FALSE(Dimmed(gShell.mainp, MAINP_BUTTON_GO));
}

TEST_F(Go, FaultsStopGoWithoutACrash) {
  struct Case {
    sim::Fault fault;
    const char* logStart;
  };
  const Case cases[] = {
      {sim::Fault::BadHeaderCrc, "ATTENTION! \nRECEIVED HEADER FRAME IS INCORRECT!"},
      {sim::Fault::BadDataCrc, "ATTENTION! \nRECEIVED DATA FRAME IS INCORRECT!"},
      {sim::Fault::CloseConnection, "SERVER HAS CLOSED CONNECTION!"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logStart);
    // The connection-close case leaves the TCP link down, so a later case reconnects before it
    // starts GO.
    if (!gChannel.tcpConnected) {
      ASSERT_GE(ConnectTcpChannel(), 0);
    }
    ClearLog();
    // Each fault is put on order 0x08 with the arguments 1 and 3.
    sensor.InjectFault(c.fault, 0x08, 1, 3);
    QTimer::singleShot(8000, [this] { Press(MAINP_BUTTON_STOP); });
    Press(MAINP_BUTTON_GO);
    // Whatever the fault, GO must have ended by the time the press returns.
    EXPECT_EQ(gLive.goRunning, 0);
    EXPECT_EQ(Log().rfind(c.logStart, 0), 0u) << Log();
  }
}

// Over the serial line every frame is read as soon as its bytes are there: a
// read that waited for the port's 2 s time-out on each frame could not bring
// ten frames within a window that is generous for a loaded machine.
TEST_F(Go, LiveFramesKeepComingOverTheSerialLine) {
  // Same setup as Start, but the sensor sits behind a pseudo-terminal serial line instead of TCP.
  StartWithPtySensor();
  ClearLog();
  sensor.ClearRequests();
  const int kFrames = 10;
  const int kWindowMs = 8000;
  // Polls every 20 ms and presses STOP once more than kFrames frame requests went out; the 8000 ms
  // stop armed by RunGo ends a loop that is too slow.
  QTimer enough;
  enough.setInterval(20);
  // A request goes out only after the reply before it was read.
  QObject::connect(&enough, &QTimer::timeout, [&] {
    // With requests sent only after the previous reply was read, more than ten requests mean at
    // least ten replies were read.
    if (Count(0x08) > kFrames) Press(MAINP_BUTTON_STOP);
  });
  enough.start();
  RunGo(kWindowMs);
  EXPECT_GT(Count(0x08), kFrames);
  EXPECT_EQ(Log(), "");
}

TEST_F(Go, ChoosingTheCommunicationOrScopePageStopsGo) {
  Start();
  auto* tab = static_cast<QTabWidget*>(FindWidget("MAINP_TAB"));
  for (int page : {kPageComm, kPageScope}) {
    // GO starts on the parameters page each time, so a page change can happen while it runs.
    ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, kPageParameters);
    sensor.ClearRequests();
    // The page switches 100 ms into GO; the 8000 ms STOP below is only a fallback.
    QTimer::singleShot(100, [tab, page] { tab->setCurrentIndex(page); });
    QTimer::singleShot(8000, [this] { Press(MAINP_BUTTON_STOP); });
    double start = ui::Timer();
    Press(MAINP_BUTTON_GO);
    // GO must return in less than 4.0 by ui::Timer, long before the fallback STOP, so the page
    // change itself ended it.
    EXPECT_LT(ui::Timer() - start, 4.0) << page;
    // At least one frame request shows GO was running before the page changed.
    EXPECT_GE(Count(0x08), 1);  // GO was running when the page changed
  }
}

TEST_F(Go, KeysStartAndStop) {
  Start();
  ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, kPageParameters);
  auto* go = FindWidget("MAINP_BUTTON_GO");
  auto* stop = FindWidget("MAINP_BUTTON_STOP");
  // Both controls are cast as buttons to read their shortcuts: F11 for GO and F12 for STOP.
  EXPECT_EQ(static_cast<QAbstractButton*>(go)->shortcut(), QKeySequence(Qt::Key_F11));
  EXPECT_EQ(static_cast<QAbstractButton*>(stop)->shortcut(), QKeySequence(Qt::Key_F12));
}

// One frame on the displays, without the link.
class LiveFrame : public Go {
 protected:
  // Writes only the listed words into the shared frame, so every other word keeps its value from
  // earlier calls; then sets the evaluation mode and shows the frame.
  void Show(std::initializer_list<std::pair<int, uint16_t>> words, int evalMode) {
    for (auto [w, v] : words) gLive.frame[w] = v;
    gParameterBlock.head[kEvaluationMode] = static_cast<uint16_t>(evalMode);
    ShowLiveFrame();
  }
  // Returns the indices, from 0 to 4, of the output LEDs that are lit.
  std::vector<int> Leds() {
    std::vector<int> on;
    const int leds[] = {DATAP_LED_OUT0, DATAP_LED_OUT1, DATAP_LED_OUT2, DATAP_LED_OUT3,
                        DATAP_LED_OUT4};
    // Reads each LED's value from the data panel; a nonzero value counts as lit.
    for (int i = 0; i < 5; ++i)
      if (Shown(gShell.datap, leds[i])) on.push_back(i);
    return on;
  }
};

TEST_F(LiveFrame, DisplaysOfOneFrame) {
  Start();
  Show({{kLiveDeltaC, 0xFFFF},
        {kLiveRed, 4095},
        {kLiveGreen, 2048},
        {kLiveBlue, 0},
        {kLiveColor, 5},
        {kLiveGroup, 7},
        {kLiveTemp, 41},
        {kLiveTrigger, 1}},
       3);
  // 0xFFFF for delta C is shown as -1, so the word is read as a signed 16-bit value.
  EXPECT_EQ(Shown(gShell.datap, DATAP_DISP_DELTAC), -1);
  EXPECT_EQ(gLive.liveColor, 0xFF8000);
  EXPECT_EQ(Shown(gShell.datap, DATAP_COLORNUM_LIVE), 0xFF8000);
  // Colour 5 is binary 101, which lights LEDs 0 and 2.
  EXPECT_EQ(Leds(), (std::vector<int>{0, 2}));
  EXPECT_EQ(Shown(gShell.colbigp, COLBIGP_DISP_COLOR), 5);
  EXPECT_EQ(Shown(gShell.grpbigp, GRPBIGP_DISP_GROUP), 7);
  EXPECT_EQ(Shown(MainTab(kPageTableAttributes), TABATTR_DISP_TEMP), 41);
  EXPECT_EQ(Shown(gShell.teachp1, TEACHP1_DISP_GREEN), 2048);
  EXPECT_EQ(Shown(gShell.datap, DATAP_LED_TRIG), 1);

  Show({{kLiveColor, 255}}, 3);
  // 255 has its five low bits set, so all five LEDs are lit.
  EXPECT_EQ(Leds(), (std::vector<int>{0, 1, 2, 3, 4}));
  Show({{kLiveColor, 0}}, 1);  // modes below COL5 leave the LEDs alone
  // Evaluation mode 1 leaves the LEDs as the previous call set them; mode 4 rewrites them from
  // colour 0, turning all of them off.
  EXPECT_EQ(Leds(), (std::vector<int>{0, 1, 2, 3, 4}));
  Show({{kLiveColor, 0}}, 4);
  EXPECT_EQ(Leds(), std::vector<int>{});
}

TEST_F(LiveFrame, HistoriesShiftAndTheBandFollowsTheRow) {
  Start();
  int teach = MainTab(kPageTeachTable);
  struct Case {
    int intensity, tolerance, upper, lower;
  };
  for (Case c : {Case{4000, 200, 4095, 3800}, Case{100, 300, 400, 0}}) {
    // Intensity goes in column 4 and tolerance in column 5 of table row 3, the row that teach
    // number 2 selects.
    ui::SetTableCellVal(teach, TABTEACH_TABLE_TEACH, 4, 3, c.intensity);
    ui::SetTableCellVal(teach, TABTEACH_TABLE_TEACH, 5, 3, c.tolerance);
    ui::SetCtrlVal(teach, TABTEACH_NUM_NO, 2);
    // The red value written by the previous frame, three from the end before this frame.
    double before = gLive.colourHistory[kHistoryValues - 3];
    Show({{kLiveRed, 11}, {kLiveGreen, 22}, {kLiveBlue, 33}, {kLiveInt, 1500}}, 1);
    // After the shift, that value has moved back by three slots.
    EXPECT_EQ(gLive.colourHistory[kHistoryValues - 6], before);
    EXPECT_EQ(gLive.colourHistory[kHistoryValues - 1], 33);
    EXPECT_EQ(gLive.intensityHistory[kHistoryValues - 3], 1500);
    // The band is the intensity plus and minus the tolerance, clamped: 4000±200 gives 4095 and
    // 3800, and 100±300 gives 400 and 0.
    EXPECT_EQ(gLive.intensityHistory[kHistoryValues - 2], c.upper);
    EXPECT_EQ(gLive.intensityHistory[kHistoryValues - 1], c.lower);
  }
}

TEST_F(LiveFrame, DisplayHelpTexts) {
  Start();
  const std::pair<int, const char*> cases[] = {
      {DATAP_DISP_X, "Displays the red content of the color currently arriving at the receiver."},
      {DATAP_DISP_RED, "Displays the current color intensity of RED,GREEN and BLUE. "},
      {DATAP_BUTTON_SHOWGRAPH, "Switch to a graphical display for each signal."},
  };
  for (auto [ctrl, text] : cases) {
    // A right click shows an INFO popup with the help text of that control.
    ui::FireCtrlEvent(gShell.datap, ctrl, ui::EVENT_RIGHT_CLICK);
    EXPECT_EQ(Popups(), std::vector<std::string>{std::string("INFO!|") + text});
  }
}

}  // namespace

namespace {

TEST_F(Go, SlowButTimelySensorKeepsGoRunning) {
  Start();
  // Each reply takes 1200 ms, and in a 3000 ms run at least two frames must still arrive.
  sensor.SetReplyDelayMs(1200);
  RunGo(3000);
  EXPECT_GE(Count(0x08), 2);
  EXPECT_EQ(Log(), "");
  // Without a time-out the main page is not switched to communication.
  EXPECT_EQ(ActiveMainPage(), kPageParameters);
}

}  // namespace
