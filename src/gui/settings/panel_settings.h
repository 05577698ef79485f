// The panel settings file beside the program: window placement, sensor ID,
// remembered paths, server list, link settings and table attributes.
#pragma once

#include <string>
#include <vector>

#include "gui/settings/remembered.h"
#include "gui/teach/table_attributes.h"

namespace ui {
class IniText;
}

// What a settings file holds for the window, the files, the servers and the
// teach table; the link settings and serial devices are read on their own.
struct PanelSettingsValues {
  bool read = false;    // the file was there and of its type
  bool placed = false;  // it gives the main window's place
  bool maximized = false;
  int left = 10, top = 40, width = 790, height = 548;
  Remembered remembered;
  std::vector<std::string> hosts;
  TableAttributeValues table;
};
// Takes the values from a settings file read (or the defaults, without one);
// `dir` is where the settings file lives.
void TakePanelSettings(const ui::IniText* ini, const std::string& dir, PanelSettingsValues& v);

void ReadPanelSettings();
void WritePanelSettings();
// Reads the panel settings file; false (and `ini` of no use) when it is
// missing, unreadable or of another type.
bool ReadPanelSettingsFile(ui::IniText& ini);
