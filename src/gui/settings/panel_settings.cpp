/*
 * Loads and saves the panel settings file: window geometry, remembered file paths, sensor ID, host
 * list, serial devices and teach-table attributes. ReadPanelSettings reads the file, turns it into
 * PanelSettingsValues through TakePanelSettings, stores the paths in gRemembered and applies the
 * rest to the panels. When the file is missing or of another type, it falls back to defaults
 * derived from the file's directory. WritePanelSettings builds a fresh IniText from the panels and
 * gRemembered, copies over the sections it did not write from the file on disk, and writes the
 * result back.
 */
#include "gui/settings/panel_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>

#include "Colmira3V42_uir.h"
#include "gui/link/com_device.h"
#include "gui/link/connect.h"
#include "gui/link/link_settings.h"
#include "gui/settings/ini_header.h"
#include "gui/settings/remembered.h"
#include "gui/shell/shell.h"
#include "gui/teach/table_attributes.h"
#include "ui/ini.h"
#include "ui/ui.h"
#include "ui/utf8.h"

// Replaced as a whole on each read, and read by the recorder and the file dialogs.
Remembered gRemembered;

namespace {

constexpr const char* kFileType = "Panel Settings";
constexpr const char* kPosition = "PANEL POSITION";
constexpr const char* kDirectories = "DIRECTORIES";
constexpr const char* kAddresses = "IP ADDRESSES";
constexpr int kMaxHosts = 10;
// Sections of the settings file that this program does not know (notes of
// another tool, keys of a later version) are carried over on every rewrite.
// The program's own content is about forty sections and 6 KiB; these bounds
// leave room for such notes many times over, and keep a file that something
// filled with junk from slowing every start-up and growing for good.
constexpr size_t kMaxOtherSections = 64;
constexpr size_t kMaxOtherBytes = 64 * 1024;

// Only a key that GetInt accepts replaces the fallback.
int IntOr(const ui::IniText& ini, const char* section, const char* key, int fallback) {
  long long v = 0;
  return ini.GetInt(section, key, v) ? static_cast<int>(v) : fallback;
}

// A path from the file, or `fallback` when the key is missing.
std::string PathOr(const ui::IniText& ini, const char* key, const std::string& fallback) {
  std::string v;
  return ini.GetString(kDirectories, key, v, kPathChars) ? v : fallback;
}

// Section names compare without case and surrounding blanks.
std::string Fold(const std::string& s) {
  // a and b mark the first and last non-blank characters, so "  Directories " folds to
  // "directories". An all-blank name folds to the empty text.
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  std::string out = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// All four places show the same ID: the two tab fields and the two big-display messages.
void ShowSensorIdEverywhere() {
  ui::SetCtrlVal(MainTab(kPageComm), TABCOMM_STR_ID, gRemembered.sensorId);
  ui::SetCtrlVal(MainTab(kPageRecorder), TABREC_STR_ID, gRemembered.sensorId);
  ui::SetCtrlVal(gShell.colbigp, COLBIGP_TEXTMSG_ID, gRemembered.sensorId);
  ui::SetCtrlVal(gShell.grpbigp, GRPBIGP_TEXTMSG_ID, gRemembered.sensorId);
}

// The sections that start-up reads (names folded: trimmed, lower case).
bool IsSettingsSection(const std::string& folded) {
  static const char* const kNames[] = {"general info", "panel position",         "directories",
                                       "ip addresses", "communication settings", "serial devices"};
  for (const char* name : kNames)
    if (folded == name) return true;
  constexpr std::string_view kRowPrefix = "table attr of teach vector ";
  // Any other name is known only as a teach-row section with an in-range whole number. "table attr
  // of teach vector 3" is known when kTeachRows exceeds 3, while "-1", "3x" or an empty suffix is
  // not.
  if (folded.compare(0, kRowPrefix.size(), kRowPrefix) != 0) return false;
  const std::string_view row = std::string_view(folded).substr(kRowPrefix.size());
  int number = -1;
  const auto [end, error] = std::from_chars(row.data(), row.data() + row.size(), number);
  return error == std::errc() && end == row.data() + row.size() && number >= 0 &&
         number < kTeachRows;
}

}  // namespace

// IsSettingsSection tells the reader which sections are the program's own, and the two bounds
// apply to the rest. The call succeeds only when the file reads and its header type is "Panel
// Settings".
bool ReadPanelSettingsFile(ui::IniText& ini) {
  ui::IniReadLimit limit;
  limit.known = IsSettingsSection;
  limit.otherSections = kMaxOtherSections;
  limit.otherBytes = kMaxOtherBytes;
  return ini.ReadFile(gShell.panelSettingsPath, &limit) && FileTypeOf(ini) == kFileType;
}

// v is reset first, so nothing survives from a previous call. A null ini sets only the default
// paths and leaves v.read false.
void TakePanelSettings(const ui::IniText* ini, const std::string& dir, PanelSettingsValues& v) {
  v = PanelSettingsValues{};
  // The other files are proposed where the settings file lives.
  v.remembered.parameterFile = dir + "/Parameter.ini";
  v.remembered.recordFile = dir + "/RecordFile.dat";
  v.remembered.hardwareFile = dir + "/HardwareInitialFile.ini";
  v.remembered.tableAttributesFile = dir + "/TableAttributes.ini";
  if (!ini) return;
  v.read = true;
  ini->GetString(kGeneralSection, "PANEL ID:", v.remembered.sensorId, kSensorIdChars);

  long long zoom = 0;
  // The position block is used only when the fullscreen key exists. Each of the four geometry keys
  // then falls back to its default on its own.
  if (ini->GetInt(kPosition, "MAINPANEL FULLSCREEN", zoom)) {
    v.placed = true;
    // Only the exact VAL_MAXIMIZE value counts as maximized.
    v.maximized = zoom == ui::VAL_MAXIMIZE;
    v.left = IntOr(*ini, kPosition, "MAINPANEL LEFT", v.left);
    v.top = IntOr(*ini, kPosition, "MAINPANEL TOP", v.top);
    v.width = IntOr(*ini, kPosition, "MAINPANEL WIDTH", v.width);
    v.height = IntOr(*ini, kPosition, "MAINPANEL HEIGHT", v.height);
  }

  // A missing path leaves the dialogs to start in the project directory.
  v.remembered.parameterFile = PathOr(*ini, "PARAMETER FILE", dir);
  v.remembered.hardwareFile = PathOr(*ini, "HARDWARE INI FILE", dir);
  v.remembered.tableAttributesFile = PathOr(*ini, "TABLE ATTRIBUTES FILE", dir);
  // Unlike the other three paths, a missing recorder path falls back to a file in the settings
  // directory, because the recorder opens this path directly.
  v.remembered.recordFile = PathOr(*ini, "RECORDER FILE", dir + "/RecordFile.dat");

  long long items = 0;
  if (ini->GetInt(kAddresses, "LIST ITEMS", items)) {
    // The count is clamped to 0..kMaxHosts, so 25 reads IP ADDR 1 to 10 and -3 reads none. A
    // missing entry is skipped, so hosts can be shorter than n.
    int n = static_cast<int>(std::clamp<long long>(items, 0, kMaxHosts));
    for (int i = 1; i <= n; ++i) {
      std::string entry;
      if (ini->GetString(kAddresses, "IP ADDR " + std::to_string(i), entry, kHostChars))
        v.hosts.push_back(entry);
    }
  }

  ReadTableAttributeValues(*ini, v.table);
}

void ReadPanelSettings() {
  // Cleared first, so a file that cannot be read leaves no devices from before.
  ClearSerialDevices();
  ui::IniText ini;
  const bool read = ReadPanelSettingsFile(ini);
  PanelSettingsValues v;
  // The settings file's directory seeds the default paths: /cfg/Panel.ini gives
  // /cfg/Parameter.ini.
  TakePanelSettings(read ? &ini : nullptr,
                    std::filesystem::path(gShell.panelSettingsPath).parent_path().string(), v);
  gRemembered = v.remembered;
  // Row colors restart from the defaults on every call, whether or not the file was read.
  std::copy(std::begin(kDefaultRowColors), std::end(kDefaultRowColors), gRowColors);
  if (v.read) {
    // Maximized takes precedence over a stored geometry. Otherwise the size is set before the
    // position.
    if (v.maximized) {
      ui::SetPanelAttribute(gShell.mainp, ui::ATTR_WINDOW_ZOOM, ui::VAL_MAXIMIZE);
    } else if (v.placed) {
      ui::SetPanelSize(gShell.mainp, v.height, v.width);
      ui::SetPanelPos(gShell.mainp, v.top, v.left);
    }
    int host = MainTab(kPageComm);
    for (const std::string& entry : v.hosts)
      ui::InsertListItem(host, TABCOMM_COMBO_HOST, -1, entry, 0);
    GetSerialDevices(ini);
    ShowTableAttributeValues(v.table, 0);
  }

  // The path and ID are shown even when the file was not read, so the defaults appear.
  ui::ResetTextBox(MainTab(kPageRecorder), TABREC_TEXTBOX_FILE, gRemembered.recordFile);
  ShowSensorIdEverywhere();
  PaintAllRowColors();
}

void WritePanelSettings() {
  // Taken from the communication field so that edits made there are saved, and cut to
  // kSensorIdChars.
  gRemembered.sensorId =
      ui::CutToChars(ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_ID), kSensorIdChars);

  ui::IniText ini;
  PutFileHeader(ini, kFileType);
  ini.PutString(kGeneralSection, "PANEL ID:", gRemembered.sensorId);

  ini.PutInt(kPosition, "MAINPANEL FULLSCREEN",
             ui::GetPanelAttribute(gShell.mainp, ui::ATTR_WINDOW_ZOOM));
  ini.PutInt(kPosition, "MAINPANEL LEFT", ui::GetPanelAttribute(gShell.mainp, ui::ATTR_LEFT));
  ini.PutInt(kPosition, "MAINPANEL TOP", ui::GetPanelAttribute(gShell.mainp, ui::ATTR_TOP));
  ini.PutInt(kPosition, "MAINPANEL WIDTH", ui::GetPanelAttribute(gShell.mainp, ui::ATTR_WIDTH));
  ini.PutInt(kPosition, "MAINPANEL HEIGHT", ui::GetPanelAttribute(gShell.mainp, ui::ATTR_HEIGHT));

  ini.PutString(kDirectories, "PARAMETER FILE", gRemembered.parameterFile);
  ini.PutString(kDirectories, "RECORDER FILE", gRemembered.recordFile);
  ini.PutString(kDirectories, "HARDWARE INI FILE", gRemembered.hardwareFile);
  ini.PutString(kDirectories, "TABLE ATTRIBUTES FILE", gRemembered.tableAttributesFile);

  int comm = MainTab(kPageComm);
  // At most kMaxHosts entries are written, matching the clamp on read. LIST ITEMS holds the count
  // actually written, and the keys are numbered from 1.
  int n = std::min(ui::GetNumListItems(comm, TABCOMM_COMBO_HOST), kMaxHosts);
  ini.PutInt(kAddresses, "LIST ITEMS", n);
  for (int i = 0; i < n; ++i)
    ini.PutString(kAddresses, "IP ADDR " + std::to_string(i + 1),
                  ui::GetLabelFromIndex(comm, TABCOMM_COMBO_HOST, i));

  PutCommunicationSettings(ini);
  PutSerialDevices(ini);

  PutTableAttributes(ini);

  // Sections this program does not write (another tool's notes) are carried
  // over as they stand. The serial-device map is the program's own even when
  // it is empty now.
  ui::IniText old;
  // When the old file cannot be read or has another type, nothing is carried over.
  if (ReadPanelSettingsFile(old)) {
    // Listing the serial-devices name here means an old map is not copied back after all devices
    // were removed and PutSerialDevices wrote no section.
    std::set<std::string> written{Fold(kSerialDevicesSection)};
    for (const auto& s : ini.SectionNames()) written.insert(Fold(s));
    for (const auto& s : old.SectionNames())
      if (!written.count(Fold(s))) ini.CopySection(old, s);
  }
  ini.WriteFile(gShell.panelSettingsPath);
}
