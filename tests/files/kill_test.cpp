// Every file the program writes, with the writer killed at a random moment:
// the file is the old or the new version whole (a record file: its header and
// whole lines), never missing or cut short, and the next save leaves no
// temporary behind. The writer is a child process running the program's own
// save, over and over, until it is killed.
#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QThreadPool>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "gui/params/hardware_file.h"
#include "gui/params/parameter_file.h"
#include "gui/recorder/record_file.h"
#include "gui/settings/panel_settings.h"
#include "gui/settings/remembered.h"
#include "gui/shell/shell.h"
#include "gui/teach/table_attributes_file.h"
#include "support/app_fixture.h"
#include "ui/dialogs.h"
#include "ui/file_replace.h"
#include "ui/ui.h"

namespace {

// Kills per file (COLMIRA_KILLS for a longer run); half of them with the
// temporary named from the start, as on file systems without unnamed files.
int Kills() {
  const char* set = std::getenv("COLMIRA_KILLS");
  return set && std::atoi(set) > 0 ? std::atoi(set) : 12;
}
// The kill comes this long after the writer's first save at the most; the
// writer does nothing but save, so any moment falls inside some save.
constexpr int kMaxDelayMicroseconds = 20000;

// Every file dialog answers with one path; other popups pass unanswered.
class FixedPath : public ui::DialogProvider {
 public:
  std::string path;
  void Message(const std::string&, const std::string&) override {}
  int Confirm(const std::string&, const std::string&) override { return 1; }
  int Prompt(const std::string&, const std::string&, std::string&, int) override { return 0; }
  int FileSelect(const ui::FileSelectRequest&, std::string& out) override {
    out = path;
    return ui::VAL_NEW_FILE_SELECTED;
  }
  int Menu(const std::vector<ui::MenuEntry>&) override { return -1; }
  int PrintSetup(ui::PrinterChoice&) override { return 0; }
};

int ThreadCount() {
  int n = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(tasks)) n += e->d_name[0] != '.';
    closedir(tasks);
  }
  return n;
}

class KillDuringSave : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(StartApp());
    ClearLog();
    Popups();
    ui::SetDialogProvider(&fixed);
    // A child of a process with several threads may find a lock held forever.
    // A child of a process with several threads may find a lock held for
    // good; the idle workers of Qt's thread pool are let go first.
    QThreadPool::globalInstance()->waitForDone();
    for (int wait = 0; wait < 500 && ThreadCount() != 1; ++wait) usleep(10000);
    if (ThreadCount() != 1) GTEST_SKIP() << "the writer is forked; this process has threads";
  }
  void TearDown() override {
    ui::UseUnnamedTemporaries(true);
    AppFixture::TearDown();
  }

  // The temporaries of a file of the project directory that are lying about.
  std::vector<std::string> Temporaries(const std::string& name) const {
    std::vector<std::string> found;
    const std::string prefix = "." + name + ".";
    DIR* d = opendir(dir.c_str());
    while (const dirent* e = d ? readdir(d) : nullptr)
      if (std::string(e->d_name).rfind(prefix, 0) == 0) found.push_back(e->d_name);
    if (d) closedir(d);
    return found;
  }

  // Runs save(0), save(1), save(2), ... in a child until it is killed, a
  // random moment after its first save; false when it never saved.
  bool KillWhileSaving(const std::function<void(int)>& save) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      for (int n = 0;; ++n) {
        save(n);
        const char done = 1;
        if (n == 0 && write(ready[1], &done, 1) != 1) _exit(3);
      }
    }
    close(ready[1]);
    pollfd first{ready[0], POLLIN, 0};
    const bool saved = child > 0 && poll(&first, 1, 30000) == 1;
    if (saved) usleep(static_cast<useconds_t>(rng() % kMaxDelayMicroseconds));
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    close(ready[0]);
    return saved;
  }

  // Kills the writer of one of the program's INI files again and again.
  void KillAndCheck(const std::string& name, const std::function<void(int)>& save) {
    fixed.path = dir + "/" + name;
    std::string versions[2];
    for (int v = 0; v < 2; ++v) {
      save(v);
      versions[v] = ReadProjectFile(name);
    }
    ASSERT_NE(versions[0], versions[1]);
    int debris = 0;
    for (int k = 0, kills = Kills(); k < kills; ++k) {
      SCOPED_TRACE(k);
      ui::UseUnnamedTemporaries(k % 2 == 0);
      ASSERT_TRUE(KillWhileSaving(save));
      const std::string left = ReadProjectFile(name);
      EXPECT_TRUE(left == versions[0] || left == versions[1])
          << left.size() << " bytes: " << left.substr(0, 200);
      debris += !Temporaries(name).empty();
      save(k);
      EXPECT_EQ(ReadProjectFile(name), versions[k % 2]);
      EXPECT_EQ(Temporaries(name), std::vector<std::string>{});
    }
    RecordProperty("kills that left a temporary", debris);
    Popups();
  }

  FixedPath fixed;
  std::mt19937 rng{20261213};
};

TEST_F(KillDuringSave, SettingsFile) {
  KillAndCheck("PanelSettings.cfg", [](int n) {
    ui::SetCtrlVal(MainTab(kPageComm), TABCOMM_STR_ID,
                   n % 2 ? "Linie \xc3\xa4 1"
                         : "Pr\xc3\xbc"
                           "fstand 2");
    WritePanelSettings();
  });
}

TEST_F(KillDuringSave, ParameterFile) {
  KillAndCheck("Parameter.ini", [](int n) {
    ui::SetCtrlVal(MainTab(kPageParameters), TABPARA_SLIDE_POWER, n % 2 ? 300 : 700);
    SaveParameterFile();
  });
}

TEST_F(KillDuringSave, TableAttributesFile) {
  KillAndCheck("TableAttributes.ini", [](int n) {
    // Long enough to be written over several lines.
    const std::string text(150, n % 2 ? 'a' : 'b');
    ui::SetTableCellVal(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, 1, 3, text);
    SaveTableAttributes();
  });
}

TEST_F(KillDuringSave, HardwareFile) {
  KillAndCheck("HardwareInitialFile.ini", [](int n) {
    std::vector<uint16_t> words(kHardwareInfoWords, static_cast<uint16_t>(n % 2 ? 0xABCD : 0x1234));
    SaveHardwareInfoFile(HardwareDataText(words.data()));
  });
}

// The record file starts anew with its header, then gets a line per frame.
TEST_F(KillDuringSave, RecordFile) {
  gRemembered.recordFile = dir + "/RecordFile.dat";
  ui::SetCtrlVal(MainTab(kPageComm), TABCOMM_STR_ID, "Linie \xc3\xa4");
  const std::string header = RecordHeaderText("Linie \xc3\xa4");
  const auto save = [](int n) {
    if (n % 4 == 0)
      WriteRecordHeader();
    else
      AppendRecordLine();
  };
  int debris = 0;
  for (int k = 0, kills = Kills(); k < kills; ++k) {
    SCOPED_TRACE(k);
    ui::UseUnnamedTemporaries(k % 2 == 0);
    ASSERT_TRUE(WriteRecordHeader());
    ASSERT_TRUE(AppendRecordLine());
    ASSERT_TRUE(KillWhileSaving(save));
    const std::string left = ReadProjectFile("RecordFile.dat");
    ASSERT_EQ(left.compare(0, header.size(), header), 0) << left.substr(0, 200);
    const std::string lines = left.substr(header.size());
    int count = 0;
    for (size_t at = 0; at < lines.size(); ++count) {
      const size_t end = lines.find("\r\n", at);
      ASSERT_NE(end, std::string::npos) << "a line cut short: " << lines.substr(at);
      EXPECT_EQ(std::count(lines.begin() + at, lines.begin() + end, '\t'), 12);
      at = end + 2;
    }
    EXPECT_LE(count, 3);
    debris += !Temporaries("RecordFile.dat").empty();
    ASSERT_TRUE(WriteRecordHeader());
    EXPECT_EQ(ReadProjectFile("RecordFile.dat"), header);
    EXPECT_EQ(Temporaries("RecordFile.dat"), std::vector<std::string>{});
  }
  RecordProperty("kills that left a temporary", debris);
}

}  // namespace
