#include "ui/serial_devices.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>
#include <string_view>
#include <tuple>

namespace ui {

namespace {

constexpr std::string_view kById = "/dev/serial/by-id/";

// Sort key: family (by-id, ttyUSB, ttyACM, ttyS, others), the name without its
// trailing number, then that number, so ttyUSB10 follows ttyUSB9.
std::tuple<int, std::string, long, std::string> Key(const std::string& path) {
  static const std::string_view kFamilies[] = {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"};
  int family = 4;
  if (path.rfind(kById, 0) == 0) {
    family = 0;
  } else {
    for (int i = 0; i < 3; ++i) {
      const std::string_view f = kFamilies[i];
      if (path.size() > f.size() && path.compare(0, f.size(), f) == 0 &&
          std::all_of(path.begin() + static_cast<long>(f.size()), path.end(),
                      [](char c) { return c >= '0' && c <= '9'; }))
        family = i + 1;
    }
  }
  size_t digits = path.size();
  while (digits > 0 && path[digits - 1] >= '0' && path[digits - 1] <= '9') --digits;
  long number = -1;
  if (digits < path.size() && path.size() - digits < 10) number = std::stol(path.substr(digits));
  return {family, path.substr(0, digits), number, path};
}

}  // namespace

std::string DefaultComDeviceName(int port) {
  return "/dev/ttyS" + std::to_string(port - 1);
}

std::vector<std::string> OrderSerialDevices(std::vector<std::string> paths) {
  std::sort(paths.begin(), paths.end(),
            [](const std::string& a, const std::string& b) { return Key(a) < Key(b); });
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

std::vector<std::string> ListSerialDevices() {
  std::vector<std::string> paths;
  // The by-id links keep their name whichever ttyUSB number the adapter gets.
  QDir byId(QString::fromUtf8(kById.data(), static_cast<int>(kById.size())));
  for (const QFileInfo& link :
       byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
    if (link.exists()) paths.push_back(link.absoluteFilePath().toStdString());
  // Ports the system reports as real (a ttyS without a UART behind it is left out).
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    paths.push_back(info.systemLocation().toStdString());
  return OrderSerialDevices(std::move(paths));
}

std::string SerialAccessHint(const std::string& device) {
  // The effective user is the one that opens the port.
  if (euidaccess(device.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return {};
  std::string owner = "dialout";
  struct stat st {};
  if (stat(device.c_str(), &st) == 0 && st.st_gid != 0) {
    if (const struct group* g = getgrgid(st.st_gid)) owner = g->gr_name;
  }
  return "No permission to open " + device + ". Serial ports belong to the group " + owner +
         ": add the user to it (sudo usermod -aG " + owner + " $USER) and log in again.";
}

}  // namespace ui
