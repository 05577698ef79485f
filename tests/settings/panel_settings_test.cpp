// The panel settings file: what start-up takes from it and what closing writes.
#include "gui/settings/panel_settings.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <climits>
#include <cstdlib>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "com232/link.h"
#include "gui/settings/remembered.h"
#include "gui/settings/settings_dir.h"
#include "gui/shell/shell.h"
#include "gui/teach/table_attributes.h"
#include "support/app_fixture.h"
#include "ui/ini.h"
#include "ui/serial.h"
#include "ui/ui.h"
#include "ui/utf8.h"

namespace {

// The tests start the application themselves, so a settings file written before StartApp is the
// one that start-up reads. These helpers read values back from the main window's tabs and from the
// written file.
class PanelSettings : public AppFixture {
 protected:
  // Collects the host combo's list entries in display order, by index from zero up to the reported
  // count. An empty list gives an empty vector, which is how "no remembered servers" is checked.
  std::vector<std::string> Hosts() const {
    std::vector<std::string> out;
    for (int i = 0; i < ui::GetNumListItems(MainTab(kPageComm), TABCOMM_COMBO_HOST); ++i)
      out.push_back(ui::GetLabelFromIndex(MainTab(kPageComm), TABCOMM_COMBO_HOST, i));
    return out;
  }
  // Closes the program as the window's close box does.
  void Close() { ui::FirePanelEvent(gShell.mainp, ui::EVENT_CLOSE); }
  // Returns the raw bytes of the settings file in the project directory, so that comparisons see
  // the exact CRLF line endings, quoting and escapes.
  std::string Written() const { return ReadProjectFile("PanelSettings.cfg"); }
  // Each pair is a zero-based teach row and the colour it must show. One row appears in four
  // tables: teach table column 6, attributes column 2 and group table column 2 at one-based row
  // r+1, and the hold table one row further down. Row 0 is therefore checked at hold row 2.
  void ExpectRowColors(const std::vector<std::pair<int, int>>& rowColors) {
    for (auto [row, color] : rowColors) {
      // Makes a failing cell report which row was being checked.
      SCOPED_TRACE(row);
      EXPECT_EQ(ui::GetTableCellColor(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, 6, row + 1),
                color);
      EXPECT_EQ(
          ui::GetTableCellColor(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, 2, row + 1),
          color);
      EXPECT_EQ(ui::GetTableCellColor(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_GROUP, 2, row + 1),
                color);
      EXPECT_EQ(ui::GetTableCellColor(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_HOLD, 2, row + 2),
                color);
    }
  }
  // Takes the start-up's failed connect off the record.
  void ForgetStartUpFailure() {
    // The popups are fetched and thrown away, so the later exact Popups() comparisons see only
    // what the test itself causes.
    ClearLog();
    Popups();
  }
};

// With no settings file, start-up uses defaults: protocol 0, COM port 1, baud index 4, an empty
// host with no list entries, the default TCP port text, and parameter and record files named
// inside the project directory `dir`.
TEST_F(PanelSettings, NoFile) {
  ASSERT_TRUE(StartApp());
  ForgetStartUpFailure();
  EXPECT_EQ(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_RING_PROTOCOL), 0);
  EXPECT_EQ(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_NUM_COMPORT), 1);
  EXPECT_EQ(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_RING_BAUDRATE), 4);
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_COMBO_HOST), "");
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_PORTNUMBER), kDefaultTcpPortText);
  EXPECT_TRUE(Hosts().empty());
  // The layout's placement: on screen with room for the title bar.
  EXPECT_EQ(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_LEFT), 10);
  EXPECT_EQ(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_TOP), 40);
  // The proposed file paths default to fixed names inside the project directory, and the recorder
  // tab shows the record path.
  EXPECT_EQ(gRemembered.parameterFile, dir + "/Parameter.ini");
  EXPECT_EQ(gRemembered.recordFile, dir + "/RecordFile.dat");
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageRecorder), TABREC_TEXTBOX_FILE),
            dir + "/RecordFile.dat");
  // Spot checks of the default row colours: rows 0, 15 and 30 are red (0xFF0000), row 3 is black
  // and row 1 is 0x80FF00.
  ExpectRowColors({{0, 0xFF0000}, {15, 0xFF0000}, {30, 0xFF0000}, {3, 0x000000}, {1, 0x80FF00}});
  // The start-up connect tried COM1 at 115200 baud.
  EXPECT_EQ(gChannel.port, 1);
  // The channel's port and baud index equal the control defaults checked above, so the connect
  // attempt used the defaults.
  EXPECT_EQ(gChannel.baudIndex, 4);
}

// When FILE TYPE is not "Panel Settings", the whole file is dropped. The protocol, port text,
// panel id, host list and row colour stay at their defaults, even though the section and key names
// are ones the program reads.
TEST_F(PanelSettings, FileOfAnotherTypeIsIgnoredWhole) {
  ui::IniText ini;
  ini.PutString("GENERAL INFO", "FILE TYPE:", "Parameter File");
  ini.PutString("GENERAL INFO", "PANEL ID:", "FOREIGN");
  ini.PutInt("COMMUNICATION SETTINGS", "COMPROTOCOL", 1);
  ini.PutString("COMMUNICATION SETTINGS", "PORT NUMBER", "4711");
  ini.PutInt("IP ADDRESSES", "LIST ITEMS", 1);
  ini.PutString("IP ADDRESSES", "IP ADDR 1", "sensor-7");
  ini.PutInt("TABLE ATTR OF TEACH VECTOR 0", "Row color", 0x123456);
  // Written before StartApp because the settings are read during start-up.
  ASSERT_TRUE(ini.WriteFile(dir + "/PanelSettings.cfg"));
  ASSERT_TRUE(StartApp());
  ForgetStartUpFailure();
  EXPECT_EQ(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_RING_PROTOCOL), 0);
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_PORTNUMBER), kDefaultTcpPortText);
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_ID), "");
  EXPECT_TRUE(Hosts().empty());
  // Row 0 keeps its default red, not the file's 0x123456.
  ExpectRowColors({{0, 0xFF0000}});
}

TEST_F(PanelSettings, WindowPlacement) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> keys;
    bool maximised;
    int left, top, width, height;
  };
  // FULLSCREEN 2 gives a maximised window. FULLSCREEN 0 with no position keys gives the layout's
  // 10,40 and 790x548. FULLSCREEN 0 with all four keys takes them as written.
  const Case cases[] = {
      {"maximised; stored values unused",
       {{"MAINPANEL FULLSCREEN", 2}, {"MAINPANEL LEFT", 100}, {"MAINPANEL WIDTH", 600}},
       true,
       0,
       0,
       0,
       0},
      {"normal without position keys", {{"MAINPANEL FULLSCREEN", 0}}, false, 10, 40, 790, 548},
      {"normal with all keys",
       {{"MAINPANEL FULLSCREEN", 0},
        {"MAINPANEL LEFT", 120},
        {"MAINPANEL TOP", 80},
        {"MAINPANEL WIDTH", 900},
        {"MAINPANEL HEIGHT", 600}},
       false,
       120,
       80,
       900,
       600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::IniText ini;
    ini.PutString("GENERAL INFO", "FILE TYPE:", "Panel Settings");
    // Only the case's own keys are written, so a missing key is tested as really missing.
    for (auto [k, v] : c.keys) ini.PutInt("PANEL POSITION", k, v);
    ASSERT_TRUE(ini.WriteFile(dir + "/PanelSettings.cfg"));
    ASSERT_TRUE(StartApp());
    ForgetStartUpFailure();
    // The zoom state is compared as maximised or not against the case's flag.
    EXPECT_EQ(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_WINDOW_ZOOM) == ui::VAL_MAXIMIZE,
              c.maximised);
    // A maximised window's geometry depends on the screen, so only normal windows have their four
    // values checked.
    if (!c.maximised) {
      EXPECT_EQ(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_LEFT), c.left);
      EXPECT_EQ(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_TOP), c.top);
      EXPECT_EQ(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_WIDTH), c.width);
      EXPECT_EQ(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_HEIGHT), c.height);
    }
    // Each case runs a full start-up and shutdown, and the fixture's started flag is cleared by
    // hand so that the next StartApp starts afresh.
    ShutdownApplication();
    started = false;
  }
}

// A damaged file that puts the window far beyond any screen, or makes it
// larger than any memory could paint, leaves a window the desktop can hold (or
// 4096 pixels, when the desktop is smaller).
TEST_F(PanelSettings, WindowPlacementFarBeyondAnyScreen) {
  ui::IniText ini;
  ini.PutString("GENERAL INFO", "FILE TYPE:", "Panel Settings");
  // Each key is damaged in its own way: INT_MIN left, a huge top, INT_MAX width, an oversized
  // height. Each must be brought into range independently.
  for (auto [k, v] : {std::pair{"MAINPANEL FULLSCREEN", 0},
                      {"MAINPANEL LEFT", INT_MIN},
                      {"MAINPANEL TOP", 99999999},
                      {"MAINPANEL WIDTH", INT_MAX},
                      {"MAINPANEL HEIGHT", 100000}})
    ini.PutInt("PANEL POSITION", k, v);
  ASSERT_TRUE(ini.WriteFile(dir + "/PanelSettings.cfg"));
  ASSERT_TRUE(StartApp());
  ForgetStartUpFailure();
  // Negative positions are allowed, but the magnitude of each value is held to 4096. Streaming `a`
  // names the attribute when a check fails.
  for (ui::PanelAttr a : {ui::ATTR_LEFT, ui::ATTR_TOP, ui::ATTR_WIDTH, ui::ATTR_HEIGHT}) {
    int v = ui::GetPanelAttribute(gShell.mainp, a);
    EXPECT_LE(std::abs(v), 4096) << a;
  }
  // Width and height must also stay above zero, so bounding cannot shrink the window to nothing.
  EXPECT_GT(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_WIDTH), 0);
  EXPECT_GT(ui::GetPanelAttribute(gShell.mainp, ui::ATTR_HEIGHT), 0);
}

// LIST ITEMS claims 15, but IP ADDR 2 is absent and IP ADDR 11 to 15 are not taken. The list holds
// entries 1 and 3 through 10 in order, nine hosts, with no gap left for the missing key.
TEST_F(PanelSettings, ServerListAndPaths) {
  ui::IniText ini;
  ini.PutString("GENERAL INFO", "FILE TYPE:", "Panel Settings");
  ini.PutString("DIRECTORIES", "RECORDER FILE", "/data/line 3/rec.dat");
  ini.PutString("DIRECTORIES", "HARDWARE INI FILE", "/data/hw.ini");
  ini.PutInt("IP ADDRESSES", "LIST ITEMS", 15);
  for (int i = 1; i <= 15; ++i)
    if (i != 2)
      ini.PutString("IP ADDRESSES", "IP ADDR " + std::to_string(i), "host" + std::to_string(i));
  ASSERT_TRUE(ini.WriteFile(dir + "/PanelSettings.cfg"));
  ASSERT_TRUE(StartApp());
  ForgetStartUpFailure();
  EXPECT_EQ(Hosts(), (std::vector<std::string>{"host1", "host3", "host4", "host5", "host6", "host7",
                                               "host8", "host9", "host10"}));
  // Without a key the dialogs start in the project directory itself.
  EXPECT_EQ(gRemembered.parameterFile, dir);
  EXPECT_EQ(gRemembered.tableAttributesFile, dir);
  EXPECT_EQ(gRemembered.hardwareFile, "/data/hw.ini");
  EXPECT_EQ(gRemembered.recordFile, "/data/line 3/rec.dat");
}

// Closing rewrites the whole file in a fixed order. GENERAL INFO, PANEL POSITION, DIRECTORIES, IP
// ADDRESSES and COMMUNICATION SETTINGS come first, then the 31 row sections, then sections the
// program does not read. Each line is `KEY = value` ending in CRLF, with a blank line after each
// section.
TEST_F(PanelSettings, ClosingWritesTheFileByteForByte) {
  UseTcpSensor();
  // The fixture's TCP sensor supplies the port number that must come back in PORT NUMBER.
  const std::string port = std::to_string(tcp->Port());
  AppFixture::Settings s;
  s.protocol = 1;
  s.host = "127.0.0.1";
  s.portText = port;
  s.hosts = {"127.0.0.1"};
  // WriteSettings makes the base file. The block below reopens it to add a panel id, the window
  // placement, two row entries and a foreign section.
  WriteSettings(s);
  {
    ui::IniText ini;
    ASSERT_TRUE(ini.ReadFile(dir + "/PanelSettings.cfg"));
    ini.PutString("GENERAL INFO", "PANEL ID:", "LINE 3");
    for (auto [k, v] : {std::pair{"MAINPANEL FULLSCREEN", 0},
                        {"MAINPANEL LEFT", 10},
                        {"MAINPANEL TOP", 40},
                        {"MAINPANEL WIDTH", 790},
                        {"MAINPANEL HEIGHT", 548}})
      ini.PutInt("PANEL POSITION", k, v);
    // Quotes inside a value are written back escaped with a backslash, as the expected row 1 text
    // shows.
    ini.PutString("TABLE ATTR OF TEACH VECTOR 1", "Row specification", "dark \"blue\" lid");
    ini.PutInt("TABLE ATTR OF TEACH VECTOR 2", "Row color", 0x00FF00);
    ini.PutString("NOTES OF ANOTHER TOOL", "Kept", "yes");
    ASSERT_TRUE(ini.WriteFile(dir + "/PanelSettings.cfg"));
  }
  ASSERT_TRUE(StartApp());
  Close();

  // HARDWARE INI FILE and TABLE ATTRIBUTES FILE fall back to dir itself, while RECORDER FILE is
  // dir/RecordFile.dat. COMPORT 1 and BAUDRATE 4 are written even though the protocol is 1.
  std::string expected =
      "[GENERAL INFO]\r\n"
      "FILE TYPE: = \"Panel Settings\"\r\n"
      "SCOPE VERSION: = \"COLMIRA3-Rarev V4.2\"\r\n"
      "PANEL ID: = \"LINE 3\"\r\n"
      "\r\n"
      "[PANEL POSITION]\r\n"
      "MAINPANEL FULLSCREEN = 0\r\n"
      "MAINPANEL LEFT = 10\r\n"
      "MAINPANEL TOP = 40\r\n"
      "MAINPANEL WIDTH = 790\r\n"
      "MAINPANEL HEIGHT = 548\r\n"
      "\r\n"
      "[DIRECTORIES]\r\n"
      "PARAMETER FILE = \"" +
      dir +
      "\"\r\n"
      "RECORDER FILE = \"" +
      dir +
      "/RecordFile.dat\"\r\n"
      "HARDWARE INI FILE = \"" +
      dir +
      "\"\r\n"
      "TABLE ATTRIBUTES FILE = \"" +
      dir +
      "\"\r\n"
      "\r\n"
      "[IP ADDRESSES]\r\n"
      "LIST ITEMS = 1\r\n"
      "IP ADDR 1 = \"127.0.0.1\"\r\n"
      "\r\n"
      "[COMMUNICATION SETTINGS]\r\n"
      "COMPROTOCOL = 1\r\n"
      "COMPORT = 1\r\n"
      "BAUDRATE = 4\r\n"
      "IP ADRESS = \"127.0.0.1\"\r\n"
      "PORT NUMBER = \"" +
      port +
      "\"\r\n"
      "\r\n";
  // The 31 row sections follow in index order, and every row writes both keys. Colours are written
  // in decimal from kDefaultRowColors, except row 2, which carries the file's 0x00FF00 (65280). An
  // empty specification is written as "".
  for (int r = 0; r < 31; ++r) {
    int color = r == 2 ? 0x00FF00 : kDefaultRowColors[r];
    // In source form this is the file text dark \"blue\" lid.
    std::string rowText = r == 1 ? "dark \\\"blue\\\" lid" : "";
    expected += "[TABLE ATTR OF TEACH VECTOR " + std::to_string(r) + "]\r\n" +
                "Row color = " + std::to_string(color) + "\r\n" + "Row specification = \"" +
                rowText + "\"\r\n\r\n";
  }
  // The foreign section comes last, after all the sections the program writes.
  expected += "[NOTES OF ANOTHER TOOL]\r\nKept = \"yes\"\r\n\r\n";
  std::string first = Written();
  EXPECT_EQ(first, expected);

  // A second run that changes nothing writes the same bytes.
  ShutdownApplication();
  started = false;
  ASSERT_TRUE(StartApp());
  Close();
  // The first close's output is the second run's input, so equal bytes show that reading and
  // writing reverse each other for this content.
  EXPECT_EQ(Written(), first);
}

// Texts in any script come back unchanged from any number of runs: the file
// holds them whole, and a limit counts characters, not bytes.
TEST_F(PanelSettings, TextSurvivesTenCloseStartCycles) {
  // The loop appends one character at a time until CutToChars(id, 98) stops returning id
  // unchanged. One character per step means it stops at exactly 99 counted characters, which the
  // assert confirms.
  std::string id =
      "Linie 3 \xe2\x80\x93 Pr\xc3\xbc"
      "fstand \xc3\x98"
      "12 \xc2\xab"
      "gr\xc3\xbcn\xc2\xbb "
      "\xe6\x97\xa5\xe6\x9c\xac \xe2\x82\xac \xf0\x9f\x99\x82 ";
  while (ui::CutToChars(id, 98) == id) id += "\xc3\xa4";
  // 99 characters as the field counts them (the last one past U+FFFF counts
  // two), far more bytes.
  ASSERT_EQ(ui::CutToChars(id, 99), id);
  // The current host text and the one list entry differ, so the test tells the combo's value apart
  // from its list.
  const std::string host = "sens\xc3\xb6r-7.w\xc3\xabrk.example";
  const std::string listed =
      "pr\xc3\xbc"
      "fstand-\xce\xb1";
  // The row text holds quotes and a backslash, which the file has to escape and read back
  // unchanged.
  const std::string row = "Deckel \xc2\xbd \"blau\" \\ \xc3\x84\xc3\x96\xc3\x9c\xc3\x9f";
  ASSERT_TRUE(StartApp());
  ForgetStartUpFailure();
  const int comm = MainTab(kPageComm);
  ui::SetCtrlVal(comm, TABCOMM_STR_ID, id);
  ui::InsertListItem(comm, TABCOMM_COMBO_HOST, -1, listed, 0);
  ui::SetCtrlVal(comm, TABCOMM_COMBO_HOST, host);
  // Attributes row 5 is teach row 4's specification, since the table rows are one-based.
  ui::SetTableCellVal(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, 1, 5, row);

  std::string first;
  // Each cycle closes (writing the file), compares the file with the first close's bytes, restarts
  // and checks every value read back. Later cycles catch drift such as escapes that grow on each
  // rewrite.
  for (int cycle = 1; cycle <= 10; ++cycle) {
    SCOPED_TRACE(cycle);
    Close();
    if (cycle == 1) first = Written();
    EXPECT_EQ(Written(), first);
    ShutdownApplication();
    started = false;
    ASSERT_TRUE(StartApp());
    ForgetStartUpFailure();
    EXPECT_EQ(ui::GetCtrlString(comm, TABCOMM_STR_ID), id);
    // The recorder tab's id field shows the same panel id after start-up.
    EXPECT_EQ(ui::GetCtrlString(MainTab(kPageRecorder), TABREC_STR_ID), id);
    EXPECT_EQ(ui::GetCtrlString(comm, TABCOMM_COMBO_HOST), host);
    EXPECT_EQ(Hosts(), std::vector<std::string>{listed});
    EXPECT_EQ(ui::GetTableCellString(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, 1, 5), row);
  }
}

// The file holds single-byte text. The controls receive its UTF-8 form, and the next close writes
// UTF-8.
TEST_F(PanelSettings, FileOfAnEightBitToolIsReadAsLatin1) {
  WriteProjectFile("PanelSettings.cfg",
                   "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n"
                   "PANEL ID: = \"Pr\xfc"
                   "fstand M\xfcller\"\r\n\r\n"
                   "[TABLE ATTR OF TEACH VECTOR 0]\r\nRow color = 255\r\n"
                   "Row specification = \"gr\xfcn \xb0"
                   "C\"\r\n\r\n");
  ASSERT_TRUE(StartApp());
  ForgetStartUpFailure();
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_ID),
            "Pr\xc3\xbc"
            "fstand M\xc3\xbcller");
  // Attributes row 1, column 1 is teach row 0's specification.
  EXPECT_EQ(ui::GetTableCellString(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, 1, 1),
            "gr\xc3\xbcn \xc2\xb0"
            "C");
  Close();
  EXPECT_NE(Written().find("PANEL ID: = \"Pr\xc3\xbc"
                           "fstand M\xc3\xbcller\""),
            std::string::npos);
}

// A file that something filled with sections of its own starts fast and is
// cut back to a sane size by the next rewrite; what the program reads stays.
TEST_F(PanelSettings, UnknownSectionsAreCarriedOverWithinBounds) {
  // The 300000 junk sections make a file of several megabytes. The keys the program reads in
  // SERIAL DEVICES and row 7 come after all of them, so they must still be found past the junk.
  std::string file =
      "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\nPANEL ID: = \"LINE 9\"\r\n\r\n"
      "[NOTES OF ANOTHER TOOL]\r\nKept = \"yes\"\r\n\r\n";
  for (int i = 0; i < 300000; ++i) file += "[JUNK " + std::to_string(i) + "]\r\nK = 1\r\n\r\n";
  file += "[SERIAL DEVICES]\r\nCOM4 = \"" + dir + "/ttyUSB-late\"\r\n\r\n";
  file += "[TABLE ATTR OF TEACH VECTOR 7]\r\nRow color = 4660\r\nRow specification = \"\"\r\n";
  WriteProjectFile("PanelSettings.cfg", file);
  ASSERT_TRUE(StartApp());
  ForgetStartUpFailure();
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_ID), "LINE 9");
  // ComDeviceName(4) returns the device that the SERIAL DEVICES entry maps to COM4.
  EXPECT_EQ(ui::ComDeviceName(4), dir + "/ttyUSB-late");
  EXPECT_EQ(ui::GetTableCellColor(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, 2, 8), 4660);
  Close();

  ui::IniText written;
  ASSERT_TRUE(written.ReadFile(dir + "/PanelSettings.cfg"));
  size_t junk = 0;
  // rfind with a start position of 0 is a starts-with test, used here to count the junk sections
  // that were carried over.
  for (const std::string& name : written.SectionNames()) junk += name.rfind("JUNK ", 0) == 0;
  EXPECT_EQ(junk, 63u);  // with the other tool's notes, 64 sections it does not know
  EXPECT_TRUE(written.HasSection("NOTES OF ANOTHER TOOL"));
  // The first junk section is among those kept.
  EXPECT_TRUE(written.HasSection("JUNK 0"));
  std::string device;
  // SERIAL DEVICES, which came after all the junk, is still written.
  EXPECT_TRUE(written.GetString("SERIAL DEVICES", "COM4", device));
  EXPECT_LT(Written().size(), 16u * 1024);
}

TEST_F(PanelSettings, SerialDeviceMapFeedsTheComPorts) {
  // The device map is cleared, so the only route from COM4 to the pty path is the file's SERIAL
  // DEVICES entry.
  UsePtySensor(4);
  ui::ClearComDevices();  // the map must come from the file
  AppFixture::Settings s;
  s.comPort = 4;
  s.comDevice = PtyPath();
  WriteSettings(s);
  ASSERT_TRUE(StartApp());
  EXPECT_EQ(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_RING_DEVICE), PtyPath());
  // The log shows the connect attempt followed by the sensor's identification line, so the mapped
  // device was opened.
  EXPECT_EQ(Log(), "TRY TO CONNECT!\nCOLOR SENSOR SIM V1.0 SN 000001\n\n");
  Close();
  ui::IniText written;
  ASSERT_TRUE(written.ReadFile(dir + "/PanelSettings.cfg"));
  std::string device;
  // Closing writes the map back under the same key.
  EXPECT_TRUE(written.GetString("SERIAL DEVICES", "COM4", device));
  EXPECT_EQ(device, PtyPath());
}

// Committing Accept writes the settings file at once, without closing, and switches to the
// parameters page.
TEST_F(PanelSettings, AcceptWritesTheSettingsAndShowsTheParameters) {
  StartWithTcpSensor();
  ui::SetCtrlVal(MainTab(kPageComm), TABCOMM_STR_ID, "CHECKER 2");
  ui::FireCtrlEvent(MainTab(kPageComm), TABCOMM_BUTTON_ACCEPT, ui::EVENT_COMMIT);
  EXPECT_EQ(ActiveMainPage(), kPageParameters);
  ui::IniText written;
  ASSERT_TRUE(written.ReadFile(dir + "/PanelSettings.cfg"));
  std::string id;
  written.GetString("GENERAL INFO", "PANEL ID:", id);
  EXPECT_EQ(id, "CHECKER 2");
}

TEST(SettingsDir, OwnDirectoryWhileWritableElseTheUsersConfiguration) {
  struct Case {
    bool writable;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {true, "/cfg", "/home/u", "/opt/tool"},
      {false, "/cfg", "/home/u", "/cfg/Colmira3V42"},
      {false, nullptr, "/home/u", "/home/u/.config/Colmira3V42"},
      {false, "", "/home/u", "/home/u/.config/Colmira3V42"},
      {false, "relative/cfg", "/home/u", "/home/u/.config/Colmira3V42"},
      {false, nullptr, nullptr, "/opt/tool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A writable program directory wins. Otherwise XDG_CONFIG_HOME/Colmira3V42 is used when
    // XDG_CONFIG_HOME is set, non-empty and absolute, else home/.config/Colmira3V42. With neither
    // variable set, the unwritable program directory is returned.
    EXPECT_EQ(ChooseSettingsDir("/opt/tool", c.writable, c.xdg, c.home), c.expected);
  }
}

// An installed program cannot write beside itself: the settings and the files
// it proposes move to the user's configuration directory, which it creates.
TEST_F(PanelSettings, UnwritableProgramDirectoryUsesTheConfigurationDirectory) {
  // This directory is never created, so start-up finds the program directory unwritable.
  const std::string programDir = dir + "/no-such-program-dir";
  const std::string config = dir + "/config";
  // The environment belongs to the whole process, so the old value is saved and put back after the
  // run.
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  ui::SetProjectDir(programDir);
  ASSERT_TRUE(StartApp());
  ui::SetCtrlVal(MainTab(kPageComm), TABCOMM_STR_ID, "INSTALLED");
  Close();
  // Restored before the file checks, so a failing ReadFile assertion below still leaves the
  // environment as it was.
  if (oldXdg)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  ui::IniText written;
  // Only `config` is named by the test; the Colmira3V42 directory below it comes from the program.
  ASSERT_TRUE(written.ReadFile(config + "/Colmira3V42/PanelSettings.cfg"));
  std::string id;
  written.GetString("GENERAL INFO", "PANEL ID:", id);
  EXPECT_EQ(id, "INSTALLED");
  // The proposed parameter and record files follow into the configuration directory.
  EXPECT_EQ(gRemembered.parameterFile, config + "/Colmira3V42/Parameter.ini");
  EXPECT_EQ(gRemembered.recordFile, config + "/Colmira3V42/RecordFile.dat");
}

}  // namespace
