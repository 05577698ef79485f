// The settings file a benchmark puts beside the program so that its start-up
// connects to the virtual sensor: over TCP to 127.0.0.1:port (protocol 1), or
// over COM1 opened as `tty` (protocol 0), at the baud-rate index given (-1:
// the program's default).
#pragma once

#include <string>

#include "ui/ini.h"

inline void WriteLinkSettings(const std::string& dir, int protocol, int port,
                              const std::string& tty = "", int baudIndex = -1) {
  ui::IniText ini;
  ini.PutString("GENERAL INFO", "FILE TYPE:", "Panel Settings");
  ini.PutInt("COMMUNICATION SETTINGS", "COMPROTOCOL", protocol);
  ini.PutInt("COMMUNICATION SETTINGS", "COMPORT", 1);
  if (baudIndex >= 0) ini.PutInt("COMMUNICATION SETTINGS", "BAUDRATE", baudIndex);
  ini.PutString("COMMUNICATION SETTINGS", "IP ADRESS", "127.0.0.1");
  ini.PutString("COMMUNICATION SETTINGS", "PORT NUMBER", std::to_string(port));
  if (!tty.empty()) ini.PutString("SERIAL DEVICES", "COM1", tty);
  ini.WriteFile(dir + "/PanelSettings.cfg");
}
