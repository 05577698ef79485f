// The pictures of the user guide, taken from the real program: its own
// start-up on an X display, connected to the virtual sensor that
// scripts/screenshots.sh runs, walked through the pages and states the guide
// shows by firing what a click fires; one PNG per picture.
//
//   guide_shots --out DIR --project DIR --layout FILE --tcp-port N --pty PATH [NAME ...]
//
// The project directory stands for the program's own (settings, files); the
// pseudo-terminal is the sensor's serial line. Names limit the pictures taken.

#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTableWidget>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "com232/link.h"
#include "gui/live/live_state.h"
#include "gui/settings/ini_header.h"
#include "gui/shell/shell.h"
#include "shot_dialogs.h"
#include "ui/ini.h"
#include "ui/ui.h"
#include "walk.h"

namespace {

struct Options {
  std::string out, project, layout, pty;
  int tcpPort = 0;
  std::vector<std::string> only;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--out")
      o.out = value();
    else if (a == "--project")
      o.project = value();
    else if (a == "--layout")
      o.layout = value();
    else if (a == "--pty")
      o.pty = value();
    else if (a == "--tcp-port")
      o.tcpPort = std::atoi(value().c_str());
    else if (!a.empty() && a[0] != '-')
      o.only.push_back(a);
    else
      return false;
  }
  return !o.out.empty() && !o.project.empty() && !o.layout.empty() && !o.pty.empty() &&
         o.tcpPort > 0;
}

// The settings an engineer's first session leaves behind: the sensor on TCP/IP,
// its name, and the serial port that COM2 opens (the sensor's serial line).
bool WriteSettings(const Options& o) {
  ui::IniText ini;
  PutFileHeader(ini, "Panel Settings");
  ini.PutString(kGeneralSection, "PANEL ID:", "LINE 3 INLET");
  ini.PutInt("IP ADDRESSES", "LIST ITEMS", 1);
  ini.PutString("IP ADDRESSES", "IP ADDR 1", "127.0.0.1");
  ini.PutInt("COMMUNICATION SETTINGS", "COMPROTOCOL", 1);
  ini.PutInt("COMMUNICATION SETTINGS", "COMPORT", 2);
  ini.PutInt("COMMUNICATION SETTINGS", "BAUDRATE", 4);
  ini.PutString("COMMUNICATION SETTINGS", "IP ADRESS", "127.0.0.1");
  ini.PutString("COMMUNICATION SETTINGS", "PORT NUMBER", std::to_string(o.tcpPort));
  ini.PutString("SERIAL DEVICES", "COM2", o.pty);
  return ini.WriteFile(o.project + "/PanelSettings.cfg");
}

// ---- what a user does -------------------------------------------------------

// A user can operate only what is visible and not dimmed: a walk that would
// need anything else no longer matches the program, and stops.
void Operable(int panel, int ctrl) {
  if (ui::GetCtrlAttribute(panel, ctrl, ui::ATTR_DIMMED) == 1 ||
      ui::GetCtrlAttribute(panel, ctrl, ui::ATTR_VISIBLE) == 0) {
    std::fprintf(stderr, "guide_shots: control %d of panel %d cannot be operated now\n", ctrl,
                 panel);
    std::fflush(stdout);
    _exit(1);
  }
}
void Press(int panel, int ctrl) {
  Operable(panel, ctrl);
  ui::FireCtrlEvent(panel, ctrl, ui::EVENT_COMMIT);
}
void RightClick(int panel, int ctrl) {
  ui::FireCtrlEvent(panel, ctrl, ui::EVENT_RIGHT_CLICK);
}
// A value typed or picked: the control changes, then reports as it would.
template <typename T>
void Choose(int panel, int ctrl, T value) {
  Operable(panel, ctrl);
  ui::SetCtrlVal(panel, ctrl, value);
  ui::FireCtrlEvent(panel, ctrl, ui::EVENT_VAL_CHANGED);
  ui::FireCtrlEvent(panel, ctrl, ui::EVENT_COMMIT);
}
void SelectRadio(int panel, int ctrl) {
  ui::SetCtrlVal(panel, ctrl, 1);
  ui::FireCtrlEvent(panel, ctrl, ui::EVENT_VAL_CHANGED);
}
void OpenPage(MainPage page) {
  int before = ui::GetActiveTabPage(gShell.mainp, MAINP_TAB);
  ui::SetTabPageVisible(gShell.mainp, MAINP_TAB, page, true);
  ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, page);
  ui::FireCtrlEvent(gShell.mainp, MAINP_TAB, ui::EVENT_ACTIVE_TAB_CHANGE, before, page);
}
void OpenDataPage(DataPage page) {
  ui::SetActiveTabPage(gShell.datap, DATAP_TAB, page);
}

// ---- what the program shows --------------------------------------------------

bool Dimmed(int panel, int ctrl) {
  return ui::GetCtrlAttribute(panel, ctrl, ui::ATTR_DIMMED) == 1;
}
// Nothing runs: no GO, no transfer, no recording.
bool Idle() {
  return !Dimmed(gShell.mainp, MAINP_BUTTON_GO);
}
bool Going() {
  return gLive.goRunning == 1;
}
bool Connected() {
  return Idle() && !Dimmed(MainTab(kPageComm), TABCOMM_BUTTON_ACCEPT);
}
bool LogHas(const char* text) {
  return ui::GetCtrlString(MainTab(kPageComm), TABCOMM_TEXTBOX_LOG).find(text) != std::string::npos;
}
int Shown(int panel, int ctrl) {
  return ui::GetCtrlInt(panel, ctrl);
}

// True once the colour in front of the sensor has changed and then held still
// for a moment: the start of a stretch in which frames can be captured.
std::function<bool()> NewColourHolds() {
  struct Watch {
    bool moved = false;
    double since = 0;
    int x = -1, y = -1;
  };
  auto watch = std::make_shared<Watch>();
  return [watch] {
    constexpr int kDigits = 25;
    int x = gLive.shownFrame[kLiveX], y = gLive.shownFrame[kLiveY];
    double now = ui::Timer();
    if (watch->x >= 0 && (std::abs(x - watch->x) > kDigits || std::abs(y - watch->y) > kDigits)) {
      watch->moved = true;
      watch->since = now;
    }
    watch->x = x;
    watch->y = y;
    return watch->moved && now - watch->since > 0.15;
  };
}

QWidget* Widget(const char* objectName) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == objectName) return w;
  return nullptr;
}

// ---- the walk ----------------------------------------------------------------

// One picture per task of the guide, in an order that needs the fewest
// changes of state: TCP/IP first, the serial line last.
void PlanWalk(Walk& w, ShotDialogs& dialogs, const Options& o) {
  const int comm = MainTab(kPageComm);
  const int mainp = gShell.mainp;

  w.WaitFor("connected at start", Connected);

  // Connecting over TCP/IP, with an empty message log.
  w.Do("open the Link page", [] { OpenPage(kPageComm); });
  w.Do("clear the log",
       [] { ui::FireCtrlEvent(gShell.datap, DATAP_STR_STATUS, ui::EVENT_RIGHT_DOUBLE_CLICK); });
  w.Do("CONNECT", [comm] { Press(comm, TABCOMM_BUTTON_CONNECT); });
  w.WaitFor("connected", Connected);
  w.Shot("link-tcp");

  // Live values beside the parameters: the README picture.
  w.Do("ACCEPT", [comm] { Press(comm, TABCOMM_BUTTON_ACCEPT); });
  w.Do("GO", [mainp] { Press(mainp, MAINP_BUTTON_GO); });
  w.WaitFor("going", Going);
  w.Do("2D page", [] { OpenDataPage(kPage2D); });
  w.Pause(4);
  w.Shot("parameters");
  w.Do("group page, INT page", [] {
    OpenPage(kPageGroupHold);
    OpenDataPage(kPageInt);
  });
  w.Pause(3);
  w.Shot("groups");
  w.Do("RGB page", [] {
    OpenPage(kPageParameters);
    OpenDataPage(kPageRgb);
  });
  w.Pause(3);
  w.Shot("live-rgb");
  w.Do("STOP", [mainp] { Press(mainp, MAINP_BUTTON_STOP); });
  w.WaitFor("stopped", Idle);
  w.Do("right click on GO", [&dialogs, mainp] {
    dialogs.Expect("message", 0, {}, "help-popup", "INFO!");
    RightClick(mainp, MAINP_BUTTON_GO);
  });
  w.WaitFor("help closed", [] { return QApplication::activeModalWidget() == nullptr; });

  // Parameters to a file.
  w.Do("FILE, SEND", [&dialogs, mainp, o] {
    SelectRadio(mainp, MAINP_RADIO_FILE);
    dialogs.Expect("file", ui::VAL_NEW_FILE_SELECTED, o.project + "/line3-inlet.ini",
                   "file-dialog");
    Press(mainp, MAINP_BUTTON_SEND);
  });
  w.WaitFor("saved", [o] { return ui::FileExists(o.project + "/line3-inlet.ini") && Idle(); });
  w.Do("RAM", [mainp] { SelectRadio(mainp, MAINP_RADIO_RAM); });

  // Teaching: the teach table and its menu, then the two teach panels.
  const int teach = MainTab(kPageTeachTable);
  w.Do("teach page, GO", [mainp] {
    OpenPage(kPageTeachTable);
    OpenDataPage(kPage2D);
    Press(mainp, MAINP_BUTTON_GO);
  });
  w.Pause(2);
  w.Do("menu of the teach table", [&dialogs, teach] {
    ui::SetTableSelection(teach, TABTEACH_TABLE_TEACH, {3, 6, 3, 3});
    if (auto* table = qobject_cast<QTableWidget*>(Widget("TABTEACH_TABLE_TEACH"))) {
      QRect cell = table->visualRect(table->model()->index(6, 3));
      QCursor::setPos(table->viewport()->mapToGlobal(cell.center()));
    }
    dialogs.Expect("menu", 0, {}, "teach-menu");
    ui::FireCtrlEvent(teach, TABTEACH_TABLE_TEACH, ui::EVENT_RIGHT_CLICK);
    ui::RunCtrlMenu(teach, TABTEACH_TABLE_TEACH);
  });
  w.WaitFor("menu closed", [] { return QApplication::activePopupWidget() == nullptr; });

  w.Do("TEACH MEAN VALUES", [teach] {
    ui::SetCtrlVal(teach, TABTEACH_NUM_NO, 5);
    Press(teach, TABTEACH_BUTTON_TEACHMEAN);
  });
  // Six frames of one colour, as while a part stands still in front of the sensor.
  w.WaitFor("a new colour that holds still", NewColourHolds());
  for (int i = 0; i < 6; ++i) {
    w.Do("CAPTURE", [] { Press(gShell.teachp1, TEACHP1_BUTTON_CAPTURE); });
    w.Pause(0.1);
  }
  w.Do("TEACH", [] { Press(gShell.teachp1, TEACHP1_BUTTON_TEACH); });
  w.Pause(0.5);
  w.Shot("teach-mean");
  w.Do("CLOSE", [] { Press(gShell.teachp1, TEACHP1_BUTTON_CLOSE); });
  w.WaitFor("stopped", Idle);

  w.Do("TEACH RECORDED VALUES", [teach] { Press(teach, TABTEACH_BUTTON_TEACHREC); });
  w.Do("START", [] { Press(gShell.teachp2, TEACHP2_BUTTON_START); });
  w.Add({"recording points", {}, Going, 8, 30, {}});
  w.Do("STOP", [mainp] { Press(mainp, MAINP_BUTTON_STOP); });
  w.WaitFor("stopped", Idle);
  w.Shot("teach-recorded");
  w.Do("CLOSE", [] { Press(gShell.teachp2, TEACHP2_BUTTON_CLOSE); });

  // Row colours and texts.
  const int attr = MainTab(kPageTableAttributes);
  w.Do("attributes page, GO", [attr, mainp] {
    OpenPage(kPageTableAttributes);
    const char* rows[] = {"white cap", "red cap", "yellow cap", "green cap", "blue cap"};
    for (int r = 0; r < 5; ++r) ui::SetTableCellVal(attr, TABATTR_TABLE_ATTR, 1, r + 1, rows[r]);
    Press(mainp, MAINP_BUTTON_GO);
  });
  w.Pause(3);
  w.Shot("table-attributes");

  // White calibration, then the password and the offsets.
  const int calib = MainTab(kPageCalibration);
  w.Do("calibration page", [] { OpenPage(kPageCalibration); });
  w.Pause(3);
  w.Do("STOP", [mainp] { Press(mainp, MAINP_BUTTON_STOP); });
  w.WaitFor("stopped", Idle);
  w.Shot("calibration");
  w.Do("CALC CF, not now", [&dialogs, calib] {
    dialogs.Expect("confirm", 0, {}, "calibration-confirm", "SEND POWER");
    Press(calib, TABCALIB_BUTTON_CALCCF);
  });
  w.WaitFor("declined", [] { return QApplication::activeModalWidget() == nullptr && Idle(); });
  w.Do("right double click on RAW VALUES", [calib] {
    ui::FireCtrlEvent(calib, TABCALIB_DECO_CALIBRATE, ui::EVENT_RIGHT_DOUBLE_CLICK);
  });
  w.Do("type the password", [] {
    if (auto* field = qobject_cast<QLineEdit*>(Widget("PASSWORDP_STR_PASSWORD")))
      field->setText("vortag");
  });
  w.Pause(0.5);
  w.Shot("password");
  w.Do("Enter", [] { Press(gShell.passwordp, PASSWORDP_STR_PASSWORD); });
  const int offset = MainTab(kPageOffset);
  w.Do("CALC OFFSET", [&dialogs, offset] {
    dialogs.Expect("confirm", 1, {}, {}, "CALCULATE OFFSET");
    Press(offset, TABOFFSET_BUTTON_CALC);
  });
  w.WaitFor("offsets shown", [offset] { return Idle() && Shown(offset, TABOFFSET_DISP_RED) > 0; });
  w.Shot("offset");
  w.Do("CLOSE", [offset] { Press(offset, TABOFFSET_BUTTON_CLOSE); });

  // Recording 24 frames, one every 0.25 s, into a file chosen for it.
  const int rec = MainTab(kPageRecorder);
  w.Do("recorder page", [] { OpenPage(kPageRecorder); });
  w.Do("mode, interval, frames", [rec] {
    Choose(rec, TABREC_RING_MODE, 0);
    Choose(rec, TABREC_NUM_INTERVAL, 0.25);
    Choose(rec, TABREC_NUM_NUMBER, 24);
  });
  w.Do("SELECT FILE", [&dialogs, rec, o] {
    dialogs.Expect("file", ui::VAL_NEW_FILE_SELECTED, o.project + "/RecordFile.dat");
    Press(rec, TABREC_BUTTON_SELFILE);
  });
  w.Do("START RECORD", [&dialogs, rec] {
    dialogs.Expect("confirm", 1);
    Press(rec, TABREC_BUTTON_START);
  });
  w.WaitFor("recording", [rec] { return Shown(rec, TABREC_DISP_RECORDED) >= 10; });
  w.Shot("recorder");
  w.WaitFor("recorded", Idle);
  w.Do("GRAPH, BLUE", [] {
    Press(gShell.datap, DATAP_BUTTON_SHOWGRAPH);
    Choose(gShell.graphp, GRAPHP_RING_SIGNAL, 2);
  });
  w.Pause(1);
  w.Shot("record-graph");
  w.Do("CLOSE", [] { Press(gShell.graphp, GRAPHP_BUTTON_CLOSE); });

  // The scope. The virtual sensor keeps silent at the first cycle-time
  // request: that is the picture of a time-out.
  const int scope = MainTab(kPageScope);
  w.Do("scope page, GET CYCLE TIME", [scope] {
    OpenPage(kPageScope);
    Press(scope, TABSCOPE_BUTTON_GETCYCLE);
  });
  w.WaitFor(
      "time-out", [] { return Idle() && LogHas("TIMEOUT!"); }, 20);
  w.Shot("link-timeout");
  w.Do("CONNECT", [comm] { Press(comm, TABCOMM_BUTTON_CONNECT); });
  w.WaitFor("connected", Connected);
  w.Do("scope page, GET CYCLE TIME", [scope] {
    OpenPage(kPageScope);
    Press(scope, TABSCOPE_BUTTON_GETCYCLE);
  });
  w.WaitFor("cycle time", Idle);
  w.Do("settings, SCAN", [scope] {
    Choose(scope, TABSCOPE_RING_TRIGMODE, 1);
    Choose(scope, TABSCOPE_NUM_PRETRIG, 64);
    Choose(scope, TABSCOPE_NUM_TRIGLEVEL, 1500);
    Choose(scope, TABSCOPE_NUM_SCANRATE, 10);
    ui::SetCtrlVal(scope, TABSCOPE_TEXTBOX_COMMENT, "Line 3 inlet: change from green to blue caps");
    Press(scope, TABSCOPE_BUTTON_SCAN);
  });
  w.WaitFor("scanned", Idle, 40);
  w.Do("cursors", [] {
    ui::SetGraphCursor(gShell.scopep, SCOPEP_GRAPH_ANALOG, 1, 44, 1000);
    ui::SetGraphCursor(gShell.scopep, SCOPEP_GRAPH_ANALOG, 2, 84, 2400);
    ui::FireCtrlEvent(gShell.scopep, SCOPEP_GRAPH_ANALOG, ui::EVENT_VAL_CHANGED);
  });
  w.Pause(0.5);
  w.Shot("scope");
  // Printing: to the PDF file the dialog offers when no printer is set up. With
  // a printer the dialog is only shown and cancelled.
  const bool toPdf = QPrinterInfo::availablePrinterNames().isEmpty();
  w.Do("PRINT", [&dialogs, scope, toPdf] {
    dialogs.Expect("print", toPdf ? 1 : 0, {}, "print-dialog");
    if (toPdf) dialogs.Expect("message", 0, {}, {}, "Info!");
    Press(scope, TABSCOPE_BUTTON_PRINT);
  });
  w.WaitFor("printed", [] { return QApplication::activeModalWidget() == nullptr; });
  w.Do("CLOSE scope", [] { Press(gShell.scopep, SCOPEP_BUTTON_CLOSE); });

  // RS-232: the sensor's serial line as COM2, then a new baud rate.
  w.Do("Link page, RS-232, COM2", [comm] {
    OpenPage(kPageComm);
    ui::FireCtrlEvent(gShell.datap, DATAP_STR_STATUS, ui::EVENT_RIGHT_DOUBLE_CLICK);
    Choose(comm, TABCOMM_RING_PROTOCOL, 0);
    Choose(comm, TABCOMM_NUM_COMPORT, 2);
    Press(comm, TABCOMM_BUTTON_CONNECT);
  });
  w.WaitFor("connected", Connected);
  w.Do("57600, CHANGE BAUD", [comm] {
    Choose(comm, TABCOMM_RING_BAUDRATE, 3);
    Press(comm, TABCOMM_BUTTON_BAUDRATE);
  });
  w.WaitFor("new rate", [] { return Idle() && LogHas("CONFIRM NEW BAUDRATE"); });
  w.Shot("link-serial");

  // The 3D views.
  const int para = MainTab(kPageParameters);
  w.Do("X Y INT 3D, GO", [para, mainp] {
    OpenPage(kPageParameters);
    Choose(para, TABPARA_RING_CALCMODE, 2);
    OpenDataPage(kPage3D);
    Press(mainp, MAINP_BUTTON_GO);
  });
  w.Pause(4);
  w.Shot("live-3d");
  w.Do("STOP", [mainp] { Press(mainp, MAINP_BUTTON_STOP); });
  w.WaitFor("stopped", Idle);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: guide_shots --out DIR --project DIR --layout FILE --tcp-port N "
                 "--pty PATH [NAME ...]\n");
    return 2;
  }
  if (ui::InitCVIRTE(argc, argv) == 0) return 1;
  ui::SetProjectDir(o.project);
  if (!WriteSettings(o)) {
    std::fprintf(stderr, "guide_shots: cannot write the settings in %s\n", o.project.c_str());
    return 1;
  }
  ShotDialogs dialogs(ui::Dialogs());
  ui::SetDialogProvider(&dialogs);
  if (LoadApplicationPanels(o.layout) < 0) {
    std::fprintf(stderr, "guide_shots: cannot load %s\n", o.layout.c_str());
    return 1;
  }
  InitApplication();
  if (QWidget* main = Widget("MAINP")) main->activateWindow();

  Walk walk(dialogs, o.out, o.only);
  PlanWalk(walk, dialogs, o);
  walk.Start();
  int code = ui::RunUserInterface();
  ShutdownApplication();
  ui::SetDialogProvider(nullptr);
  return code;
}
