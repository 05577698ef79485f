// What the program remembers between runs besides the link settings: the
// sensor ID and the last path chosen for each kind of file.
#pragma once

#include <string>

struct Remembered {
  std::string sensorId;       // up to 99 characters
  std::string parameterFile;  // up to kPathChars characters each
  std::string recordFile;
  std::string hardwareFile;
  std::string tableAttributesFile;
};

extern Remembered gRemembered;

constexpr size_t kSensorIdChars = 99;
// Any path the system can open (PATH_MAX less its NUL): a remembered path cut
// shorter would name another file, and a recording would go there.
constexpr size_t kPathChars = 4095;
