// Start-up with a settings file that something filled with 300 000 sections
// of its own: the time and the memory the start-up takes beyond one with a
// plain settings file, beside reading the same file with every section kept.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Colmira3V42.h"
#include "gui/settings/ini_header.h"
#include "ui/ini.h"
#include "ui/serial.h"
#include "ui/ui.h"

namespace {

constexpr int kJunkSections = 300000;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

std::string PlainSettings() {
  ui::IniText ini;
  PutFileHeader(ini, "Panel Settings");
  ini.PutString("GENERAL INFO", "PANEL ID:", "LINE 9");
  ini.PutInt("COMMUNICATION SETTINGS", "COMPROTOCOL", 0);
  return ini.Serialize();
}

// Seconds for one start-up and shut-down of the application.
double StartUp(const std::string& layout) {
  const double t0 = ui::Timer();
  if (LoadApplicationPanels(layout) < 0) std::exit(1);
  InitApplication();
  const double seconds = ui::Timer() - t0;
  ShutdownApplication();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::InitCVIRTE(argc, argv);
  const std::string layout = ui::GetProjectDir() + "/Colmira3V42.uir";
  const std::string dir = "/tmp/colmira-bench-settings-" + std::to_string(getpid());
  std::system(("mkdir -p " + dir).c_str());
  ui::SetProjectDir(dir);
  ui::SetComDevice(1, dir + "/no-tty");  // the start-up connect fails at once
  const std::string path = dir + "/PanelSettings.cfg";

  std::string junk;
  for (int i = 0; i < kJunkSections; ++i)
    junk += "[JUNK " + std::to_string(i) + "]\r\nK = \"some note of another tool\"\r\n\r\n";

  WriteFile(path, PlainSettings());
  StartUp(layout);  // the first start loads what every later one finds ready
  const double plain = StartUp(layout);
  const long plainPeak = PeakKilobytes();

  WriteFile(path, PlainSettings() + junk);
  const double huge = StartUp(layout);
  const long hugePeak = PeakKilobytes();

  // The same file read with every section kept.
  const double t0 = ui::Timer();
  {
    ui::IniText all;
    all.ReadFile(path);
  }
  const double unbounded = ui::Timer() - t0;
  const long unboundedPeak = PeakKilobytes();

  std::printf(
      "Start-up with %d unknown sections (%.1f MB): %.0f ms, %.0f ms more than with a plain file "
      "(%.0f ms); peak memory %ld KiB more. Reading that file once with every section kept: "
      "%.0f ms and %ld KiB more. Goal: start-up within a few hundred ms and tens of MB.\n",
      kJunkSections, junk.size() / 1e6, huge * 1e3, (huge - plain) * 1e3, plain * 1e3,
      hugePeak - plainPeak, unbounded * 1e3, unboundedPeak - hugePeak);
  std::system(("rm -rf " + dir).c_str());
  return 0;
}
