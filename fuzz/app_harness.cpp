/*
 * Prepares a process for the file-loader fuzz targets. StartReader creates a private temporary
 * directory holding the file under test, registers its removal at exit and installs a dialog
 * provider that answers every popup without a person. StartApplication does all that, renders
 * offscreen, loads the panels with that directory as project directory and runs the start-up once,
 * so it must come before any load. Each input then rewrites the file through WriteFileUnderTest,
 * and SettleScreen processes the events the load queued.
 */
#include "app_harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Colmira3V42.h"
#include "ui/dialogs.h"
#include "ui/serial.h"
#include "ui/ui.h"

namespace fuzz {

namespace {

std::string gDir;
std::string gFile;

class AnsweringDialogs : public ui::DialogProvider {
 public:
  void Message(const std::string&, const std::string&) override {}
  int Confirm(const std::string&, const std::string&) override { return 1; }
  int Prompt(const std::string&, const std::string&, std::string&, int) override { return 0; }
  // Every file dialog answers with the file under test as an existing file, so any load reads the
  // fuzzer's bytes.
  int FileSelect(const ui::FileSelectRequest&, std::string& path) override {
    path = gFile;
    return ui::VAL_EXISTING_FILE_SELECTED;
  }
  int Menu(const std::vector<ui::MenuEntry>&) override { return -1; }
  int PrintSetup(ui::PrinterChoice&) override { return 0; }
};

AnsweringDialogs gDialogs;

void RemoveDirectory() {
  std::error_code ec;
  std::filesystem::remove_all(gDir, ec);
}

}  // namespace

void StartReader() {
  char tmpl[] = "/tmp/colmira-fuzz-XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  gDir = tmpl;
  gFile = gDir + "/under-test.ini";
  std::atexit(RemoveDirectory);
  ui::SetDialogProvider(&gDialogs);
}

void StartApplication() {
  // Overwrite flag 0 keeps values the caller already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!getenv("XDG_RUNTIME_DIR")) {
    std::string runtime = "/tmp/colmira-runtime-" + std::to_string(getuid());
    // A directory left by an earlier run makes mkdir fail; that failure is ignored.
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
  }
  StartReader();

  // Static so they outlive this call.
  static int argc = 1;
  static char name[] = "colmira-fuzz";
  static char* argv[] = {name, nullptr};
  ui::InitCVIRTE(argc, argv);
  ui::SetProjectDir(gDir);
  // The start-up connects as its settings say; COM1 must not reach a real port.
  ui::SetComDevice(1, gDir + "/no-tty");
  if (LoadApplicationPanels(COLMIRA_SOURCE_LAYOUT) < 0) std::abort();
  InitApplication();
  SettleScreen();
}

const std::string& FileUnderTest() {
  return gFile;
}

void WriteFileUnderTest(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(gFile.c_str(), "wb");
  if (!f) std::abort();
  // Zero bytes skip the write; "wb" has already truncated, leaving an empty file.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void SettleScreen() {
  ui::ProcessSystemEvents();
}

}  // namespace fuzz
