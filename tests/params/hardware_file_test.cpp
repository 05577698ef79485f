// The hardware information file: what is asked of the sensor and in which
// order, the file written from it, and every way the operation ends early.
#include "gui/params/hardware_file.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "Colmira3V42_uir.h"
#include "gui/params/parameter_block.h"
#include "gui/params/parameter_transfer.h"
#include "gui/settings/remembered.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/dialogs.h"
#include "ui/ui.h"

namespace {

using Order = std::pair<int, int>;  // order, argument

std::vector<uint16_t> HardwareBlock() {
  std::vector<uint16_t> w(kHardwareInfoWords);
  // Word i is i*0x0101+0x20, so word 2 is 0x0222; words 0, 1 and 255 are then set to known values
  // at the start and end.
  for (int i = 0; i < kHardwareInfoWords; ++i) w[i] = static_cast<uint16_t>(i * 0x0101 + 0x20);
  w[0] = 0x0001;
  w[1] = 0xABCD;
  w[255] = 0xFFFF;
  return w;
}

// The file as it must be: header, hardware block in thirteen pieces, factors,
// offsets, the parameter set.
std::string ExpectedFile(const std::string& ident, const std::vector<uint16_t>& hardware,
                         const std::array<uint16_t, 6>& calibration,
                         const std::vector<uint16_t>& parameters) {
  // One key per head word, in the order the words are written.
  static const char* const kKeys[kHeadWords] = {
      "POWER",     "POWER MODE",   "AVERAGE",          "EVALUATION MODE",
      "HOLD FAIL", "INTLIM",       "MAX VEC NO",       "DIGITAL OUTMODE",
      "TRIGGER",   "EXTERN TEACH", "CALCULATION MODE", "DYNWIN LO",
      "DYNWIN HI", "COLOR GROUP",  "LED MODE",         "GAIN",
      "INTEGRAL"};
  std::string hex;
  char digits[8];
  for (uint16_t w : hardware) {
    // Four upper-case hex digits per word, with no separators.
    std::snprintf(digits, sizeof digits, "%04X", w);
    hex += digits;
  }
  std::string s =
      "[GENERAL INFO]\r\n"
      "FILE TYPE: = \"Hardware Initial File\"\r\n"
      "SCOPE VERSION: = \"COLMIRA3-Rarev V4.2\"\r\n"
      "FIRMWARE VERSION: = \"" +
      ident + "\"\r\n\r\n[HARDWARE INFO]\r\n";
  // Thirteen lines of 80 characters, 20 words each; 1024 characters fill 12 full lines, and the
  // last line holds the remaining 64.
  for (int line = 0; line < 13; ++line) {
    std::snprintf(digits, sizeof digits, "%04d", line + 1);
    s += std::string("DATA Line") + digits + " = \"" + hex.substr(80 * line, 80) + "\"\r\n";
  }
  const char* rgb[3] = {"RED", "GREEN", "BLUE"};
  s += "\r\n[CALIBRATION FACTOR]\r\n";
  for (int c = 0; c < 3; ++c)
    s += std::string(rgb[c]) + " = " + std::to_string(calibration[c]) + "\r\n";
  s += "\r\n[OFFSET]\r\n";
  for (int c = 0; c < 3; ++c)
    s += std::string(rgb[c]) + " = " + std::to_string(calibration[3 + c]) + "\r\n";
  s += "\r\n[PARAMETER]\r\n";
  for (int i = 0; i < kHeadWords; ++i)
    s += std::string(kKeys[i]) + " = " + std::to_string(parameters[i]) + "\r\n";
  s += "\r\n";
  // 31 teach vectors; word k of row r sits at kHeadWords + r*kTeachRowWords + k, and each row
  // writes five cells, then its group and hold words.
  for (int r = 0; r < 31; ++r) {
    auto word = [&](int k) {
      return std::to_string(parameters[kHeadWords + r * kTeachRowWords + k]);
    };
    s += "[TEACH VECTOR " + std::to_string(r) + "]\r\n";
    for (int c = 0; c < 5; ++c) s += "CELL " + std::to_string(c) + " = " + word(c) + "\r\n";
    s += "GROUP  = " + word(kRowGroup) + "\r\n";
    s += "HOLD  = " + word(kRowHold) + "\r\n\r\n";
  }
  return s;
}

class HardwareFile : public AppFixture {
 protected:
  void Start() {
    // The sensor's hardware, calibration and parameter words are set before connecting, so every
    // read returns them.
    sensor.SetHardwareWords(HardwareBlock());
    sensor.SetCalibrationWords({1000, 1100, 1200, 7, 8, 9});
    sensor.TeachDemoColours(0);
    StartWithTcpSensor();
    ClearLog();
    // Draws off any popups left from the start, so later checks see only the operation's own.
    Popups();
    sensor.ClearRequests();
  }
  void Press() { ui::FireCtrlEvent(MainTab(kPageComm), TABCOMM_BUTTON_HWFILE, ui::EVENT_COMMIT); }
  std::vector<Order> Orders() {
    std::vector<Order> out;
    for (const auto& r : sensor.Requests()) out.emplace_back(r.order, r.arg);
    return out;
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }
};

TEST(HardwareData, FourUpperCaseDigitsPerWord) {
  auto w = HardwareBlock();
  std::string text = HardwareDataText(w.data());
  // 256 words at four digits each give 1024 characters.
  EXPECT_EQ(text.size(), 1024u);
  EXPECT_EQ(text.substr(0, 12), "0001ABCD0222");
  EXPECT_EQ(text.substr(1020), "FFFF");
}

TEST_F(HardwareFile, WritesWhatTheSensorHoldsReadFromRam) {
  Start();
  // EEPROM is selected first, yet the reads use the order list below and the EEPROM choice is
  // restored afterwards.
  ui::FireCtrlEvent(gShell.mainp, MAINP_RADIO_EEPROM, ui::EVENT_VAL_CHANGED);
  ui::SetCtrlVal(MainTab(kPageCalibration), TABCALIB_NUM_CFRED, 1);  // replaced by the read
  dialogs.QueueFile(ui::VAL_NEW_FILE_SELECTED, Path("support.ini"));
  Press();

  // Four exchanges in this order, each with its argument, all before the file dialog.
  EXPECT_EQ(Orders(), (std::vector<Order>{{0x02, 0}, {0x02, 2}, {0x66, 0}, {0xC2, 0x5E17}}));
  EXPECT_EQ(gTransfer.target, kTargetEeprom);
  EXPECT_EQ(ui::GetCtrlInt(gShell.mainp, MAINP_RADIO_EEPROM), 1);
  EXPECT_EQ(ReadProjectFile("support.ini"),
            ExpectedFile("COLOR SENSOR SIM V1.0 SN 000001", HardwareBlock(),
                         sensor.CalibrationWords(), sensor.ParameterWords(0)));
  // The log names the saved path, and the path is remembered for the next time.
  EXPECT_EQ(Log(), "HARDWARE INI FILE HAS BEEN SAVED TO:\n" + Path("support.ini") + "\n\n");
  EXPECT_EQ(gRemembered.hardwareFile, Path("support.ini"));

  ASSERT_EQ(dialogs.FileRequests().size(), 1u);
  const ui::FileSelectRequest& r = dialogs.FileRequests()[0];
  EXPECT_EQ(r.title, "HardwareInitialFile");
  EXPECT_EQ(r.defaultFileSpec, "HardwareInitialFile.ini");
  EXPECT_EQ(r.filterList, "*.ini");
  EXPECT_EQ(r.defaultDirectory, dir);
  EXPECT_EQ(r.mode, ui::VAL_SAVE_BUTTON);
  Popups();
}

TEST_F(HardwareFile, CancelWritesNothingButKeepsWhatWasRead) {
  Start();
  ui::SetCtrlVal(MainTab(kPageOffset), TABOFFSET_NUM_GREEN, 0);
  dialogs.QueueFile(ui::VAL_NO_FILE_SELECTED, "");
  Press();
  Popups();
  EXPECT_EQ(Log(), "ATTENTION!   NO FILE WAS SELECTED!\n\n");
  // The read values stay on the panels after a cancel: blue factor 1200 and green offset 8 from
  // the calibration words.
  EXPECT_EQ(ui::GetCtrlInt(MainTab(kPageCalibration), TABCALIB_NUM_CFBLUE), 1200);
  // The green offset set to 0 above was replaced by the sensor's 8.
  EXPECT_EQ(ui::GetCtrlInt(MainTab(kPageOffset), TABOFFSET_NUM_GREEN), 8);
  EXPECT_FALSE(ui::FileExists(Path("HardwareInitialFile.ini")));
}

TEST_F(HardwareFile, AFailedExchangeEndsBeforeTheDialog) {
  struct Case {
    int order;
    sim::Fault fault;
    const char* logStart;
  };
  const Case cases[] = {
      {0x02, sim::Fault::BadDataCrc, "ATTENTION! \nRECEIVED DATA FRAME IS INCORRECT!"},
      {0x66, sim::Fault::BadHeaderCrc, "ATTENTION! \nRECEIVED HEADER FRAME IS INCORRECT!"},
      {0xC2, sim::Fault::BadDataCrc, "ATTENTION! \nRECEIVED DATA FRAME IS INCORRECT!"},
      {0xC2, sim::Fault::Status1, "INVALIDE ORDER NUMBER!"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    ClearLog();
    sensor.ClearRequests();
    // Each case makes exactly one order fail with one fault; the log must start with that fault's
    // message.
    sensor.InjectFault(c.fault, c.order);
    Press();
    EXPECT_EQ(Log().rfind(c.logStart, 0), 0u) << Log();
    // The failing order is the last request, so nothing more was asked after the failure.
    EXPECT_EQ(Orders().back().first, c.order) << "nothing asked after the failure";
  }
  // No case ever reaches the file dialog.
  EXPECT_TRUE(dialogs.FileRequests().empty());
}

TEST_F(HardwareFile, AFileThatCannotBeWrittenIsReported) {
  Start();
  // The directories in this path do not exist, so the write fails.
  const std::string path = Path("missing/dir/support.ini");
  dialogs.QueueFile(ui::VAL_NEW_FILE_SELECTED, path);
  Press();
  EXPECT_EQ(Log(), "ATTENTION!   HARDWARE INI FILE COULD NOT BE WRITTEN TO:\n" + path + "\n\n");
  auto popups = Popups();
  ASSERT_FALSE(popups.empty());
  EXPECT_EQ(popups.back(), "ATTENTION!|The file could not be written!\n" + path);
}

// The real dialog: it starts in the remembered directory, proposes the
// default name and offers the INI files.
TEST_F(HardwareFile, TheRealDialogIsBuiltForTheFile) {
  Start();
  // Takes away the queued dialog provider so that the application's real file dialog opens.
  ui::SetDialogProvider(nullptr);
  QString title, directory;
  QStringList filters, selected;
  // After 200 ms, reads the open modal dialog's title, directory, filters and proposed file, then
  // rejects it, which counts as no file selected.
  QTimer::singleShot(200, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    title = dlg->windowTitle();
    directory = dlg->directory().absolutePath();
    filters = dlg->nameFilters();
    selected = dlg->selectedFiles();
    dlg->reject();
  });
  Press();
  EXPECT_EQ(title, "HardwareInitialFile");
  EXPECT_EQ(directory.toStdString(), dir);
  EXPECT_EQ(filters, (QStringList{"*.ini", "All files (*)"}));
  ASSERT_EQ(selected.size(), 1);
  // The proposed file is the default name inside the remembered directory.
  EXPECT_EQ(selected[0].toStdString(), Path("HardwareInitialFile.ini"));
  EXPECT_EQ(Log(), "ATTENTION!   NO FILE WAS SELECTED!\n\n");
}

}  // namespace
