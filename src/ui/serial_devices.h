// The serial devices of this machine that a COM number may open, in the order
// the communication page offers them, and why a device refuses to open when
// the user lacks the rights to it.
#pragma once

#include <string>
#include <vector>

namespace ui {

// The device COM `port` opens when nothing maps it elsewhere: /dev/ttyS<port-1>.
std::string DefaultComDeviceName(int port);

// The serial devices present: the stable names under /dev/serial/by-id first,
// then /dev/ttyUSB*, /dev/ttyACM*, /dev/ttyS* and any other, each family in
// numeric order.
std::vector<std::string> ListSerialDevices();
// The same order for any list of device paths; duplicates go.
std::vector<std::string> OrderSerialDevices(std::vector<std::string> paths);

// When the user may not open `device`: how to get access (membership of the
// group that owns it). Empty when the rights are not what stands in the way.
std::string SerialAccessHint(const std::string& device);

}  // namespace ui
