// The table attributes page: row colours by hand and from the live colour,
// reset, and the table-attributes file with its dialog and popups.
#include "gui/teach/table_attributes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Colmira3V42_uir.h"
#include "gui/live/go_loop.h"
#include "gui/live/live_state.h"
#include "gui/settings/panel_settings.h"
#include "gui/settings/remembered.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/dialogs.h"
#include "ui/ui.h"

namespace {

// Popups are recorded as "title|message". These texts must match the program's own text byte for
// byte, spelling included.
const std::string kNoFile = "ATTENTION!|No file was selected!";
const std::string kNotRead = "ATTENTION!|No parameter where read!";
const std::string kAskType =
    "ATTENTION!|Selected file is not a table attributes file! \nDo you want to proceed anyway?";
const std::string kAskVersion =
    "ATTENTION!|Selected file and scope version do not match! \nDo you want to proceed anyway?";
const std::string kAskReset = "ATTENTION!|Do you really want to reset the table?";
const std::string kMissingRows =
    "Attention!|Following teach vectors could not be read \nand where set to default value:\n\n";

// Every table-attributes file starts with this header, and Save writes exactly this before the row
// sections.
const std::string kHeader =
    "[GENERAL INFO]\r\n"
    "FILE TYPE: = \"Table Attributes\"\r\n"
    "SCOPE VERSION: = \"COLMIRA3-Rarev V4.2\"\r\n"
    "\r\n";

// The 31 row sections as the file format describes them, written by hand;
// `specs` holds each row's text as it appears between the quotes.
std::string RowSections(const std::vector<int>& colors, const std::vector<std::string>& specs) {
  std::string s;
  // `colors` and `specs` need at least 31 entries each. Colours are written in decimal.
  for (int r = 0; r < 31; ++r)
    s += "[TABLE ATTR OF TEACH VECTOR " + std::to_string(r) +
         "]\r\nRow color = " + std::to_string(colors[r]) + "\r\nRow specification = \"" + specs[r] +
         "\"\r\n\r\n";
  return s;
}

std::vector<int> DefaultColors() {
  // Only the first 31 entries are taken; the reset test reaches index 40 of the same table.
  return std::vector<int>(kDefaultRowColors, kDefaultRowColors + 31);
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  // Asserting the text was found makes a stale edit fail the test instead of silently loading the
  // unedited file. Only the first occurrence is replaced.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class TableAttributes : public AppFixture {
 protected:
  void Start() {
    ASSERT_TRUE(StartApp());
    // The start-up log and popups are cleared, so each test's exact popup checks see only its own.
    ClearLog();
    Popups();  // the start-up's failed connect
  }
  int Attr() const { return MainTab(kPageTableAttributes); }
  void Commit(int ctrl) { ui::FireCtrlEvent(Attr(), ctrl, ui::EVENT_COMMIT); }
  // Setting the value alone runs nothing; the commit event triggers the page's handler.
  void SetMode(int mode) {
    ui::SetCtrlVal(Attr(), TABATTR_RING_COLORMODE, mode);
    Commit(TABATTR_RING_COLORMODE);
  }
  // The row is selected first, then the colour is committed, then SET applies it to that row.
  void Set(int row, int color) {
    ui::SetCtrlVal(Attr(), TABATTR_NUM_ROW, row);
    ui::SetCtrlVal(Attr(), TABATTR_COLORNUM_COLOR, color);
    Commit(TABATTR_COLORNUM_COLOR);
    Commit(TABATTR_BUTTON_SET);
  }
  void SetSpec(int row, const std::string& text) {
    // Column 1 holds the specifications, and table rows are one-based.
    ui::SetTableCellVal(Attr(), TABATTR_TABLE_ATTR, 1, row + 1, text);
  }
  std::string RowText(int row) const {
    return ui::GetTableCellString(Attr(), TABATTR_TABLE_ATTR, 1, row + 1);
  }
  // The colour of row r in each of its four cells.
  std::vector<int> Cells(int r) const {
    int teach = MainTab(kPageTeachTable), gh = MainTab(kPageGroupHold);
    // The hold table is one row further down than the other three.
    return {ui::GetTableCellColor(teach, TABTEACH_TABLE_TEACH, 6, r + 1),
            ui::GetTableCellColor(Attr(), TABATTR_TABLE_ATTR, 2, r + 1),
            ui::GetTableCellColor(gh, TABGRPHOLD_TABLE_GROUP, 2, r + 1),
            ui::GetTableCellColor(gh, TABGRPHOLD_TABLE_HOLD, 2, r + 2)};
  }
  void ExpectRow(int r, int color) {
    SCOPED_TRACE("row " + std::to_string(r));
    // Checks the displayed cells and gRowColors together, so the screen and the stored table must
    // agree.
    EXPECT_EQ(Cells(r), std::vector<int>(4, color));
    EXPECT_EQ(gRowColors[r], color);
  }
  // The colour of row r's tolerance figure in the 2D colour graph.
  static int Overlay(int r) {
    auto plane = ui::GetGraphPlots(DataTab(kPage2D), TAB2D_GRAPH_PLANE);
    // Anything other than 31 plots gives -1, which matches no colour, so the check fails visibly.
    return plane.size() == 31u ? plane[static_cast<size_t>(r)].color : -1;
  }
  std::string Path(const std::string& name) const { return dir + "/" + name; }

  // SAVE or LOAD with the dialog answering `result` and `path` and the confirm
  // popups that follow answered in turn; returns the popups after the dialog.
  std::vector<std::string> FileAction(int button, int result, const std::string& path,
                                      const std::vector<int>& confirms = {}) {
    // Answers are queued before the commit because the handler uses them while it runs.
    dialogs.QueueFile(result, path);
    for (int answer : confirms) dialogs.QueueConfirm(answer);
    Commit(button);
    std::vector<std::string> popups = Popups();
    EXPECT_FALSE(popups.empty());
    if (popups.empty()) return popups;
    // The first recorded entry is the file dialog itself, titled TableAttributes. It is removed,
    // so only the popups that follow are returned.
    EXPECT_EQ(popups.front().rfind("TableAttributes|", 0), 0u) << popups.front();
    popups.erase(popups.begin());
    return popups;
  }
  std::vector<std::string> Save(const std::string& name) {
    // Save answers as a newly chosen file and Load as an existing one, both inside the project
    // directory.
    return FileAction(TABATTR_BUTTON_SAVE, ui::VAL_NEW_FILE_SELECTED, Path(name));
  }
  std::vector<std::string> Load(const std::string& name, const std::vector<int>& confirms = {}) {
    return FileAction(TABATTR_BUTTON_LOAD, ui::VAL_EXISTING_FILE_SELECTED, Path(name), confirms);
  }
};

TEST_F(TableAttributes, SetColoursTheFourCellsAndTheOverlay) {
  Start();
  ExpectRow(0, 0xFF0000);
  ExpectRow(3, 0x000000);
  ExpectRow(30, 0xFF0000);

  ExpectRow(15, 0xFF0000);

  // Setting row 4 changes its four cells and its graph overlay but neither neighbour. Row 5 keeps
  // its default 0xFFFF00.
  Set(4, 0x00FF00);
  ExpectRow(4, 0x00FF00);
  EXPECT_EQ(Overlay(4), 0x00FF00);
  ExpectRow(3, 0x000000);  // its neighbours keep theirs
  ExpectRow(5, 0xFFFF00);
  EXPECT_EQ(Overlay(5), 0xFFFF00);
  // On the last row the hold table's cell is at row 32.
  Set(30, 0x123456);  // the last row: hold-table row 32
  ExpectRow(30, 0x123456);
  EXPECT_EQ(Overlay(30), 0x123456);
  Set(0, 0xFFFFFF);
  ExpectRow(0, 0xFFFFFF);
  // Setting colours raises no popup.
  EXPECT_EQ(Popups(), std::vector<std::string>{});
}

TEST_F(TableAttributes, AutomaticModeDimsTheManualControlsAndShowsTheLiveColour) {
  Start();
  const int manual[] = {TABATTR_NUM_ROW, TABATTR_COLORNUM_COLOR, TABATTR_BUTTON_SET};
  auto liveShown = [] {
    return ui::GetCtrlAttribute(gShell.datap, DATAP_COLORNUM_LIVE, ui::ATTR_VISIBLE) == 1;
  };
  EXPECT_FALSE(liveShown());
  // The order 1, 0, 1 checks the switch in both directions. The three manual controls are dimmed,
  // and the live field shown, only in mode 1.
  for (int mode : {1, 0, 1}) {
    SCOPED_TRACE(mode);
    SetMode(mode);
    for (int c : manual) EXPECT_EQ(Dimmed(Attr(), c), mode == 1);
    EXPECT_EQ(liveShown(), mode == 1);
    EXPECT_EQ(RowColorsFollowLive(), mode == 1);
  }

  // Every frame brings its colour into the field; a taught row takes it.
  gLive.frame[kLiveRed] = 4095;
  gLive.frame[kLiveGreen] = 2048;
  gLive.frame[kLiveBlue] = 16;
  ShowLiveFrame();
  // 0xFF8001 matches each channel shifted right by four bits: 4095 gives 0xFF, 2048 gives 0x80 and
  // 16 gives 0x01.
  EXPECT_EQ(ui::GetCtrlInt(gShell.datap, DATAP_COLORNUM_LIVE), 0xFF8001);
  // In automatic mode the taught row takes the live colour in all four cells.
  ColorTaughtRow(7);
  ExpectRow(7, 0xFF8001);
  SetMode(0);
  ColorTaughtRow(8);  // manual: the row keeps its colour
  EXPECT_EQ(gRowColors[8], kDefaultRowColors[8]);
  EXPECT_EQ(Popups(), std::vector<std::string>{});
}

TEST_F(TableAttributes, ResetAsksThenRestoresDefaultsAndClearsTheTexts) {
  Start();
  Set(2, 0x111111);
  for (int r = 0; r < 31; ++r) SetSpec(r, "row " + std::to_string(r));
  // gRowColors has entries beyond the 31 teach rows, and reset restores those too.
  gRowColors[40] = 0x222222;  // beyond the teach rows, the table is restored too

  // Answer 0 declines: the popup is shown but row 2's colour and the texts stay.
  dialogs.QueueConfirm(0);
  Commit(TABATTR_BUTTON_RESET);
  EXPECT_EQ(Popups(), std::vector<std::string>{kAskReset});
  ExpectRow(2, 0x111111);
  EXPECT_EQ(RowText(30), "row 30");

  // Answer 1 confirms: all 31 rows and overlays return to the defaults and every text is cleared.
  dialogs.QueueConfirm(1);
  Commit(TABATTR_BUTTON_RESET);
  EXPECT_EQ(Popups(), std::vector<std::string>{kAskReset});
  for (int r = 0; r < 31; ++r) {
    ExpectRow(r, kDefaultRowColors[r]);
    EXPECT_EQ(Overlay(r), kDefaultRowColors[r]);
    EXPECT_EQ(RowText(r), "") << r;
  }
  EXPECT_EQ(gRowColors[40], kDefaultRowColors[40]);
}

TEST_F(TableAttributes, SaveWritesTheRowSectionsAfterTheHeader) {
  Start();
  std::vector<int> colors = DefaultColors();
  std::vector<std::string> specs(31);
  Set(4, 0x00FF00);
  colors[4] = 0x00FF00;
  SetSpec(0, "red caps");
  specs[0] = "red caps";
  SetSpec(12, "say \"green\"\\ok");
  // The file escapes each quote as \" and each backslash as \\, so the typed text say "green"\ok
  // is written as say \"green\"\\ok.
  specs[12] = "say \\\"green\\\"\\\\ok";

  EXPECT_EQ(Save("TableAttributes.ini"), std::vector<std::string>{});
  const std::string file = ReadProjectFile("TableAttributes.ini");
  EXPECT_EQ(file, kHeader + RowSections(colors, specs));
  // 16711680 is 0xFF0000 in decimal.
  EXPECT_NE(file.find("[TABLE ATTR OF TEACH VECTOR 0]\r\nRow color = 16711680\r\n"),
            std::string::npos);

  // The chosen file is remembered, proposed again and kept in the settings.
  EXPECT_EQ(gRemembered.tableAttributesFile, Path("TableAttributes.ini"));
  // Writes the settings without closing; TABLE ATTRIBUTES FILE holds the chosen path.
  WritePanelSettings();
  EXPECT_NE(ReadProjectFile("PanelSettings.cfg")
                .find("TABLE ATTRIBUTES FILE = \"" + Path("TableAttributes.ini") + "\"\r\n"),
            std::string::npos);
}

TEST_F(TableAttributes, DialogStartsWhereTheLastFileWasAndWriteFailuresAreReported) {
  Start();
  std::filesystem::create_directory(Path("sets"));
  ASSERT_EQ(Save("sets/line 4.ini"), std::vector<std::string>{});
  EXPECT_EQ(Load("sets/line 4.ini"), std::vector<std::string>{});
  const auto& requests = dialogs.FileRequests();
  ASSERT_EQ(requests.size(), 2u);
  // The first dialog starts in dir because nothing has been chosen yet. The second starts in the
  // directory of the file just saved.
  EXPECT_EQ(requests[0].defaultDirectory, dir);
  EXPECT_EQ(requests[1].defaultDirectory, Path("sets"));
  for (const auto& r : requests) {
    EXPECT_EQ(r.defaultFileSpec, "TableAttributes.ini");
    EXPECT_EQ(r.filterList, "*.ini");
    EXPECT_EQ(r.title, "TableAttributes");
    EXPECT_TRUE(r.allowCancel);
    EXPECT_TRUE(r.allowMakeDirectory);
  }
  EXPECT_EQ(requests[0].mode, ui::VAL_SAVE_BUTTON);
  EXPECT_EQ(requests[1].mode, ui::VAL_LOAD_BUTTON);

  // The directory does not exist, so writing fails and the popup gives the path after a newline.
  const std::string nowhere = Path("no such dir/TableAttributes.ini");
  EXPECT_EQ(FileAction(TABATTR_BUTTON_SAVE, ui::VAL_NEW_FILE_SELECTED, nowhere),
            std::vector<std::string>{"ATTENTION!|The file could not be written!\n" + nowhere});
}

TEST_F(TableAttributes, SavedFileLoadsBack) {
  Start();
  Set(9, 0x0A0B0C);
  SetSpec(9, "nine");
  // A 120-character text is saved whole and cut to 99 characters when loaded.
  SetSpec(30, std::string(120, 'x'));  // longer than a line of the file
  ASSERT_EQ(Save("a.ini"), std::vector<std::string>{});

  // Confirmed reset between save and load, so the loaded values cannot be leftovers.
  dialogs.QueueConfirm(1);
  Commit(TABATTR_BUTTON_RESET);
  Popups();
  ASSERT_EQ(Load("a.ini"), std::vector<std::string>{});
  ExpectRow(9, 0x0A0B0C);
  EXPECT_EQ(Overlay(9), 0x0A0B0C);
  ExpectRow(10, kDefaultRowColors[10]);
  EXPECT_EQ(RowText(9), "nine");
  EXPECT_EQ(RowText(30), std::string(99, 'x'));  // a loaded text keeps 99 characters

  // No more can be typed, so what the user sees is what a file brings back.
  auto* table = qobject_cast<QTableWidget*>(FindWidget("TABATTR_TABLE_ATTR"));
  ASSERT_NE(table, nullptr);
  // The editor's limit is read from the line edit that a persistent editor creates.
  table->openPersistentEditor(table->item(9, 0));
  auto* editor = table->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), 99);
  table->closePersistentEditor(table->item(9, 0));
}

// Only rows with a missing or unreadable colour are reported; a missing specification just clears
// that row's text.
TEST_F(TableAttributes, LoadWarnsOnlyAboutMissingColours) {
  Start();
  std::vector<int> colors(31, 0x010203);
  std::vector<std::string> specs(31, "from file");
  const std::string text = kHeader + RowSections(colors, specs);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> popups;
    std::vector<int> defaulted;  // rows whose colour falls back to the default
    int clearedRow;              // row whose text is empty afterwards, or -1
  };
  // 66051 is 0x010203 in decimal, so this prefix occurs exactly once in the generated text.
  const std::string row3 = "[TABLE ATTR OF TEACH VECTOR 3]\r\nRow color = 66051\r\n";
  const Case cases[] = {
      {"a row without its row specification",
       {{row3 + "Row specification = \"from file\"\r\n", row3}},
       {},
       {},
       3},
      {"rows without a readable colour",
       {{"[TABLE ATTR OF TEACH VECTOR 5]\r\nRow color = 66051\r\n",
         "[TABLE ATTR OF TEACH VECTOR 5]\r\n"},
        {"[TABLE ATTR OF TEACH VECTOR 7]\r\nRow color = 66051",
         "[TABLE ATTR OF TEACH VECTOR 7]\r\nRow color = 0x10203"}},
       {kMissingRows + "TABLE ATTR OF TEACH VECTOR 5\nTABLE ATTR OF TEACH VECTOR 7\n"},
       {5, 7},
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string edited = text;
    for (const auto& [from, to] : c.edits) Replace(edited, from, to);
    WriteProjectFile("edited.ini", edited);
    // Every text is preset to "before", so a cleared row shows "" rather than a kept old text.
    for (int r = 0; r < 31; ++r) SetSpec(r, "before");
    EXPECT_EQ(Load("edited.ini"), c.popups);
    for (int r = 0; r < 31; ++r) {
      bool defaulted = std::find(c.defaulted.begin(), c.defaulted.end(), r) != c.defaulted.end();
      ExpectRow(r, defaulted ? kDefaultRowColors[r] : 0x010203);
      EXPECT_EQ(RowText(r), r == c.clearedRow ? "" : "from file") << r;
    }
  }
}

TEST_F(TableAttributes, ForeignOrMissingFilesChangeNothingUnlessAccepted) {
  Start();
  const std::string own =
      kHeader + RowSections(std::vector<int>(31, 0x0000AA), std::vector<std::string>(31, "file"));
  const std::string rows = own.substr(kHeader.size());
  struct Case {
    const char* name;
    std::string header;
    std::vector<int> answers;
    std::vector<std::string> popups;
    bool read;
  };
  // Without a header, the load asks about the type and then the version. Declining adds kNotRead
  // and reads nothing. A parameter file with a matching version asks only about the type.
  const Case cases[] = {
      {"no header, both accepted", "", {1, 1}, {kAskType, kAskVersion}, true},
      {"no header, type declined", "", {0}, {kAskType, kNotRead}, false},
      {"parameter file, accepted",
       "[GENERAL INFO]\r\nFILE TYPE: = \"Parameter File\"\r\n"
       "SCOPE VERSION: = \"COLMIRA3-Rarev V4.2\"\r\n\r\n",
       {1},
       {kAskType},
       true},
      {"other version, declined",
       "[GENERAL INFO]\r\nFILE TYPE: = \"Table Attributes\"\r\n"
       "SCOPE VERSION: = \"COLMIRA3-Rarev V4.1\"\r\n\r\n",
       {0},
       {kAskVersion, kNotRead},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a confirmed reset, so an unread file leaves row 6 at its default.
    dialogs.QueueConfirm(1);
    Commit(TABATTR_BUTTON_RESET);
    Popups();
    WriteProjectFile("foreign.ini", c.header + rows);
    EXPECT_EQ(Load("foreign.ini", c.answers), c.popups);
    ExpectRow(6, c.read ? 0x0000AA : kDefaultRowColors[6]);
    EXPECT_EQ(RowText(6), c.read ? "file" : "");
  }

  struct NoFile {
    const char* name;
    int button, result;
    std::string path;
  };
  const NoFile none[] = {
      {"save cancelled", TABATTR_BUTTON_SAVE, ui::VAL_NO_FILE_SELECTED, ""},
      {"load cancelled", TABATTR_BUTTON_LOAD, ui::VAL_NO_FILE_SELECTED, ""},
      {"load of a new name", TABATTR_BUTTON_LOAD, ui::VAL_NEW_FILE_SELECTED, Path("new.ini")},
  };
  for (const auto& c : none) {
    SCOPED_TRACE(c.name);
    // A cancelled dialog, or a load of a name that does not exist, gives kNoFile and changes no
    // row.
    EXPECT_EQ(FileAction(c.button, c.result, c.path), std::vector<std::string>{kNoFile});
    ExpectRow(6, kDefaultRowColors[6]);
  }
  // Neither the new name nor the default file name was created.
  EXPECT_FALSE(std::filesystem::exists(Path("new.ini")));
  EXPECT_FALSE(std::filesystem::exists(Path("TableAttributes.ini")));
}

TEST_F(TableAttributes, RightClickShowsTheHelpTitledInfo) {
  Start();
  const std::pair<int, const char*> helps[] = {
      {TABATTR_RING_COLORMODE,
       "Set mode for the row indicator colors. \n\nManually: Indicator colors can be set "
       "manually. \n\nAutomatically: Indicator colors will be set automatically, \naccording to "
       "the color detected from the sensor."},
      {TABATTR_NUM_ROW, "Select a row, which should be set."},
      {TABATTR_COLORNUM_COLOR, "Select a indicator color."},
      {TABATTR_BUTTON_SET, "Assign selected color to row."},
      {TABATTR_BUTTON_SAVE,
       "Indicator colors and row specifications \nwill be saved to a selectable file. "
       "\nAttention! The table attributes will be stored \nat the hard disk and NOT in the "
       "sensor."},
      {TABATTR_BUTTON_LOAD,
       "Indicator colors and row specifications will be \nread from a selectable file from the "
       "hard disk \nand assigned to the teach table and specification table."},
      {TABATTR_BUTTON_RESET, "Set default row colors."},
  };
  for (const auto& [ctrl, text] : helps) {
    ui::FireCtrlEvent(Attr(), ctrl, ui::EVENT_RIGHT_CLICK);
    // A right-click shows the control's help in an "Info" popup.
    EXPECT_EQ(Popups(), std::vector<std::string>{std::string("Info|") + text}) << ctrl;
  }
}

// The real dialog, once: what it offers before the user does anything.
TEST_F(TableAttributes, RealDialogProposesTheFileInTheRememberedDirectory) {
  Start();
  std::filesystem::create_directory(Path("attr"));
  gRemembered.tableAttributesFile = Path("attr/old.ini");
  QString title, directory, proposed;
  QStringList filters;
  QString selectedFilter;
  std::vector<std::string> others;
  QTimer poll;
  // Every 20 ms the active modal widget is inspected. A message box is recorded and rejected; the
  // file dialog's title, directory, filters and proposed name are read before it is accepted.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      others.push_back(box->text().toStdString());
      box->reject();
    } else if (auto* dlg = qobject_cast<QFileDialog*>(modal)) {
      title = dlg->windowTitle();
      directory = dlg->directory().absolutePath();
      filters = dlg->nameFilters();
      selectedFilter = dlg->selectedNameFilter();
      // The proposal is taken from the line edit named fileNameEdit, if there is one.
      if (auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit")) proposed = edit->text();
      static_cast<QDialog*>(dlg)->accept();  // as the OK button does
    }
  });
  poll.start(20);
  // With no provider set, the real dialog opens. Commit blocks in its modal loop while the timer
  // keeps firing, and the test provider is put back afterwards.
  ui::SetDialogProvider(nullptr);
  Commit(TABATTR_BUTTON_SAVE);
  ui::SetDialogProvider(&dialogs);
  poll.stop();

  EXPECT_EQ(title.toStdString(), "TableAttributes");
  // The remembered file lies in attr, so the dialog opens there and proposes TableAttributes.ini,
  // not old.ini.
  EXPECT_EQ(directory.toStdString(), Path("attr"));
  EXPECT_EQ(proposed.toStdString(), "TableAttributes.ini");
  EXPECT_EQ(selectedFilter.toStdString(), "*.ini");
  EXPECT_EQ(filters, (QStringList{"*.ini", "All files (*)"}));
  // No message box appeared during the save.
  EXPECT_EQ(others, std::vector<std::string>{});
  // Accepting the proposal saves there.
  EXPECT_TRUE(std::filesystem::exists(Path("attr/TableAttributes.ini")));
  EXPECT_EQ(gRemembered.tableAttributesFile, Path("attr/TableAttributes.ini"));
}

}  // namespace
