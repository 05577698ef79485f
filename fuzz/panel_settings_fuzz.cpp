// A panel settings file of any content read as the start-up reads it: window
// placement, paths, the server list, the serial-device map, the table
// attributes and the link settings.
#include <cstdint>

#include "Colmira3V42_uir.h"
#include "app_harness.h"
#include "gui/link/link_settings.h"
#include "gui/settings/panel_settings.h"
#include "gui/shell/shell.h"
#include "ui/ini.h"
#include "ui/serial.h"
#include "ui/ui.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartApplication();
  gShell.panelSettingsPath = fuzz::FileUnderTest();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFileUnderTest(data, size);
  // The start-up reads into an empty server list and an empty device map.
  ui::ClearListCtrl(MainTab(kPageComm), TABCOMM_COMBO_HOST);
  ui::ClearComDevices();
  ReadPanelSettings();
  ui::IniText ini;
  ReadCommunicationSettings(ReadPanelSettingsFile(ini) ? &ini : nullptr);
  fuzz::SettleScreen();
  return 0;
}
