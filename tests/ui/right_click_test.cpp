// Right clicks on every control of the layout, given as the mouse gives them
// (through the window, onto whatever widget lies under the pointer): the help
// popup where the control has a help text, nothing where it has none, the teach
// table's own menu, and never one of Qt's own menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Colmira3V42_uir.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/ui.h"

namespace {

// Checks that a right click on each control of the layout gets the answer recorded for it in a
// lookup keyed by object name. A right click can answer with a help popup, with nothing, with the
// teach table's menu, or by hiding the panel. The fixture starts the app and runs a 5 ms watchdog
// that records and closes any Qt popup widget. Reveal makes a control visible, Spots picks the
// points to hit, and RightClickOn sends the press and release to the top-level QWindow so Qt
// itself decides which widget receives them. The first test walks all of kUirCtrls. The second
// opens a cell editor in each of five tables and clicks inside it.
enum class Answer { kHelp, kNothing, kTeachMenu, kHidesPanel };

// What one control should do on a right click; a default-built value means no popup and no menu.
struct Expected {
  Answer answer = Answer::kNothing;
  // Compared as the part before "|" in a popup string, so "INFO!" and "Info" are distinct
  // expectations.
  const char* title = "";
  // Only matched as a prefix, so an empty text accepts any help body under the right title.
  const char* text = "";  // the help text, or its start where it runs long
};

// Builds a help answer under the "INFO!" title, which every panel here uses except the table
// attributes page.
Expected Info(const char* text) {
  return {Answer::kHelp, "INFO!", text};
}

// Builds the map once, on the first call, as a function-local static, and returns it by reference
// so every lookup shares the same instance. The local pointers below stay valid after the call
// returns, because they point at string literals, which have static storage. A name missing from
// the map makes the first test fail at that control, and a map entry no control uses makes its
// final size check fail.
const std::map<std::string, Expected>& Table() {
  // Texts shared by several controls; each is copied into the map through Info or brace
  // initialisation.
  const char* const kClose = "Close PANEL and return to MAIN PANEL. ";
  const char* const kRgb = "Displays the current color intensity of RED,GREEN and BLUE. ";
  const char* const kMinMax = "Displays the minimum and maximum values of RED, GREEN and BLUE.";
  const char* const kTab = "Select TAB-window.";
  const char* const kCf =
      "Edit Box for the calibration factor.\nDefault value is 1024. \nMinimum value is 0. "
      "\nMaximum value is 4096.";
  const char* const kRecordTime =
      "Displays the time for recording \nwhen all VALUES will be recorded.";
  const char* const kHold = "Select the minimum pulse length when a digital output changes.";
  const char* const kTarget = "Select source respectively the target for the parameter transfer.";
  const char* const kSet = "Select parameter set which should be transfered.";
  const char* const kTolerance =
      "Choose to which value the tolerance \nshould be set in the TEACH TABLE.";
  const char* const kRecorded =
      "Display for recorded values. \nMove cursor to select a position \nwhich should be teached "
      "to the table.";
  const char* const k3D = "The four graphs display a 3 sides view of the 3 dimensional";
  // Local defaults copied into each entry that names them: no popup, and hide the owning panel.
  const Expected none;
  const Expected hides{Answer::kHidesPanel};
  // Keys are the controls' objectName strings, and std::map keeps them unique, so a repeated key
  // in this list would keep only its first entry.
  static const std::map<std::string, Expected> table = {
      {"MAINP_BUTTON_SEND", Info("All the parameters of the PC-User-Interface are transferred")},
      {"MAINP_BUTTON_GET", Info("Sensor or file parameters are transferred to the PC-User")},
      {"MAINP_BUTTON_GO", Info("Starts data transfer from sensor to PC. \n\nShortcut Key: F11. ")},
      {"MAINP_BUTTON_STOP", Info("Stops data transfer from sensor to PC. \n\nShortcut Key: F12. ")},
      {"MAINP_RADIO_RAM", Info(kTarget)},
      {"MAINP_RADIO_EEPROM", Info(kTarget)},
      {"MAINP_RADIO_FILE", Info(kTarget)},
      {"MAINP_RADIO_PARASET0", Info(kSet)},
      {"MAINP_RADIO_PARASET1", Info(kSet)},
      {"MAINP_TAB", Info(kTab)},
      // Link page
      {"TABCOMM_RING_PROTOCOL", Info("Select RS232 or TCP/IP Interface. ")},
      {"TABCOMM_NUM_COMPORT", Info("Select a serial COM-PORT.")},
      {"TABCOMM_RING_DEVICE", Info("Select the serial device which the COM-PORT opens. ")},
      {"TABCOMM_RING_BAUDRATE", Info("Select the Baudrate for data transfer. \n\nAttention! ")},
      {"TABCOMM_COMBO_HOST", Info("Select a Server by name or IP address.")},
      {"TABCOMM_STR_PORTNUMBER", Info("Select a port number.")},
      {"TABCOMM_STR_ID", Info("Insert sensor identification. \nThis ID will be displayed in")},
      {"TABCOMM_BUTTON_CONNECT", Info("Try to connect sensor.")},
      {"TABCOMM_BUTTON_ACCEPT",
       Info("Accept settings for communication \nand switch to parapanel. ")},
      {"TABCOMM_BUTTON_BAUDRATE",
       Info("Save selected Baudrate to sensor. \n\nConfirm new baudrate with EEPROM and SEND.")},
      {"TABCOMM_BUTTON_HWFILE", Info("Save Hardware Initial File to disk. \nSend this file to "
                                     "your supplier for assistance.")},
      {"TABCOMM_TEXTBOX_LOG", none},
      // Parameter page
      {"TABPARA_RING_LEDMODE", Info("Select the LED operation mode. \nDC: Light source")},
      {"TABPARA_SLIDE_POWER", Info("Select the intensity of the transmitter LED. \n0 = no "
                                   "intensity,  1000 = full intensity.")},
      {"TABPARA_RING_POWERMODE", Info("Select the operating mode of the transmitter unit. ")},
      {"TABPARA_NUM_DYNWINLO",
       Info("Select a window for dynamic \nregaluation when PMOD = DYNAMIC.")},
      {"TABPARA_NUM_DYNWINHI",
       Info("Select a window for dynamic \nregaluation when PMOD = DYNAMIC.")},
      {"TABPARA_RING_GAIN", Info("Select a amplification stage of the receicer. \nAMP1 is the "
                                 "lowest amplification. \nAMP8 is the highest amplification. ")},
      {"TABPARA_NUM_AVERAGE", Info("Select the number of scanning values (measured values) \nover "
                                   "which the raw signal is averaged (meanvalue!).")},
      {"TABPARA_NUM_INTEGRAL", Info("Select the number (0...250) of values \nover which the raw "
                                    "signal is integrated.")},
      {"TABPARA_RING_EVALMODE", Info("HIT = Current detected signal lies within a taught row")},
      {"TABPARA_RING_CALCMODE", Info("Select a calculation mode: \nX Y INT - 2D = X/Y pairs")},
      {"TABPARA_NUM_MAXVECNO",
       Info("Select the number of color vectors which should be \nchecked")},
      {"TABPARA_NUM_INTLIM", Info("Select an intensity limit. \nColor evaluation is stopped")},
      {"TABPARA_RING_DIGOUTMODE", Info("Select how to control the 5 digital outputs. \n\nBINARY")},
      {"TABPARA_RING_TRIGGER",
       Info("Select the trigger mode for the sensor. \n\nCONT: Continuous")},
      {"TABPARA_RING_EXTEACH", Info("Select external teach mode. \n\nOFF: No external teach.")},
      // Group and hold page
      {"TABGRPHOLD_SWITCH_COLORGROUP",
       Info("Activate color groups. \nNot possible when EVALMODE=COL5.")},
      {"TABGRPHOLD_TABLE_GROUP", none},
      {"TABGRPHOLD_BUTTON_RESETGROUP", Info("Reset the GROUP TABLE. \nAll cells are set to 0.")},
      {"TABGRPHOLD_TEXTMSG_HOLD", Info(kHold)},
      {"TABGRPHOLD_TABLE_HOLD", Info(kHold)},
      {"TABGRPHOLD_NUM_RESETHOLD", Info("Table Hold will be set to this value \nwhen Button RESET "
                                        "is pressed.")},
      {"TABGRPHOLD_BUTTON_RESETHOLD", Info("Reset the HOLD TABLE. \nAll cells are set the value "
                                           "\nin the Edit Box.")},
      // Teach table page
      {"TABTEACH_TABLE_TEACH", {Answer::kTeachMenu}},
      {"TABTEACH_NUM_NO", Info("Select the current number of a row in the TEACH TABLE for TEACH "
                               "DATA TO.")},
      {"TABTEACH_RADIO_INC", Info("Auto increment of Edit Field No.:")},
      {"TABTEACH_BUTTON_TEACHDATATO", Info("Current measured values (X,Y,INT respectively s,i,M) "
                                           "are assigned \nto the TEACH TABLE row selected")},
      {"TABTEACH_BUTTON_RESET", Info("Reset the TEACH TABLE. \nAll cells are set to 1.")},
      {"TABTEACH_BUTTON_TEACHMEAN", Info("Opens a panel to teach mean values. ")},
      {"TABTEACH_BUTTON_TEACHREC", Info("Opens a panel to teach, with help \nfrom a graph, "
                                        "recorded values. ")},
      // Recorder page
      {"TABREC_RING_MODE", Info("Select how to record data frame. ")},
      {"TABREC_NUM_INTERVAL", Info("Choose a interval in secondes for recording. \nMinimum "
                                   "interval is 0,25 second.")},
      {"TABREC_NUM_NUMBER", Info("Choose how many data frames should be recorded. ")},
      {"TABREC_DISP_DAYS", Info(kRecordTime)},
      {"TABREC_DISP_HOURS", Info(kRecordTime)},
      {"TABREC_DISP_MINUTES", Info(kRecordTime)},
      {"TABREC_DISP_SECONDS", Info(kRecordTime)},
      {"TABREC_DISP_RECORDED", Info("Displays how many values are already recorded.")},
      {"TABREC_DISP_RUNNING", none},
      {"TABREC_DISP_REMAINING", Info("Displays how many values remain to be recorded.")},
      {"TABREC_BUTTON_START", Info("Start data record.")},
      {"TABREC_BUTTON_STOP", Info("Stop data record.")},
      {"TABREC_BUTTON_MANUAL", Info("Record one frame manually \nand append to existing file. ")},
      {"TABREC_BUTTON_STARTTRIG", Info("Start data record.")},
      {"TABREC_BUTTON_SELFILE", Info("Select a record file for data save. ")},
      {"TABREC_TEXTBOX_FILE", Info("Shows the path of the record file. ")},
      {"TABREC_STR_ID", none},
      // Calibration page
      {"TABCALIB_NUM_CFRED", Info(kCf)},
      {"TABCALIB_NUM_CFGREEN", Info(kCf)},
      {"TABCALIB_NUM_CFBLUE", Info(kCf)},
      {"TABCALIB_NUM_SETVALUE", Info("Choose the setvalue for RED,GREEN and BLUE. ")},
      {"TABCALIB_NUM_MAXDELTA", Info("Choose the maximum DELTA value of RED,GREEN and BLUE. ")},
      {"TABCALIB_DECO_CALIBRATE", none},
      {"TABCALIB_BAR_RAWRED", Info("Displays the RAW values of RED, GREEN and BLUE.")},
      {"TABCALIB_DISP_RAWRED", none},
      {"TABCALIB_BAR_RAWGREEN", Info("Displays the RAW values of RED, GREEN and BLUE.")},
      {"TABCALIB_DISP_RAWGREEN", none},
      {"TABCALIB_BAR_RAWBLUE", Info("Displays the RAW values of RED, GREEN and BLUE.")},
      {"TABCALIB_DISP_RAWBLUE", none},
      {"TABCALIB_DISP_RAWDELTA",
       Info("Displays the delta of the raw values of RED, GREEN and BLUE. ")},
      {"TABCALIB_BAR_RED", Info("Displays the calibrated values of RED, GREEN and BLUE. ")},
      {"TABCALIB_BAR_GREEN", Info("Displays the calibrated values of RED, GREEN and BLUE. ")},
      {"TABCALIB_BAR_BLUE", Info("Displays the calibrated values of RED, GREEN and BLUE. ")},
      {"TABCALIB_DISP_TEMP", Info("Displays actual temperature in the sensor.")},
      {"TABCALIB_BUTTON_SENDCF", Info("Calibration factors for RED,GREEN and BLUE will be send to "
                                      "the EEPROM of the sensor.")},
      {"TABCALIB_BUTTON_GETCF", Info("Calibration factors for RED,GREEN and BLUE will be read from "
                                     "the sensor.")},
      {"TABCALIB_BUTTON_CALCCF",
       Info("Calculate the calibration factors for RED, GREEN and BLUE. ")},
      {"TABCALIB_BUTTON_SELFCALIB", Info(" Sensor calculates the calibration factors for RED, "
                                         "GREEN and BLUE. ")},
      // Table attributes page: its own title
      {"TABATTR_RING_COLORMODE",
       {Answer::kHelp, "Info", "Set mode for the row indicator colors. "}},
      {"TABATTR_NUM_ROW", {Answer::kHelp, "Info", "Select a row, which should be set."}},
      {"TABATTR_COLORNUM_COLOR", {Answer::kHelp, "Info", "Select a indicator color."}},
      {"TABATTR_BUTTON_SET", {Answer::kHelp, "Info", "Assign selected color to row."}},
      {"TABATTR_TABLE_ATTR", none},
      {"TABATTR_BUTTON_SAVE",
       {Answer::kHelp, "Info", "Indicator colors and row specifications \nwill be saved"}},
      {"TABATTR_BUTTON_LOAD",
       {Answer::kHelp, "Info", "Indicator colors and row specifications will be \nread"}},
      {"TABATTR_BUTTON_RESET", {Answer::kHelp, "Info", "Set default row colors."}},
      {"TABATTR_DISP_TEMP", none},
      // Scope page and panel
      {"TABSCOPE_RING_TRIGMODE", Info("Select trigger mode! \nSINGLE SHOT: Data recording")},
      {"TABSCOPE_RING_RECSIGNAL", Info("Select the signal which should be recorded.")},
      {"TABSCOPE_NUM_PRETRIG", Info("Number of recorded values \nwhich are stored before trigger "
                                    "occured.")},
      {"TABSCOPE_NUM_TRIGLEVEL", Info("Record starts when blue line passes TRIGGER LEVEL.")},
      {"TABSCOPE_NUM_SCANRATE", Info("Record a value every SCAN RATE scan.")},
      {"TABSCOPE_DISP_SCANFREQ", Info("Sensor scanfrequency. \nDon't interrupt the sensor for 8 "
                                      "seconds \nthen press the button.")},
      {"TABSCOPE_DISP_CYCLETIME", none},
      {"TABSCOPE_BUTTON_GETCYCLE", Info("Get cycle time from sensor. \nDon't interrupt the sensor "
                                        "for 8 seconds \nthen press the button.")},
      {"TABSCOPE_BUTTON_SCAN", Info("Start data recording and display the result in the graph.")},
      {"TABSCOPE_BUTTON_BREAK", Info("Break data recording.")},
      {"TABSCOPE_TEXTBOX_COMMENT", none},
      {"TABSCOPE_BUTTON_PRINT", Info("Print settings,scope graph and comment.")},
      {"SCOPEP_RING_SIGNAL", Info("Select a signal which should be displayed in the graph.")},
      {"SCOPEP_DISP_DELTAX", Info("Show delta X in [ms]. \nThe calculation is based on the cycle "
                                  "time shown\nin the display [ms] and the value of ScanRate.")},
      {"SCOPEP_DISP_DELTAY", Info("Show delta Y in [digit].")},
      {"SCOPEP_BUTTON_ZOOM11", Info("Zoom in: <Ctrl>+Left Mouse Button (drag to select).\nZoom "
                                    "out: Press ZOOM 1:1.")},
      {"SCOPEP_BUTTON_CLOSE", Info(kClose)},
      {"SCOPEP_TEXTMSG_SCANNING", none},
      {"SCOPEP_GRAPH_ANALOG", Info("Displays record results.\nRed line is RED or X or s. ")},
      {"SCOPEP_GRAPH_DIGITAL", none},
      // Offset compensation page
      {"TABOFFSET_NUM_RED", Info("Edit Box for the offset values. ")},
      {"TABOFFSET_NUM_GREEN", Info("Edit Box for the offset values. ")},
      {"TABOFFSET_NUM_BLUE", Info("Edit Box for the offset values. ")},
      {"TABOFFSET_DISP_RED", Info("Displays the offset values. ")},
      {"TABOFFSET_DISP_GREEN", Info("Displays the offset values. ")},
      {"TABOFFSET_DISP_BLUE", Info("Displays the offset values. ")},
      {"TABOFFSET_BUTTON_SEND", Info("Offset values for RED,GREEN and BLUE will be send to the "
                                     "EEPROM of the sensor.")},
      {"TABOFFSET_BUTTON_GET", Info("Offset values for RED,GREEN and BLUE will be read from the "
                                    "sensor.")},
      {"TABOFFSET_BUTTON_CALC", Info("Detect the offset values for RED, GREEN and BLUE. ")},
      {"TABOFFSET_BUTTON_CLOSE", Info(kClose)},
      // Live data panel and its pages
      {"DATAP_STR_STATUS", none},
      {"DATAP_DISP_COMPORT", none},
      {"DATAP_STR_HOST", none},
      {"DATAP_BUTTON_SHOWGRAPH", Info("Switch to a graphical display for each signal.")},
      {"DATAP_DISP_RED", Info(kRgb)},
      {"DATAP_DISP_GREEN", Info(kRgb)},
      {"DATAP_DISP_BLUE", Info(kRgb)},
      {"DATAP_COLORNUM_LIVE", none},
      {"DATAP_DISP_X", Info("Displays the red content of the color currently arriving at the "
                            "receiver.")},
      {"DATAP_DISP_Y", Info("Displays the green content of the color currently arriving at the "
                            "receiver. ")},
      {"DATAP_DISP_INT", Info("Displays the intensity of the color currently arriving at the "
                              "receiver. ")},
      {"DATAP_DISP_DELTAC", Info("Displays the distance to a COLOR HIT. \n")},
      {"DATAP_LED_TRIG", Info("Displays whether the sensor is triggered (LED=green)")},
      {"DATAP_DISP_COLOR", Info("Displays the current detected color number in \naccordance")},
      {"DATAP_DISP_GROUP", Info("Displays the current detected color group. \nDouble click")},
      {"DATAP_LED_OUT0", none},
      {"DATAP_LED_OUT1", none},
      {"DATAP_LED_OUT2", none},
      {"DATAP_LED_OUT3", none},
      {"DATAP_LED_OUT4", none},
      {"DATAP_TAB", Info(kTab)},
      {"TABRGB_STRIP_RGB", Info("Displays RED, GREEN, BLUE. \nLeft double click starts zooming. "
                                "\nLeft click stops zooming.")},
      {"TABRGB_DISP_RED", Info(kRgb)},
      {"TABRGB_DISP_REDMIN", Info(kMinMax)},
      {"TABRGB_DISP_REDMAX", Info(kMinMax)},
      {"TABRGB_DISP_GREEN", Info(kRgb)},
      {"TABRGB_DISP_GREENMIN", Info(kMinMax)},
      {"TABRGB_DISP_GREENMAX", Info(kMinMax)},
      {"TABRGB_DISP_BLUE", Info(kRgb)},
      {"TABRGB_DISP_BLUEMIN", Info(kMinMax)},
      {"TABRGB_DISP_BLUEMAX", Info(kMinMax)},
      {"TABINT_STRIP_INT", Info("Displays intensity INT. \nLeft double click starts zooming. "
                                "\nLeft click stops zooming.")},
      {"TABINT_DISP_RED", Info(kRgb)},
      {"TABINT_DISP_GREEN", Info(kRgb)},
      {"TABINT_DISP_BLUE", Info(kRgb)},
      {"TAB2D_GRAPH_PLANE", Info("The two graphs diplay the color and the intensity.")},
      {"TAB2D_GRAPH_INT", Info("The two graphs diplay the color and the intensity.")},
      {"TAB2D_DISP_RED", Info(kRgb)},
      {"TAB2D_DISP_GREEN", Info(kRgb)},
      {"TAB2D_DISP_BLUE", Info(kRgb)},
      {"TAB3D_GRAPH_XY", Info(k3D)},
      {"TAB3D_GRAPH_XINT", Info(k3D)},
      {"TAB3D_GRAPH_YINT", Info(k3D)},
      {"TAB3D_STRIP_RGB", Info(k3D)},
      // Graph panel
      {"GRAPHP_RING_SIGNAL", Info("Select Signal to be displayed in the graph. ")},
      {"GRAPHP_BUTTON_CLOSE", Info(kClose)},
      {"GRAPHP_GRAPH_RED", Info("Displays the signals selected with SIGNAL. ")},
      {"GRAPHP_GRAPH_GREEN", Info("Displays the signals selected with SIGNAL. ")},
      {"GRAPHP_GRAPH_BLUE", Info("Displays the signals selected with SIGNAL. ")},
      {"GRAPHP_GRAPH_X", Info("Displays the signals selected with SIGNAL. ")},
      {"GRAPHP_GRAPH_Y", Info("Displays the signals selected with SIGNAL. ")},
      {"GRAPHP_GRAPH_INT", Info("Displays the signals selected with SIGNAL. ")},
      {"GRAPHP_GRAPH_TEMP", Info("Displays the signals selected with SIGNAL. ")},
      {"GRAPHP_DISP_RED", none},
      {"GRAPHP_DISP_GREEN", none},
      {"GRAPHP_DISP_BLUE", none},
      {"GRAPHP_DISP_TEMP", none},
      {"GRAPHP_DISP_X", none},
      {"GRAPHP_DISP_Y", none},
      {"GRAPHP_DISP_INT", none},
      // Mean-value teach panel
      {"TEACHP1_BUTTON_CAPTURE", Info("Get frame of R,G,B,X,Y,INT \nrespectively R,G,B,s,i,M \nand "
                                      "assign to table. ")},
      {"TEACHP1_BUTTON_UNDO", Info("Remove the last frame from table. ")},
      {"TEACHP1_BUTTON_RESET", Info("Set all table cells to 0.")},
      {"TEACHP1_BUTTON_TEACH", Info("Mean values are assigned to the \nTEACH TABLE row selected "
                                    "\nin the ROW No.: function field.")},
      {"TEACHP1_BUTTON_CLOSE", Info(kClose)},
      {"TEACHP1_TABLE_VALUES", Info("Table to list the captured values. ")},
      {"TEACHP1_TABLE_MEAN", Info("Table to list the mean values. ")},
      {"TEACHP1_DISP_RED", none},
      {"TEACHP1_DISP_GREEN", none},
      {"TEACHP1_DISP_BLUE", none},
      {"TEACHP1_DISP_COUNTER", Info("Displays the amount of captured frames. ")},
      {"TEACHP1_DISP_DELTAXY", Info("Displays the maximum distance to the mean values.")},
      {"TEACHP1_DISP_DELTAINT", Info("Displays the maximum intensity distance to mean value.")},
      {"TEACHP1_RING_CTOWITH", Info(kTolerance)},
      {"TEACHP1_NUM_CTO", Info("Select CTO respectively siTO respectively TOL. ")},
      {"TEACHP1_RING_ITOWITH", Info(kTolerance)},
      {"TEACHP1_NUM_ITO", Info("Select ITO respectively MTO. ")},
      // Recorded-value teach panel
      {"TEACHP2_BUTTON_START", Info("Start recording of values \nand displaying in the graphs.")},
      {"TEACHP2_BUTTON_RESET", Info("Reset graphs and counter.")},
      {"TEACHP2_BUTTON_TEACH", Info("Teach cursor position to the \nTEACH TABLE row selected \nin "
                                    "the ROW No.: function field.")},
      {"TEACHP2_BUTTON_CLOSE", Info(kClose)},
      {"TEACHP2_GRAPH_XY", Info(kRecorded)},
      {"TEACHP2_GRAPH_XINT", Info(kRecorded)},
      {"TEACHP2_GRAPH_YINT", Info(kRecorded)},
      {"TEACHP2_DISP_X", none},
      {"TEACHP2_DISP_Y", none},
      {"TEACHP2_DISP_INT", none},
      {"TEACHP2_DISP_COUNTER", Info("Displays the amount of recorded values. ")},
      // Big displays: a right click anywhere hides them
      {"COLBIGP_TEXTMSG_ID", hides},
      {"COLBIGP_DISP_COLOR", hides},
      {"GRPBIGP_TEXTMSG_ID", hides},
      {"GRPBIGP_DISP_GROUP", hides},
      {"PASSWORDP_STR_PASSWORD", none},
  };
  return table;
}

// Finds the panel whose id equals the control's panel field by a linear scan of kUirPanels.
const ui::UirPanelDef& Owner(const ui::UirCtrlDef& c) {
  for (const auto& p : kUirPanels)
    if (p.id == c.panel) return p;
  // Reports a non-fatal failure and still returns a reference, so callers need no null check and
  // the test goes on with the first panel.
  ADD_FAILURE() << "no owner for " << c.objectName;
  return kUirPanels[0];
}

// Fixture shared by both tests. watchdog and qtMenus live here, so the timer's lambda can record
// into qtMenus for as long as the fixture exists.
class RightClick : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // A fatal failure here returns from SetUp, and gtest then skips the test body.
    ASSERT_TRUE(StartApp());
    ClearLog();
    // The result is dropped, so any popups left over from start-up are not counted against the
    // first click; the tests read each later call as the popups of the click just made.
    Popups();
    // Qt's own menus run their own event loop: note and close any that opens.
    watchdog.setInterval(5);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (QWidget* popup = QApplication::activePopupWidget()) {
        // The class name is kept so that a failing expectation can name which kind of Qt popup
        // appeared.
        qtMenus.push_back(popup->metaObject()->className());
        popup->close();
      }
    });
    // Stopped in TearDown before the base fixture tears down, so the slot never runs while the app
    // is being shut down.
    watchdog.start();
  }
  void TearDown() override {
    watchdog.stop();
    AppFixture::TearDown();
  }

  // Puts the control on the screen: its window, child panel and tab page shown,
  // and the control itself even where the program keeps it hidden for now.
  QWidget* Reveal(const ui::UirCtrlDef& c) {
    // Each branch below makes the control's container visible before the widget is searched for
    // and shown.
    const ui::UirPanelDef& owner = Owner(c);
    // A page of the main tab control: the page is made visible first, because an invisible page
    // cannot be activated.
    if (owner.parent == MAINP) {
      ui::SetTabPageVisible(gShell.mainp, MAINP_TAB, owner.pageIndex, true);
      ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, owner.pageIndex);
    } else if (owner.parent == DATAP) {
      ShowChildPanel(gShell.datap);
      ui::SetTabPageVisible(gShell.datap, DATAP_TAB, owner.pageIndex, true);
      ui::SetActiveTabPage(gShell.datap, DATAP_TAB, owner.pageIndex);
    } else if (owner.id == DATAP || owner.id == GRAPHP || owner.id == TEACHP1 ||
               owner.id == TEACHP2 || owner.id == SCOPEP) {
      ShowChildPanel(owner.id);
    } else {
      ui::DisplayPanel(owner.id);
    }
    QWidget* w = FindWidget(c.objectName);
    // A control without a widget yields null, which the caller turns into a fatal failure.
    if (!w) return nullptr;
    w->show();
    w->raise();  // over a control that shares its place
    // Gives queued show, layout and paint events a few passes so the geometry is final before a
    // click is mapped onto it.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return w;
  }

  // A right press and release at the middle of `target`, through its window.
  void RightClickOn(QWidget* target, QPoint at = {}) {
    // A null QPoint means (0,0), so an explicit point at the top-left corner is also replaced by
    // the centre; this is why Spots uses (3,3) for frames.
    if (at.isNull()) at = target->rect().center();
    // Events go to the top-level QWindow rather than to the widget, so a widget raised over the
    // target or a child under the point takes the click, just as it would with a real mouse.
    QWindow* window = target->window()->windowHandle();
    // A failure here returns only from RightClickOn; the test loop continues and checks the popups
    // anyway.
    ASSERT_NE(window, nullptr);
    // Converts widget coordinates to window coordinates through global ones; for example, the
    // centre (40,10) of a button placed at (100,200) in its window becomes (140,210).
    QPoint p = window->mapFromGlobal(target->mapToGlobal(at));
    QTest::mousePress(window, Qt::RightButton, {}, p);
    QTest::mouseRelease(window, Qt::RightButton, {}, p);
    // Lets the press, the release and any context-menu event they trigger be handled before the
    // caller reads the popups.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // Started in SetUp and stopped in TearDown; it polls every 5 ms for an active popup widget.
  QTimer watchdog;
  // Class names of the Qt popups closed by the watchdog; each spot checks it is empty and then
  // clears it.
  std::vector<std::string> qtMenus;
};

// Where the pointer lands on a control: its middle, and the middle of each
// widget inside it. A tab control is clicked on its tabs (its pages hold other
// controls), a decoration on its frame.
std::vector<std::pair<QWidget*, QPoint>> Spots(QWidget* control) {
  // A tab widget gets a single spot: the centre of the current tab on its tab bar, not the page
  // area, which holds other controls.
  if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
    QTabBar* bar = tabs->tabBar();
    return {{bar, bar->tabRect(bar->currentIndex()).center()}};
  }
  // The class name must be exactly QFrame, so subclasses such as labels fall through to the
  // general case. The point (3,3) lies on the frame's edge rather than its middle.
  if (QString(control->metaObject()->className()) == "QFrame") return {{control, {3, 3}}};
  // A default point stands for the centre of the widget in RightClickOn.
  std::vector<std::pair<QWidget*, QPoint>> spots{{control, {}}};
  // findChildren searches all descendants; those that are hidden, that are windows of their own,
  // or that are 4 pixels or less in either dimension are skipped. For example, a spin box yields
  // itself and its inner line edit.
  for (QWidget* inner : control->findChildren<QWidget*>())
    if (inner->isVisible() && !inner->isWindow() && inner->width() > 4 && inner->height() > 4)
      spots.push_back({inner, {}});
  return spots;
}

TEST_F(RightClick, EveryControlAnswersWithItsHelpOrNothing) {
  // Holds every object name visited, so the table can be checked for names no control has.
  std::set<std::string> seen;
  for (const auto& c : kUirCtrls) {
    SCOPED_TRACE(c.objectName);
    seen.insert(c.objectName);
    auto it = Table().find(c.objectName);
    // Fatal: the test stops at the first control that has no expected answer.
    ASSERT_NE(it, Table().end()) << "not in the table of right clicks";
    const Expected& want = it->second;
    QWidget* control = Reveal(c);
    ASSERT_NE(control, nullptr);
    // Each spot is one click; a control with three inner widgets is clicked four times and checked
    // four times.
    for (auto [target, at] : Spots(control)) {
      SCOPED_TRACE(target->metaObject()->className());
      // Menu count taken before the click, so the teach menu case can require exactly one new
      // menu.
      size_t menusBefore = dialogs.Menus().size();
      // Queues an empty entry on dialogs before the click that should open the teach table's menu.
      if (want.answer == Answer::kTeachMenu) dialogs.QueueMenu("");
      // Shown again before every spot, because the previous click on this panel was expected to
      // hide it.
      if (want.answer == Answer::kHidesPanel) ui::DisplayPanel(Owner(c).id);
      RightClickOn(target, at);
      std::vector<std::string> popups = Popups();
      switch (want.answer) {
        case Answer::kHelp:
          EXPECT_EQ(popups.size(), 1u);
          if (!popups.empty()) {
            // rfind with position 0 can only match at the start, so this is a prefix test. For
            // example, the title "INFO!" and the text "Select a port number." give the prefix
            // "INFO!|Select a port number.", which must begin the popup string.
            EXPECT_EQ(popups[0].rfind(std::string(want.title) + "|" + want.text, 0), 0u)
                << popups[0];
          }
          break;
        case Answer::kNothing:
          // gtest streams the message only when the check fails, so front() is evaluated only when
          // the vector is not empty.
          EXPECT_TRUE(popups.empty()) << popups.front();
          break;
        case Answer::kTeachMenu:
          EXPECT_TRUE(popups.empty()) << popups.front();
          // One new entry in dialogs.Menus() per click, while no help popup may appear for the
          // same click.
          EXPECT_EQ(dialogs.Menus().size(), menusBefore + 1);
          break;
        case Answer::kHidesPanel:
          EXPECT_TRUE(popups.empty()) << popups.front();
          // A value of zero for the visible attribute means the click hid the control's own panel.
          EXPECT_EQ(ui::GetPanelAttribute(Owner(c).id, ui::ATTR_PANEL_VISIBLE), 0);
          break;
      }
      // Any Qt popup, such as a line edit's built-in context menu, fails the spot even if the
      // expected answer was also given.
      EXPECT_TRUE(qtMenus.empty()) << qtMenus.front();
      // Cleared per spot, so a failure names only the popup that this click produced.
      qtMenus.clear();
    }
  }
  // Every visited name was found in the table, so equal sizes mean the table has no name that the
  // layout lacks.
  EXPECT_EQ(seen.size(), Table().size()) << "the table names controls the layout lacks";
}

// The editor of a table cell is the table's too: its right click is the table's,
// and the text field inside it has no menu of its own.
TEST_F(RightClick, TableCellEditorsBelongToTheirTable) {
  struct Case {
    const char* table;
    // -1 selects the mean-value teach panel, which is opened with ShowChildPanel instead of
    // choosing a main tab page.
    int page;  // main tab page, or -1 for TEACHP1
    int column;
    Answer answer;
    // Unlike Expected::text, this already includes the "INFO!|" title and separator, and it is
    // matched as a prefix.
    const char* text;
  };
  // These tables give four different answers: the teach menu, nothing, and a help text for the
  // hold and captured-value tables.
  const Case cases[] = {
      {"TABTEACH_TABLE_TEACH", kPageTeachTable, 0, Answer::kTeachMenu, ""},
      {"TABGRPHOLD_TABLE_GROUP", kPageGroupHold, 0, Answer::kNothing, ""},
      {"TABGRPHOLD_TABLE_HOLD", kPageGroupHold, 0, Answer::kHelp,
       "INFO!|Select the minimum pulse length"},
      {"TABATTR_TABLE_ATTR", kPageTableAttributes, 0, Answer::kNothing, ""},
      {"TEACHP1_TABLE_VALUES", -1, 0, Answer::kHelp, "INFO!|Table to list the captured values. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    if (c.page >= 0)
      ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, c.page);
    else
      ShowChildPanel(gShell.teachp1);
    auto* table = qobject_cast<QTableWidget*>(FindWidget(c.table));
    ASSERT_NE(table, nullptr);
    QApplication::processEvents();
    // The cell in the first row and the given column; every case uses column 0.
    QModelIndex cell = table->model()->index(0, c.column);
    table->setCurrentIndex(cell);
    // edit() opens the cell editor; the processEvents call after it lets the editor be created and
    // shown.
    table->edit(cell);
    QApplication::processEvents();
    QWidget* editor = table->indexWidget(cell);
    // Fatal: without an open editor there is nothing to click, and the remaining cases are
    // skipped.
    ASSERT_NE(editor, nullptr) << "no cell editor opened";
    // The text field of a spin-box editor lies under the pointer.
    QWidget* under = editor->childAt(editor->rect().center());
    size_t menusBefore = dialogs.Menus().size();
    if (c.answer == Answer::kTeachMenu) dialogs.QueueMenu("");
    RightClickOn(under ? under : editor);
    std::vector<std::string> popups = Popups();
    if (c.answer == Answer::kHelp) {
      // Fatal here, so that popups[0] below is only read when exactly one popup exists.
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].rfind(c.text, 0), 0u) << popups[0];
    } else {
      // Covers both the nothing case and the teach menu case, since neither may raise a help
      // popup.
      EXPECT_TRUE(popups.empty()) << popups.front();
    }
    if (c.answer == Answer::kTeachMenu) {
      EXPECT_EQ(dialogs.Menus().size(), menusBefore + 1);
    }
    EXPECT_TRUE(qtMenus.empty()) << qtMenus.front();
    qtMenus.clear();
    // Closes the editor, so the next case does not start with an editor still open.
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
  }
}

}  // namespace
