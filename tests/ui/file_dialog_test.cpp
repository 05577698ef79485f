// Every file dialog of the program as the user meets it: the real Qt dialog,
// offscreen, looked at once its directory has loaded, then answered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "gui/settings/remembered.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/dialogs.h"
#include "ui/ui.h"

namespace {

namespace fs = std::filesystem;

// What the user sees of a file dialog.
struct DialogView {
  // The window title of the dialog as shown.
  std::string title;
  // The filters in the order the dialog offers them.
  QStringList filters;
  std::string selectedFilter;
  std::string directory;
  // The text of the dialog's name field when it is looked at, that is, the name the program
  // proposes.
  std::string proposedName;
  std::vector<std::string> listed;  // the names the list shows, sorted
  // True for a save dialog, false for an open dialog.
  bool save = false;
};

// Reads a live QFileDialog through the object names of Qt's widgets inside it; when a child is not
// found, its field stays empty.
DialogView Look(QFileDialog* dlg) {
  DialogView view;
  view.title = dlg->windowTitle().toStdString();
  view.filters = dlg->nameFilters();
  view.selectedFilter = dlg->selectedNameFilter().toStdString();
  view.directory = dlg->directory().absolutePath().toStdString();
  if (auto* name = dlg->findChild<QLineEdit*>("fileNameEdit"))
    view.proposedName = name->text().toStdString();
  if (auto* list = dlg->findChild<QListView*>("listView")) {
    const QAbstractItemModel* model = list->model();
    // Only the rows under the list's root index, the directory on show, are read.
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
      const QModelIndex index = model->index(row, 0, list->rootIndex());
      // Disabled rows are skipped, so only names the user can pick count as listed.
      if (model->flags(index) & Qt::ItemIsEnabled)
        view.listed.push_back(index.data().toString().toStdString());
    }
  }
  // Sorted so the result does not depend on the order in which the model loaded the files.
  std::sort(view.listed.begin(), view.listed.end());
  view.save = dlg->acceptMode() == QFileDialog::AcceptSave;
  return view;
}

// Scripted popups, except that file dialogs are Qt's own. Each is looked at
// once the names in `awaited` are listed (or after 10 s), then answered with
// a name typed into it, or cancelled when the answer is empty.
class RealFileDialogs : public ui::ScriptedDialogs {
 public:
  std::vector<std::string> awaited;
  std::deque<std::string> answers;
  std::vector<DialogView> views;

  int FileSelect(const ui::FileSelectRequest& request, std::string& path) override {
    // Takes the next scripted answer; with none left the dialog is cancelled.
    const std::string answer = answers.empty() ? std::string() : answers.front();
    if (!answers.empty()) answers.pop_front();
    QElapsedTimer clock;
    clock.start();
    QTimer timer;
    // Polls every 20 ms; the timer's events are delivered by the dialog's own event loop while the
    // call below blocks.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      // Ticks before the dialog is up, or while another window is modal, do nothing.
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      DialogView view = Look(dlg);
      // The directory loads asynchronously, so the dialog is only judged once every awaited name
      // appears in its list.
      const bool loaded = std::all_of(awaited.begin(), awaited.end(), [&](const std::string& n) {
        return std::count(view.listed.begin(), view.listed.end(), n) > 0;
      });
      // After 10 s the dialog is looked at anyway, so a wrong directory shows up as a failed
      // comparison instead of a hang.
      if (!loaded && clock.elapsed() < 10000) return;
      // Stopped first, so the dialog is answered only once.
      timer.stop();
      views.push_back(view);
      if (answer.empty()) {
        dlg->reject();
      } else {
        // The answer goes into the name field as if typed, and accept then handles it as the
        // dialog would on Enter.
        dlg->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(answer));
        QMetaObject::invokeMethod(dlg, "accept");
      }
    });
    timer.start();
    // The real platform dialog runs here; the timer above ends it, and its result and path go back
    // to the program.
    return ui::PlatformDialogs().FileSelect(request, path);
  }
};

class FileDialogs : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Every popup the program opens now goes through this provider, with file dialogs real and the
    // others scripted.
    ui::SetDialogProvider(&real);
  }
  void TearDown() override {
    // The fixture's own checks look at the scripted half.
    for (const auto& p : real.Seen()) ADD_FAILURE() << "popup nobody looked at: " << p.title;
    // The popups are taken away so the base fixture's check finds none left.
    real.Take();
    AppFixture::TearDown();
  }
  // A directory of the user's files, and every remembered path pointing into it.
  void PrepareFiles() {
    // The sets folder inside the fixture's directory holds two .ini files, two .dat files and a
    // .txt file that no filter of the program lists.
    sets = dir + "/sets";
    fs::create_directory(sets);
    for (const char* name : {"Line 1.ini", "Line 2.ini", "notes.txt", "Shift A.dat", "Shift B.dat"})
      std::ofstream(sets + "/" + name) << "x";
    gRemembered.parameterFile = sets + "/Line 1.ini";
    gRemembered.tableAttributesFile = sets + "/Line 2.ini";
    // The hardware file points at the same file as the parameter file.
    gRemembered.hardwareFile = sets + "/Line 1.ini";
    gRemembered.recordFile = sets + "/Shift A.dat";
  }
  std::vector<std::string> TakePopups() {
    std::vector<std::string> out;
    // Each popup becomes "title|text", so a whole list compares with one expectation.
    for (const auto& p : real.Take()) out.push_back(p.title + "|" + p.text);
    return out;
  }

  RealFileDialogs real;
  std::string sets;
};

TEST_F(FileDialogs, StartInTheRememberedDirectoryWithTheFilterAndTheProposedName) {
  StartWithTcpSensor();
  ClearLog();
  // Popups from start-up are taken away, so each case sees only its own.
  TakePopups();
  PrepareFiles();
  const int comm = MainTab(kPageComm);
  const int attr = MainTab(kPageTableAttributes);
  const int rec = MainTab(kPageRecorder);
  // Choosing the FILE target makes GET and SEND go through a file dialog instead of the sensor.
  ui::FireCtrlEvent(gShell.mainp, MAINP_RADIO_FILE, ui::EVENT_VAL_CHANGED);

  const std::vector<std::string> iniFiles = {"Line 1.ini", "Line 2.ini"};
  const std::vector<std::string> datFiles = {"Shift A.dat", "Shift B.dat"};
  // The popup that GET, SEND and both table-attribute actions show once their dialog is cancelled.
  const std::string noFile = "ATTENTION!|No file was selected!";
  struct Case {
    const char* what;
    std::function<void()> open;
    std::string title;
    std::string filter;
    std::string proposed;
    bool save;
    std::vector<std::string> popups;  // after the cancelled dialog
  };
  // No answers are queued, so every dialog here is cancelled; the hardware file is the only one
  // that shows no popup afterwards.
  const Case cases[] = {
      {"GET from FILE",
       [] { ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_GET, ui::EVENT_COMMIT); },
       "Parameter",
       "*.ini",
       "Parameter.ini",
       false,
       {noFile}},
      {"SEND to FILE",
       [] { ui::FireCtrlEvent(gShell.mainp, MAINP_BUTTON_SEND, ui::EVENT_COMMIT); },
       "Parameter",
       "*.ini",
       "Parameter.ini",
       true,
       {noFile}},
      {"load table attributes",
       [&] { ui::FireCtrlEvent(attr, TABATTR_BUTTON_LOAD, ui::EVENT_COMMIT); },
       "TableAttributes",
       "*.ini",
       "TableAttributes.ini",
       false,
       {noFile}},
      {"save table attributes",
       [&] { ui::FireCtrlEvent(attr, TABATTR_BUTTON_SAVE, ui::EVENT_COMMIT); },
       "TableAttributes",
       "*.ini",
       "TableAttributes.ini",
       true,
       {noFile}},
      {"hardware file",
       [&] { ui::FireCtrlEvent(comm, TABCOMM_BUTTON_HWFILE, ui::EVENT_COMMIT); },
       "HardwareInitialFile",
       "*.ini",
       "HardwareInitialFile.ini",
       true,
       {}},
      {"record file",
       [&] { ui::FireCtrlEvent(rec, TABREC_BUTTON_SELFILE, ui::EVENT_COMMIT); },
       "FILENAME!",
       "*.dat",
       "RecordFile.dat",
       true,
       {"ATTENTION!|No filename was selected! \nRecording will not be done! "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string>& theirs = c.filter == "*.ini" ? iniFiles : datFiles;
    // The dialog is looked at once the two files of its own filter are listed.
    real.awaited = theirs;
    real.views.clear();
    c.open();
    // Exactly one dialog per action: none means it never opened, two that the action opened
    // another.
    ASSERT_EQ(real.views.size(), 1u);
    const DialogView& v = real.views.front();
    EXPECT_EQ(v.title, c.title);
    // Each dialog offers its own filter first and "All files (*)" second, with its own filter
    // selected.
    EXPECT_EQ(v.filters, (QStringList{QString::fromStdString(c.filter), "All files (*)"}));
    EXPECT_EQ(v.selectedFilter, c.filter);
    // Every remembered path points into sets, so every dialog starts there.
    EXPECT_EQ(v.directory, sets);
    EXPECT_EQ(v.proposedName, c.proposed);
    // Every file of the filter, not only one of the proposed name.
    EXPECT_EQ(v.listed, theirs);
    EXPECT_EQ(v.save, c.save);
    EXPECT_EQ(TakePopups(), c.popups);
  }
  // Cancelling leaves the remembered paths as they were.
  EXPECT_EQ(gRemembered.parameterFile, sets + "/Line 1.ini");
  EXPECT_EQ(gRemembered.recordFile, sets + "/Shift A.dat");
}

// What is typed into the dialog is the file the program writes and remembers.
TEST_F(FileDialogs, TheChosenFileIsWrittenAndRemembered) {
  ASSERT_TRUE(StartApp());
  ClearLog();
  TakePopups();
  PrepareFiles();
  real.awaited = {"Line 1.ini", "Line 2.ini"};
  // One answer for the save dialog below; the later load dialog finds none left and is cancelled.
  real.answers = {"Line \xc3\xa4.ini"};
  ui::FireCtrlEvent(MainTab(kPageTableAttributes), TABATTR_BUTTON_SAVE, ui::EVENT_COMMIT);
  // The file is written under the typed name in the directory the dialog was showing.
  EXPECT_TRUE(fs::is_regular_file(sets + "/Line \xc3\xa4.ini"));
  EXPECT_EQ(gRemembered.tableAttributesFile, sets + "/Line \xc3\xa4.ini");
  // A successful save shows no popup.
  EXPECT_TRUE(TakePopups().empty());

  // The next dialog starts where the last file was chosen.
  fs::create_directory(sets + "/older");
  std::ofstream(sets + "/older/Old.ini") << "x";
  // Moving the remembered path moves where the next dialog opens.
  gRemembered.tableAttributesFile = sets + "/older/Old.ini";
  real.awaited = {"Old.ini"};
  real.views.clear();
  ui::FireCtrlEvent(MainTab(kPageTableAttributes), TABATTR_BUTTON_LOAD, ui::EVENT_COMMIT);
  ASSERT_EQ(real.views.size(), 1u);
  EXPECT_EQ(real.views.front().directory, sets + "/older");
  EXPECT_EQ(real.views.front().listed, std::vector<std::string>{"Old.ini"});
  // The load is cancelled, as no answer is left, and the no-file popup follows.
  EXPECT_EQ(TakePopups(), std::vector<std::string>{"ATTENTION!|No file was selected!"});
}

}  // namespace
