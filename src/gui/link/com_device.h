// The serial device that each COM number opens: the map of the settings file,
// changed by a pick on the communication page and written back with the
// other settings. Unmapped COM numbers open their default /dev/ttyS device.
#pragma once

#include <string>

namespace ui {
class IniText;
}

extern const char* const kSerialDevicesSection;

// Replaces the map by the section of a settings file that was read.
void GetSerialDevices(const ui::IniText& ini);
// Forgets every mapping, as a start without a settings file does.
void ClearSerialDevices();
// Adds the map's section to a settings file being built; nothing when the map is empty.
void PutSerialDevices(ui::IniText& ini);
// COM `port` opens `device` from now on; an empty or the default device removes the mapping.
void ChooseComDevice(int port, const std::string& device);
// Fills the device ring of the communication page for the COM number shown there:
// the devices present, and the one that number opens (kept in the list even when it
// is not present), which is the ring's current item.
void ShowComDevices();
// The device picked in the ring becomes the one that the page's COM number opens.
void TakeComDeviceFromPage();
