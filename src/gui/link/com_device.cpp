/*
 * Keeps a map from COM number to device name that holds only the choices differing from each
 * port's default, and passes every change on to the serial layer through ui::SetComDevice.
 * GetSerialDevices empties the map and rebuilds it from a settings file's section, and
 * PutSerialDevices writes it back. The communication page shows the map through ShowComDevices and
 * changes it through TakeComDeviceFromPage. Every addition or removal goes through
 * ChooseComDevice, which keeps the map and the serial layer in step.
 */
#include "gui/link/com_device.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Colmira3V42_uir.h"
#include "gui/shell/shell.h"
#include "ui/ini.h"
#include "ui/serial.h"
#include "ui/serial_devices.h"
#include "ui/ui.h"

const char* const kSerialDevicesSection = "SERIAL DEVICES";

namespace {

// Only the keys COM1 to COM256 are looked up when a file is read, so a mapping for a higher number
// in the file is never taken over.
constexpr int kMaxComPort = 256;
constexpr size_t kDeviceChars = 259;

// COM number -> device, only where it differs from the default.
std::map<int, std::string> gChosen;

}  // namespace

void ClearSerialDevices() {
  // Each mapped port is set back to its default in the serial layer before the map is emptied, so
  // no device outlives its entry.
  for (const auto& [port, device] : gChosen) ui::SetComDevice(port, "");
  gChosen.clear();
}

void GetSerialDevices(const ui::IniText& ini) {
  ClearSerialDevices();
  for (int port = 1; port <= kMaxComPort; ++port) {
    std::string device;
    if (ini.GetString(kSerialDevicesSection, "COM" + std::to_string(port), device, kDeviceChars))
      ChooseComDevice(port, device);
  }
}

void PutSerialDevices(ui::IniText& ini) {
  for (const auto& [port, device] : gChosen)
    ini.PutString(kSerialDevicesSection, "COM" + std::to_string(port), device);
}

void ChooseComDevice(int port, const std::string& device) {
  // Choosing the default name removes the entry instead of storing it, so the map and the written
  // section hold only real deviations.
  if (device.empty() || device == ui::DefaultComDeviceName(port)) {
    gChosen.erase(port);
    ui::SetComDevice(port, "");
  } else {
    gChosen[port] = device;
    ui::SetComDevice(port, device);
  }
}

void ShowComDevices() {
  int comm = MainTab(kPageComm);
  std::string current = ui::ComDeviceName(ui::GetCtrlInt(comm, TABCOMM_NUM_COMPORT));
  std::vector<std::string> devices = ui::ListSerialDevices();
  auto at = std::find(devices.begin(), devices.end(), current);
  // When the current device is not present, it is put at the front of the list, so the ring always
  // contains it and the index is valid.
  if (at == devices.end()) at = devices.insert(devices.begin(), current);
  int index = static_cast<int>(at - devices.begin());
  ui::ClearListCtrl(comm, TABCOMM_RING_DEVICE);
  for (size_t i = 0; i < devices.size(); ++i)
    ui::InsertListItem(comm, TABCOMM_RING_DEVICE, -1, devices[i], static_cast<int>(i));
  ui::SetCtrlIndex(comm, TABCOMM_RING_DEVICE, index);
}

void TakeComDeviceFromPage() {
  int comm = MainTab(kPageComm);
  int index = ui::GetCtrlIndex(comm, TABCOMM_RING_DEVICE);
  // A negative index means the ring has no current item, and the mapping stays as it is.
  if (index < 0) return;
  ChooseComDevice(ui::GetCtrlInt(comm, TABCOMM_NUM_COMPORT),
                  ui::GetLabelFromIndex(comm, TABCOMM_RING_DEVICE, index));
}
