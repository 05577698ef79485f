// The recorder page against the virtual sensor: the controls of each mode, the
// file dialog and header, interval, triggered and manual recording, and the
// recorded-value graphs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Colmira3V42_uir.h"
#include "com232/link.h"
#include "gui/live/live_state.h"
#include "gui/recorder/record_file.h"
#include "gui/recorder/record_graphs.h"
#include "gui/recorder/record_loops.h"
#include "gui/recorder/recorder_state.h"
#include "gui/settings/panel_settings.h"
#include "gui/settings/remembered.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/dialogs.h"
#include "ui/ui.h"

namespace {

// Popups are recorded as title and text joined by '|'; this confirmation is the first popup of
// every recording start in these tests, answered by the queued confirm.
const char* const kRightFile =
    "ATTENTION!|Are you sure, that you have selected the right file name?";
// Follows a Yes answer, both when a recording starts and when an existing file is chosen and
// rewritten with a header.
const char* const kMakeSure =
    "ATTENTION!| Make sure, that the file is not opened by any other program. \n Otherwise it can "
    "not be saved.";
// Closes a recording that ended without a write failure; a missing-directory file gets a
// lines-not-written warning instead.
const char* const kSaved = "INFO!|File has been saved!";

using Fields = std::vector<std::string>;

// Drives the recorder tab by setting control values and firing their events, as the UI would. The
// file path is fed through gRemembered instead of the file dialog. Confirm and file answers come
// from the `dialogs` queue.
class Recorder : public AppFixture {
 protected:
  int Page() const { return MainTab(kPageRecorder); }
  void Fire(int ctrl, int event = ui::EVENT_COMMIT) { ui::FireCtrlEvent(Page(), ctrl, event); }
  // Setting the ring's value alone does not switch the layout; the commit event (or the tab
  // becoming active) applies it, so both steps are needed.
  void SetMode(int mode) {
    ui::SetCtrlVal(Page(), TABREC_RING_MODE, mode);
    Fire(TABREC_RING_MODE);
  }
  // Skips the file dialog: recordings write to the remembered path, placed in the fixture's
  // directory `dir`.
  void RecordTo(const std::string& name) { gRemembered.recordFile = dir + "/" + name; }
  // The data lines of a file without a header, split into their fields.
  std::vector<Fields> Lines(const std::string& name) {
    // A missing file reads as empty, which yields no lines.
    std::string text = ReadProjectFile(name);
    std::vector<Fields> out;
    size_t at = 0;
    // Each line must end in CR LF; a tail without it fails the test and is dropped. Example:
    // "a\tb\r\nc\r\n" gives {{"a","b"},{"c"}}.
    while (at < text.size()) {
      size_t end = text.find("\r\n", at);
      EXPECT_NE(end, std::string::npos) << "a line without CR LF";
      if (end == std::string::npos) break;
      std::stringstream line(text.substr(at, end - at));
      Fields f;
      for (std::string s; std::getline(line, s, '\t');) f.push_back(s);
      out.push_back(f);
      // Skips the two bytes of CR LF.
      at = end + 2;
    }
    return out;
  }
  // Fields 2.. of a line as the frame gives them.
  static Fields Expected(const uint16_t* frame) {
    Fields f;
    // Words 0 through kLiveTemp, in decimal. Only the kLiveDeltaC word is read as signed, so a raw
    // 0xFFFF there must appear as "-1" rather than "65535".
    for (int w = 0; w <= kLiveTemp; ++w)
      f.push_back(std::to_string(w == kLiveDeltaC ? static_cast<int16_t>(frame[w]) : frame[w]));
    return f;
  }
  static void ExpectLineOf(const Fields& line, const uint16_t* frame) {
    // A line is date, time, then one field per frame word; the 13 fields are checked before any
    // indexing.
    ASSERT_EQ(line.size(), 13u);
    // Compiled once for all calls. Only the shape of date and time is checked, since their values
    // depend on the clock.
    static const std::regex date(R"(\d\d-\d\d-\d{4})"), time(R"(\d\d:\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(line[0], date)) << line[0];
    EXPECT_TRUE(std::regex_match(line[1], time)) << line[1];
    EXPECT_EQ(Fields(line.begin() + 2, line.end()), Expected(frame));
  }
  int Requests(int order, int arg) {
    int n = 0;
    // Counts the simulated sensor's logged requests that match both order and argument; each match
    // adds the bool as 1.
    for (const auto& r : sensor.Requests()) n += r.order == order && r.arg == arg;
    return n;
  }
  bool Visible(int ctrl) { return ui::GetCtrlAttribute(Page(), ctrl, ui::ATTR_VISIBLE) == 1; }
  int Shown(int ctrl) { return ui::GetCtrlInt(Page(), ctrl); }
  // Runs an interval recording of N frames; `during` runs once it is under way.
  void RecordInterval(int frames, double interval, std::function<void()> during = {}) {
    SetMode(0);
    ui::SetCtrlVal(Page(), TABREC_NUM_NUMBER, frames);
    ui::SetCtrlVal(Page(), TABREC_NUM_INTERVAL, interval);
    // The confirm is queued before Fire because the recording asks for it as soon as START is
    // pressed.
    dialogs.QueueConfirm(1);
    if (during) QTimer::singleShot(100, during);
    Fire(TABREC_BUTTON_START);
  }
};

TEST_F(Recorder, EachModeShowsItsControls) {
  StartWithTcpSensor();
  ClearLog();
  const int ctrls[] = {TABREC_NUM_INTERVAL,   TABREC_NUM_NUMBER,      TABREC_DISP_DAYS,
                       TABREC_DISP_SECONDS,   TABREC_DISP_RECORDED,   TABREC_DISP_RUNNING,
                       TABREC_DISP_REMAINING, TABREC_BUTTON_START,    TABREC_BUTTON_STOP,
                       TABREC_BUTTON_MANUAL,  TABREC_BUTTON_STARTTRIG};
  // Character i is the visibility of ctrls[i]. For example mode 2, "00001000010", shows only
  // DISP_RECORDED and BUTTON_MANUAL.
  const char* shown[4] = {"11111011100", "10000101100", "00001000010", "00000100101"};
  auto visibleNow = [&] {
    std::string got;
    for (int c : ctrls) got += Visible(c) ? '1' : '0';
    return got;
  };
  EXPECT_EQ(visibleNow(), shown[0]) << "the layout starts in mode 0";
  // The order 3, 1, 2, 0 makes each switch leave a different layout and ends back in mode 0.
  for (int mode : {3, 1, 2, 0}) {
    SetMode(mode);
    EXPECT_EQ(visibleNow(), shown[mode]) << "mode " << mode;
    for (int c : {TABREC_RING_MODE, TABREC_BUTTON_SELFILE, TABREC_TEXTBOX_FILE, TABREC_STR_ID})
      EXPECT_TRUE(Visible(c));
  }
  // The page applies the ring's mode and the record time when it becomes active.
  ui::SetCtrlVal(Page(), TABREC_RING_MODE, 3);
  // Makes the recorder tab the active page, which applies the ring's current value without its
  // commit event.
  ui::FireCtrlEvent(gShell.mainp, MAINP_TAB, ui::EVENT_ACTIVE_TAB_CHANGE, 1, kPageRecorder);
  EXPECT_TRUE(Visible(TABREC_BUTTON_STARTTRIG));
  EXPECT_FALSE(Visible(TABREC_BUTTON_START));
  ui::SetCtrlVal(Page(), TABREC_RING_MODE, 0);
  ui::SetCtrlVal(Page(), TABREC_NUM_NUMBER, 1000);
  ui::SetCtrlVal(Page(), TABREC_NUM_INTERVAL, 0.25);
  ui::FireCtrlEvent(gShell.mainp, MAINP_TAB, ui::EVENT_ACTIVE_TAB_CHANGE, 1, kPageRecorder);
  EXPECT_TRUE(Visible(TABREC_BUTTON_START));
  // 1000 frames at 0.25 s take 250 s, shown as 4 minutes and 10 seconds; before recording,
  // REMAINING equals N.
  EXPECT_EQ(Shown(TABREC_DISP_MINUTES), 4);
  EXPECT_EQ(ui::GetCtrlDouble(Page(), TABREC_DISP_SECONDS), 10.0);
  EXPECT_EQ(Shown(TABREC_DISP_REMAINING), 1000);
  // The number box offers no N of 0, which would record until a counter wraps.
  ui::SetCtrlVal(Page(), TABREC_NUM_NUMBER, 0);
  // The box clamps a 0 up to 1.
  EXPECT_EQ(Shown(TABREC_NUM_NUMBER), 1);
}

TEST_F(Recorder, ShortIntervalIsRaisedBeforeTheTimeIsShown) {
  StartWithTcpSensor();
  ClearLog();
  ui::SetCtrlVal(Page(), TABREC_NUM_NUMBER, 1000);
  ui::SetCtrlVal(Page(), TABREC_NUM_INTERVAL, 0.1);
  Fire(TABREC_NUM_INTERVAL);
  // 0.1 is raised to the 0.25 s minimum. The time shown comes from the raised value: 1000 × 0.25 =
  // 250 s gives 0 d 0 h 4 min 10 s, not the 100 s that 0.1 would give.
  EXPECT_EQ(ui::GetCtrlDouble(Page(), TABREC_NUM_INTERVAL), 0.25);
  EXPECT_EQ(Shown(TABREC_DISP_DAYS), 0);
  EXPECT_EQ(Shown(TABREC_DISP_HOURS), 0);
  EXPECT_EQ(Shown(TABREC_DISP_MINUTES), 4);
  EXPECT_EQ(ui::GetCtrlDouble(Page(), TABREC_DISP_SECONDS), 10.0);
}

TEST_F(Recorder, ChoosingTheFile) {
  StartWithTcpSensor();
  ClearLog();
  // The comm page's ID string goes into the header of a new record file.
  ui::SetCtrlVal(MainTab(kPageComm), TABCOMM_STR_ID, "LINE 7");
  const std::string fresh = dir + "/fresh.dat", old = dir + "/old.dat";
  // The marker content shows whether a No answer leaves the file untouched.
  WriteProjectFile("old.dat", "keep me");
  auto path = [&] { return ui::GetCtrlString(Page(), TABREC_TEXTBOX_FILE); };

  // A new name: header, path shown and remembered.
  dialogs.QueueFile(ui::VAL_NEW_FILE_SELECTED, fresh);
  Fire(TABREC_BUTTON_SELFILE);
  EXPECT_EQ(ReadProjectFile("fresh.dat"), RecordHeaderText("LINE 7"));
  EXPECT_EQ(path(), fresh);
  ASSERT_EQ(dialogs.FileRequests().size(), 1u);
  const auto& r = dialogs.FileRequests()[0];
  EXPECT_EQ(r.defaultDirectory, dir);
  EXPECT_EQ(r.defaultFileSpec, "RecordFile.dat");
  EXPECT_EQ(r.filterList, "*.dat");
  EXPECT_EQ(r.title, "FILENAME!");

  // An existing file and No: neither the file nor the path change.
  dialogs.QueueFile(ui::VAL_EXISTING_FILE_SELECTED, old);
  dialogs.QueueConfirm(0);
  Fire(TABREC_BUTTON_SELFILE);
  // A file dialog is logged as its title and directory. Popups() was not read after the first
  // choice, so that dialog is still in the next list; each read then starts empty.
  const std::string dialog = "FILENAME!|" + dir;
  EXPECT_EQ(Popups(),
            (std::vector<std::string>{
                dialog, dialog,
                "ATTENTION!|File already exist! \nDo you want to select existing file?"}));
  EXPECT_EQ(ReadProjectFile("old.dat"), "keep me");
  EXPECT_EQ(path(), fresh);
  EXPECT_EQ(gRemembered.recordFile, fresh);

  // Nothing chosen.
  dialogs.QueueFile(ui::VAL_NO_FILE_SELECTED, "");
  Fire(TABREC_BUTTON_SELFILE);
  EXPECT_EQ(Popups(),
            (std::vector<std::string>{
                dialog, "ATTENTION!|No filename was selected! \nRecording will not be done! "}));
  EXPECT_EQ(gRemembered.recordFile, fresh);

  // An existing file and Yes: it starts again with a header.
  ui::SetCtrlVal(MainTab(kPageComm), TABCOMM_STR_ID, "");
  dialogs.QueueFile(ui::VAL_EXISTING_FILE_SELECTED, old);
  dialogs.QueueConfirm(1);
  Fire(TABREC_BUTTON_SELFILE);
  EXPECT_EQ(Popups(),
            (std::vector<std::string>{
                dialog, "ATTENTION!|File already exist! \nDo you want to select existing file?",
                kMakeSure}));
  EXPECT_EQ(ReadProjectFile("old.dat"), RecordHeaderText(""));
  EXPECT_EQ(path(), old);

  // The path chosen last is written back to the settings.
  WritePanelSettings();
  // The remembered path is written as a quoted value ending in CR LF.
  EXPECT_NE(ReadProjectFile("PanelSettings.cfg").find("RECORDER FILE = \"" + old + "\"\r\n"),
            std::string::npos);
}

TEST_F(Recorder, TheFileDialogIsBuiltRight) {
  StartWithTcpSensor();
  ClearLog();
  RecordTo("sub/rec.dat");
  std::filesystem::create_directory(dir + "/sub");
  // With no provider, the real Qt dialogs are shown; the fixture's provider is restored after Fire
  // returns.
  ui::SetDialogProvider(nullptr);
  QStringList filters;
  QString directory, proposed, title, message;
  // Polls every 20 ms for the active modal widget. The file dialog is read and rejected, as if
  // nothing was chosen. Then the following message box is accepted, which ends the polling. The
  // timers run inside the modal loop that Fire is blocked in.
  std::function<void()> answer = [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QFileDialog*>(w)) {
      filters = d->nameFilters();
      directory = d->directory().absolutePath();
      proposed = d->selectedFiles().value(0);
      title = d->windowTitle();
      d->reject();
    } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
      message = m->text();
      m->accept();
      return;
    }
    QTimer::singleShot(20, answer);
  };
  QTimer::singleShot(20, answer);
  Fire(TABREC_BUTTON_SELFILE);
  ui::SetDialogProvider(&dialogs);
  EXPECT_EQ(filters, (QStringList{"*.dat", "All files (*)"}));
  // The dialog opens in the remembered file's directory, which must exist, and proposes
  // RecordFile.dat there.
  EXPECT_EQ(directory.toStdString(), dir + "/sub");
  EXPECT_EQ(proposed.toStdString(), dir + "/sub/RecordFile.dat");
  EXPECT_EQ(title.toStdString(), "FILENAME!");
  EXPECT_EQ(message.toStdString(), "No filename was selected! \nRecording will not be done! ");
}

TEST_F(Recorder, ModeZeroRecordsExactlyNFrames) {
  StartWithTcpSensor();
  ClearLog();
  RecordTo("rec.dat");
  sensor.ClearRequests();
  // Defaults are the opposite of what is expected, so a callback that never ran fails the checks
  // below.
  int startColorDuring = 0, intervalMode = 0;
  bool ringDimmed = false, stopDimmed = true;
  size_t onDisk = 0;
  int recordedThen = -1;
  RecordInterval(3, 0.25, [&] {
    // Each line is on disk once its cycle is done.
    onDisk = Lines("rec.dat").size();
    recordedThen = Shown(TABREC_DISP_RECORDED);
    startColorDuring = ui::GetCtrlAttribute(Page(), TABREC_BUTTON_START, ui::ATTR_CMD_BUTTON_COLOR);
    intervalMode = ui::GetCtrlAttribute(Page(), TABREC_NUM_INTERVAL, ui::ATTR_CTRL_MODE);
    ringDimmed = Dimmed(Page(), TABREC_RING_MODE);
    stopDimmed = Dimmed(Page(), TABREC_BUTTON_STOP);
  });
  EXPECT_EQ(Popups(), (std::vector<std::string>{kRightFile, kMakeSure, kSaved}));
  // Exactly one 0x08 request per frame: three frames, no extra or repeated requests.
  EXPECT_EQ(Requests(0x08, 0), 3);
  auto lines = Lines("rec.dat");
  ASSERT_EQ(lines.size(), 3u);
  // After the run, gLive.frame holds the last frame read, which must match the file's last line.
  ExpectLineOf(lines.back(), gLive.frame);
  EXPECT_EQ(Shown(TABREC_DISP_RECORDED), 3);
  EXPECT_EQ(Shown(TABREC_DISP_REMAINING), 0);
  // At 100 ms only the first cycle has finished, and its line is already on disk.
  EXPECT_EQ(onDisk, 1u);
  EXPECT_EQ(recordedThen, 1);
  EXPECT_EQ(startColorDuring, 0xFF0000);
  EXPECT_EQ(intervalMode, ui::VAL_INDICATOR);
  EXPECT_TRUE(ringDimmed);
  EXPECT_FALSE(stopDimmed);
  // Once the recording ends, the start button and the interval box are back to their idle color
  // and mode.
  EXPECT_EQ(ui::GetCtrlAttribute(Page(), TABREC_BUTTON_START, ui::ATTR_CMD_BUTTON_COLOR), 0xE0E0E0);
  EXPECT_EQ(ui::GetCtrlAttribute(Page(), TABREC_NUM_INTERVAL, ui::ATTR_CTRL_MODE), ui::VAL_NORMAL);
  EXPECT_FALSE(Dimmed(Page(), TABREC_RING_MODE));
  // The graphs got one sample per frame.
  auto plots = ui::GetGraphPlots(gShell.graphp, GRAPHP_GRAPH_RED);
  ASSERT_EQ(plots.size(), 1u);
  // x2 is the index of the third sample, counting from 0.
  EXPECT_EQ(plots[0].x2, 2);
  EXPECT_EQ(Log(), "");
}

TEST_F(Recorder, FailedRequestEndsTheRecordingAndStillCounts) {
  StartWithTcpSensor();
  ClearLog();
  RecordTo("rec.dat");
  // The sensor stays silent on a 0x08 request, so a request times out partway through the five
  // frames.
  sensor.InjectFault(sim::Fault::Silence, 0x08, 1, 2);
  RecordInterval(5, 0.25);
  EXPECT_EQ(Popups(), (std::vector<std::string>{kRightFile, kMakeSure, kSaved}));
  // Two lines are on disk, but RECORDED shows 3 and REMAINING 2 of 5: the failed cycle is counted
  // without a line.
  EXPECT_EQ(Lines("rec.dat").size(), 2u);
  EXPECT_EQ(Shown(TABREC_DISP_RECORDED), 3);
  EXPECT_EQ(Shown(TABREC_DISP_REMAINING), 2);
  // rfind at 0 tests that the log starts with the timeout text.
  EXPECT_EQ(Log().rfind(kTimeoutText, 0), 0u) << Log();
}

TEST_F(Recorder, UnwritableFileIsReportedInsteadOfSaved) {
  StartWithTcpSensor();
  ClearLog();
  RecordTo("missing/rec.dat");
  // The directory does not exist, so both lines fail. The final popup reports that count and the
  // path in place of kSaved.
  RecordInterval(2, 0.25);
  EXPECT_EQ(Popups(), (std::vector<std::string>{
                          kRightFile, kMakeSure,
                          "ATTENTION!|2 lines could not be written to the file \n" + dir +
                              "/missing/rec.dat \nMake sure, that the file is not opened by "
                              "any other program."}));
}

TEST_F(Recorder, StopRecordGoStopAndTheModeRingEndTheWaitAtOnce) {
  StartWithTcpSensor();
  ClearLog();
  RecordTo("rec.dat");
  // Each way of ending the wait is tried in turn on the same file, with the popups checked per
  // case.
  struct Case {
    const char* name;
    std::function<void()> stop;
  } cases[] = {
      {"STOP RECORD", [&] { Fire(TABREC_BUTTON_STOP); }},
      {"STOP", [&] { ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_STOP, ui::EVENT_COMMIT); }},
      {"mode ring", [&] { Fire(TABREC_RING_MODE); }},
  };
  for (const auto& c : cases) {
    SetMode(1);
    // A 30 s interval with the stop at 300 ms: Fire must return in under 2 s, so the wait cannot
    // simply run out.
    ui::SetCtrlVal(Page(), TABREC_NUM_INTERVAL, 30.0);
    dialogs.QueueConfirm(1);
    QTimer::singleShot(300, c.stop);
    double start = ui::Timer();
    Fire(TABREC_BUTTON_START);
    EXPECT_LT(ui::Timer() - start, 2.0) << c.name;
    EXPECT_EQ(Shown(TABREC_DISP_RUNNING), 1) << c.name;
    EXPECT_EQ(Popups(), (std::vector<std::string>{kRightFile, kMakeSure, kSaved})) << c.name;
  }
}

class TriggeredRecording : public Recorder {
 protected:
  // Records the sensor's triggered stream for `seconds`, then presses STOP RECORD.
  void RecordStream(double seconds) {
    // Removes the file first so that every line checked comes from this run; the sensor's logs are
    // cleared for the same reason.
    SetMode(3);
    RecordTo("trig.dat");
    std::filesystem::remove(gRemembered.recordFile);
    sensor.ClearRequests();
    sensor.ClearStreamFrames();
    dialogs.QueueConfirm(1);
    // Fire on STARTTRIG blocks until STOP RECORD. This timer captures the running state and then
    // presses STOP RECORD from inside that wait.
    QTimer::singleShot(static_cast<int>(seconds * 1000), [this] {
      busyWhileRunning =
          Dimmed(Page(), TABREC_BUTTON_STARTTRIG) && Dimmed(Page(), TABREC_RING_MODE);
      colorWhileRunning =
          ui::GetCtrlAttribute(Page(), TABREC_BUTTON_STARTTRIG, ui::ATTR_CMD_BUTTON_COLOR);
      Fire(TABREC_BUTTON_STOP);
    });
    Fire(TABREC_BUTTON_STARTTRIG);
  }
  // Every recorded line is the frame the sensor sent at that place in the stream.
  void ExpectTheStreamRecorded(size_t atLeast) {
    EXPECT_EQ(Popups(), (std::vector<std::string>{kRightFile, kMakeSure, kSaved}));
    // Exactly one 0x1E request with argument 1 and one with argument 0, once each per run.
    EXPECT_EQ(Requests(0x1E, 1), 1);
    EXPECT_EQ(Requests(0x1E, 0), 1);
    ASSERT_FALSE(sensor.StreamRunning());
    auto sent = sensor.StreamFrames();
    auto lines = Lines("trig.dat");
    EXPECT_GE(lines.size(), atLeast);
    // Only the frames still on their way when STOP RECORD was pressed are not
    // recorded: the lines are the stream's first frames, in order, none skipped.
    // How many were on their way depends on the machine's load, so it is not bounded here.
    ASSERT_LE(lines.size(), sent.size());
    // Line i must equal the i-th frame sent, so a dropped, repeated or reordered frame fails here.
    for (size_t i = 0; i < lines.size(); ++i) ExpectLineOf(lines[i], sent[i].data());
    // The RUNNING display must show how many lines were written.
    EXPECT_EQ(ui::GetCtrlDouble(Page(), TABREC_DISP_RUNNING), static_cast<double>(lines.size()));
    EXPECT_TRUE(busyWhileRunning);
    EXPECT_EQ(colorWhileRunning, 0xFF0000);
    EXPECT_EQ(ui::GetCtrlAttribute(Page(), TABREC_BUTTON_STARTTRIG, ui::ATTR_CMD_BUTTON_COLOR),
              0xE0E0E0);
    EXPECT_FALSE(Dimmed(Page(), TABREC_BUTTON_STARTTRIG));
    EXPECT_EQ(Log(), "");
  }
  // Set by the timer in RecordStream. The defaults fail the checks if it never ran.
  bool busyWhileRunning = false;
  int colorWhileRunning = 0;
};

TEST_F(TriggeredRecording, OverTcp) {
  StartWithTcpSensor();
  ClearLog();
  // A frame every 2 ms is about 500 frames in the one-second run, well over the 100 required.
  sensor.SetStreamIntervalMs(2);
  // A pause of the program lets more frames pile up than the receive buffer holds.
  QTimer::singleShot(300, [] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
  RecordStream(1.0);
  ExpectTheStreamRecorded(100);
}

// 48 bytes a frame take 4.2 ms at 115200 baud: a frame every 5 ms keeps the
// line busy most of the time, so STOP RECORD mostly falls into a frame.
TEST_F(TriggeredRecording, OverAPseudoTerminalAtTheLineLimit) {
  StartWithPtySensor(7, 115200);
  ClearLog();
  sensor.SetStreamIntervalMs(5);
  // Different lengths make STOP RECORD land at different points within a frame. The minimum is
  // seconds × 50, truncated: 0.8 gives 40 and 0.413 gives 20, out of about 160 and 82 frames sent
  // at 5 ms.
  for (double seconds : {0.8, 0.413, 0.207}) {
    RecordStream(seconds);
    ExpectTheStreamRecorded(static_cast<size_t>(seconds * 50));
  }
}

TEST_F(TriggeredRecording, PortErrorWhileWaiting) {
  StartWithPtySensor();
  ClearLog();
  SetMode(3);
  RecordTo("trig.dat");
  sensor.SetStreamIntervalMs(100);
  // The reply to the start goes through; the sensor's port goes away with its first frame.
  sensor.InjectFault(sim::Fault::CloseConnection, 0x1E, 1, 1);
  dialogs.QueueConfirm(1);
  Fire(TABREC_BUTTON_STARTTRIG);
  EXPECT_EQ(Popups(), (std::vector<std::string>{kRightFile, kMakeSure, kSaved}));
  // The log must start with the port-error text followed by an empty line.
  EXPECT_EQ(Log().rfind(std::string(kTriggerPortErrorText) + "\n\n", 0), 0u) << Log();
  EXPECT_EQ(ActiveMainPage(), kPageComm);
  // No frame reaches the file before the port is lost.
  EXPECT_EQ(ReadProjectFile("trig.dat"), "");
}

TEST_F(Recorder, ManualRecordDuringGo) {
  StartWithTcpSensor();
  ClearLog();
  RecordTo("manual.dat");
  SetMode(2);
  std::vector<std::vector<uint16_t>> pressed;
  // Each press first copies the live frame, then records it. The line must be that copy, so manual
  // recording writes the frame shown and makes no request of its own.
  for (int ms : {150, 300, 450})
    QTimer::singleShot(ms, [&] {
      EXPECT_FALSE(Dimmed(Page(), TABREC_BUTTON_MANUAL));
      pressed.emplace_back(gLive.frame, gLive.frame + kLiveFrameWords);
      Fire(TABREC_BUTTON_MANUAL);
    });
  QTimer::singleShot(600,
                     [] { ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_STOP, ui::EVENT_COMMIT); });
  sensor.ClearRequests();
  // GO blocks until the STOP timer at 600 ms, after all three presses.
  ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_GO, ui::EVENT_COMMIT);
  auto lines = Lines("manual.dat");
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) ExpectLineOf(lines[i], pressed[i].data());
  EXPECT_EQ(Shown(TABREC_DISP_RECORDED), 3);
  // All requests during GO are 0x08 frame reads, the same as in mode 0 recording.
  for (const auto& r : sensor.Requests()) EXPECT_EQ(r.order, 0x08);
}

TEST_F(Recorder, FirstSampleAfterClearingIsOnePointAtZero) {
  StartWithTcpSensor();
  ClearLog();
  const int graphs[] = {GRAPHP_GRAPH_RED, GRAPHP_GRAPH_GREEN, GRAPHP_GRAPH_BLUE, GRAPHP_GRAPH_X,
                        GRAPHP_GRAPH_Y,   GRAPHP_GRAPH_INT,   GRAPHP_GRAPH_TEMP};
  const int displays[] = {GRAPHP_DISP_RED, GRAPHP_DISP_GREEN, GRAPHP_DISP_BLUE, GRAPHP_DISP_X,
                          GRAPHP_DISP_Y,   GRAPHP_DISP_INT,   GRAPHP_DISP_TEMP};
  // The frame word plotted on each graph, in the same order as graphs.
  const int words[] = {0, 1, 2, 3, 4, 5, 10};
  const int colors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000, 0x00FF00, 0x008080, 0x008080};
  // Three distinct fills: 100+ is plotted, 500+ is set before clearing but never plotted, and
  // 1000+ is the first sample after clearing.
  for (int w = 0; w < kLiveFrameWords; ++w) gLive.frame[w] = static_cast<uint16_t>(100 + w);
  PlotRecordedValues();
  for (int w = 0; w < kLiveFrameWords; ++w) gLive.frame[w] = static_cast<uint16_t>(500 + w);
  ClearRecordGraphs();
  for (int g : graphs) EXPECT_TRUE(ui::GetGraphPlots(gShell.graphp, g).empty());
  for (int w = 0; w < kLiveFrameWords; ++w) gLive.frame[w] = static_cast<uint16_t>(1000 + w);
  PlotRecordedValues();
  for (int i = 0; i < 7; ++i) {
    auto plots = ui::GetGraphPlots(gShell.graphp, graphs[i]);
    ASSERT_EQ(plots.size(), 1u);
    // After clearing, the first sample is a single point at x = 0 with y1 equal to y2.
    EXPECT_EQ(plots[0].x1, 0);
    EXPECT_EQ(plots[0].x2, 0);
    EXPECT_EQ(plots[0].y1, 1000 + words[i]);
    EXPECT_EQ(plots[0].y2, 1000 + words[i]);
    EXPECT_EQ(plots[0].color, colors[i]);
    EXPECT_EQ(ui::GetCtrlInt(gShell.graphp, displays[i]), 1000 + words[i]);
  }
  // The next sample joins on: one line from (0, first) to (1, second).
  gLive.frame[0] = 7;
  PlotRecordedValues();
  auto red = ui::GetGraphPlots(gShell.graphp, GRAPHP_GRAPH_RED);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_EQ(red[0].x2, 1);
  EXPECT_EQ(red[0].y1, 7);
  EXPECT_EQ(red[0].y2, 1000);
  // Two samples have been plotted since the clear.
  EXPECT_EQ(gRecorder.plot.sampleIndex, 2);
}

TEST_F(Recorder, HelpTexts) {
  StartWithTcpSensor();
  ClearLog();
  struct Case {
    int ctrl;
    const char* text;
  } cases[] = {
      {TABREC_BUTTON_SELFILE, "Select a record file for data save. "},
      {TABREC_TEXTBOX_FILE, "Shows the path of the record file. "},
      {TABREC_BUTTON_START, "Start data record."},
      {TABREC_BUTTON_STOP, "Stop data record."},
      {TABREC_BUTTON_STARTTRIG, "Start data record."},
      {TABREC_BUTTON_MANUAL, "Record one frame manually \nand append to existing file. "},
      {TABREC_RING_MODE, "Select how to record data frame. "},
      {TABREC_NUM_INTERVAL,
       "Choose a interval in secondes for recording. \nMinimum interval is 0,25 second."},
      {TABREC_NUM_NUMBER, "Choose how many data frames should be recorded. "},
      {TABREC_DISP_DAYS, "Displays the time for recording \nwhen all VALUES will be recorded."},
      {TABREC_DISP_SECONDS, "Displays the time for recording \nwhen all VALUES will be recorded."},
      {TABREC_DISP_RECORDED, "Displays how many values are already recorded."},
      {TABREC_DISP_REMAINING, "Displays how many values remain to be recorded."},
  };
  for (const auto& c : cases) {
    // A right click shows the help text as an INFO popup. Each Popups read starts empty, so each
    // control is checked alone.
    Fire(c.ctrl, ui::EVENT_RIGHT_CLICK);
    EXPECT_EQ(Popups(), std::vector<std::string>{std::string("INFO!|") + c.text});
  }
}

}  // namespace
