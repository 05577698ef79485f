// The reading half of a file loader, from the file's text to the values the
// panels then show: a parameter, table-attributes or settings file of any
// content, many thousand times a second (the *_file targets take such files on
// into the panels, a few hundred times a second). Built once per file kind:
// FUZZ_PARAMETER_FILE, FUZZ_TABLE_ATTRIBUTES_FILE or FUZZ_PANEL_SETTINGS.
// Beyond memory faults, it checks what the program relies on: every text read
// within its character limit (a byte that is no UTF-8 counts as one; the
// file's escapes may put such bytes into a value), the server list within its
// bound.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app_harness.h"
#include "gui/link/com_device.h"
#include "gui/params/parameter_file.h"
#include "gui/settings/panel_settings.h"
#include "gui/shell/shell.h"
#include "gui/teach/table_attributes.h"
#include "gui/teach/table_attributes_file.h"
#include "ui/ini.h"
#include "ui/utf8.h"

namespace {

[[maybe_unused]] void ExpectText(const std::string& text, size_t maxChars) {
  size_t chars = 0;
  for (size_t at = 0; at < text.size(); ++chars) {
    const size_t n = ui::Utf8CharLength(text, at);
    at += n == 0 ? 1 : n;
  }
  if (chars > maxChars) std::abort();
}

[[maybe_unused]] void ExpectTable(const TableAttributeValues& v) {
  for (const std::string& text : v.texts) ExpectText(text, 99);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartReader();
  gShell.panelSettingsPath = fuzz::FileUnderTest();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFileUnderTest(data, size);
#if defined(FUZZ_PARAMETER_FILE)
  ReadParameterFile(fuzz::FileUnderTest());
#elif defined(FUZZ_TABLE_ATTRIBUTES_FILE)
  TableAttributeValues v;
  if (ReadTableAttributesFile(fuzz::FileUnderTest(), v)) ExpectTable(v);
#elif defined(FUZZ_PANEL_SETTINGS)
  ui::IniText ini;
  const bool read = ReadPanelSettingsFile(ini);
  PanelSettingsValues v;
  TakePanelSettings(read ? &ini : nullptr, "/settings", v);
  if (read) GetSerialDevices(ini);
  ExpectText(v.remembered.sensorId, kSensorIdChars);
  for (const std::string* path : {&v.remembered.parameterFile, &v.remembered.recordFile,
                                  &v.remembered.hardwareFile, &v.remembered.tableAttributesFile})
    ExpectText(*path, kPathChars);
  if (v.hosts.size() > 10) std::abort();
  for (const std::string& host : v.hosts) ExpectText(host, 255);
  ExpectTable(v.table);
#else
#error "say which file kind the target reads"
#endif
  return 0;
}
