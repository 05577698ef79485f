// The serial device of a COM number on the communication page: the order in
// which devices are offered, a pick that the next connect uses and that the
// settings file keeps, and the hint for a port the user has no rights to.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/ini.h"
#include "ui/serial.h"
#include "ui/serial_devices.h"
#include "ui/ui.h"

namespace {

TEST(SerialDevices, StableNamesFirstThenEachFamilyInNumberOrder) {
  std::vector<std::string> present = {
      "/dev/ttyS1",   "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/serial/by-id/usb-FTDI_B-port0",
      "/dev/ttyUSB2", "/dev/ttyAMA0",  "/dev/ttyS0",   "/dev/serial/by-id/usb-FTDI_A-port0",
      "/dev/ttyUSB2"};
  EXPECT_EQ(ui::OrderSerialDevices(present),
            (std::vector<std::string>{"/dev/serial/by-id/usb-FTDI_A-port0",
                                      "/dev/serial/by-id/usb-FTDI_B-port0", "/dev/ttyUSB2",
                                      "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1",
                                      "/dev/ttyAMA0"}));
  EXPECT_EQ(ui::DefaultComDeviceName(1), "/dev/ttyS0");
}

class ComDevice : public AppFixture {
 protected:
  int Comm() const { return MainTab(kPageComm); }
  std::vector<std::string> Offered() const {
    std::vector<std::string> out;
    for (int i = 0; i < ui::GetNumListItems(Comm(), TABCOMM_RING_DEVICE); ++i)
      out.push_back(ui::GetLabelFromIndex(Comm(), TABCOMM_RING_DEVICE, i));
    return out;
  }
  // The user picks `device` in the ring, as if the machine had it among its ports.
  void Pick(const std::string& device) {
    int n = ui::GetNumListItems(Comm(), TABCOMM_RING_DEVICE);
    ui::InsertListItem(Comm(), TABCOMM_RING_DEVICE, -1, device, n);
    ui::SetCtrlIndex(Comm(), TABCOMM_RING_DEVICE, n);
    ui::FireCtrlEvent(Comm(), TABCOMM_RING_DEVICE, ui::EVENT_COMMIT);
  }
  void ChooseComPort(int port) {
    ui::SetCtrlVal(Comm(), TABCOMM_NUM_COMPORT, port);
    ui::FireCtrlEvent(Comm(), TABCOMM_NUM_COMPORT, ui::EVENT_COMMIT);
  }
  void Close() {
    ui::FirePanelEvent(gShell.mainp, ui::EVENT_CLOSE);
    ShutdownApplication();
    started = false;
  }
  bool SavedDevice(int port, std::string& device) const {
    ui::IniText saved;
    return saved.ReadFile(dir + "/PanelSettings.cfg") &&
           saved.GetString("SERIAL DEVICES", "COM" + std::to_string(port), device);
  }
};

TEST_F(ComDevice, APickIsWhatTheNextConnectOpensAndWhatTheSettingsKeep) {
  UsePtySensor(4);
  ui::ClearComDevices();  // COM4 opens /dev/ttyS3 until the user picks another
  Settings s;
  s.comPort = 4;
  WriteSettings(s);
  ASSERT_TRUE(StartApp());
  EXPECT_EQ(ui::GetCtrlString(Comm(), TABCOMM_RING_DEVICE), "/dev/ttyS3");
  ClearLog();

  Pick(PtyPath());
  EXPECT_EQ(ui::ComDeviceName(4), PtyPath());
  ui::FireCtrlEvent(Comm(), TABCOMM_BUTTON_CONNECT, ui::EVENT_COMMIT);
  EXPECT_EQ(Log(), "TRY TO CONNECT!\nCOLOR SENSOR SIM V1.0 SN 000001\n\n");

  // A pick withdraws the proof of the link, as a new COM number does.
  Pick("/dev/ttyUSB7");
  EXPECT_TRUE(Dimmed(Comm(), TABCOMM_BUTTON_ACCEPT));
  ChooseComPort(5);
  EXPECT_EQ(ui::GetCtrlString(Comm(), TABCOMM_RING_DEVICE), "/dev/ttyS4");
  ChooseComPort(4);
  EXPECT_EQ(ui::GetCtrlString(Comm(), TABCOMM_RING_DEVICE), "/dev/ttyUSB7");
  Close();
  std::string device;
  EXPECT_TRUE(SavedDevice(4, device));
  EXPECT_EQ(device, "/dev/ttyUSB7");
  EXPECT_FALSE(SavedDevice(5, device));
}

TEST_F(ComDevice, AMappedDeviceStaysOfferedAndTheDefaultUndoesTheMapping) {
  UsePtySensor(4);
  ui::ClearComDevices();
  Settings s;
  s.comPort = 4;
  s.comDevice = PtyPath();  // not among the serial devices of the machine
  WriteSettings(s);
  ASSERT_TRUE(StartApp());
  std::vector<std::string> offered = Offered();
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), PtyPath());
  EXPECT_EQ(ui::GetCtrlString(Comm(), TABCOMM_RING_DEVICE), PtyPath());

  Pick("/dev/ttyS3");
  EXPECT_EQ(ui::ComDeviceName(4), "/dev/ttyS3");
  Close();
  // The section the old file had is not carried over: the map is empty now.
  ui::IniText saved;
  ASSERT_TRUE(saved.ReadFile(dir + "/PanelSettings.cfg"));
  EXPECT_FALSE(saved.HasSection("SERIAL DEVICES"));
}

TEST_F(ComDevice, APortWithoutRightsSaysHowToGetThem) {
  std::string locked = dir + "/ttyLOCKED";
  std::ofstream(locked) << "";
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  if (const group* dialout = getgrnam("dialout"); dialout && geteuid() == 0) {
    ASSERT_EQ(chown(locked.c_str(), 0, dialout->gr_gid), 0);
  }
  ASSERT_EQ(chmod(locked.c_str(), geteuid() == 0 ? 0660 : 0), 0);
  struct stat st {};
  ASSERT_EQ(stat(locked.c_str(), &st), 0);
  const group* owner = getgrgid(st.st_gid);
  std::string groupName = owner && st.st_gid != 0 ? owner->gr_name : "dialout";
  ui::SetComDevice(2, locked);
  ui::SetComDevice(5, dir + "/missing");
  ASSERT_TRUE(StartApp());
  ChooseComPort(2);
  ClearLog();
  // Root may open anything: the attempt runs as an ordinary user.
  if (geteuid() == 0 && seteuid(65534) != 0) GTEST_SKIP() << "cannot act as another user";
  ui::FireCtrlEvent(Comm(), TABCOMM_BUTTON_CONNECT, ui::EVENT_COMMIT);
  if (geteuid() != getuid()) {
    ASSERT_EQ(seteuid(getuid()), 0);
  }
  EXPECT_EQ(Log(), "TRY TO CONNECT!\nCannot open port\n\nNo permission to open " + locked +
                       ". Serial ports belong to the group " + groupName +
                       ": add the user to it (sudo usermod -aG " + groupName +
                       " $USER) and log in again.\n\n");

  // A port that is not there is no matter of rights.
  ChooseComPort(5);
  ClearLog();
  ui::FireCtrlEvent(Comm(), TABCOMM_BUTTON_CONNECT, ui::EVENT_COMMIT);
  EXPECT_EQ(Log(), "TRY TO CONNECT!\nNo serial port found\n\n");
}

}  // namespace
