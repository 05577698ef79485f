// Opening the serial port and the TCP conversation, and their failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

#include "Colmira3V42_uir.h"
#include "com232/link.h"
#include "gui/shell/shell.h"
#include "support/app_fixture.h"
#include "ui/serial.h"
#include "ui/tcp.h"
#include "ui/ui.h"

namespace {

// The fixture adds nothing to AppFixture; every test below uses its StartApp, Log, Status and
// pseudo-terminal helpers.
class Channel : public AppFixture {};

// A TCP port on which nothing listens.
int FreePort() {
  // The zero-initialised address leaves sin_port at 0, so bind lets the kernel choose a free
  // loopback port, and getsockname reads it back. Closing the socket without listen leaves that
  // port with nothing accepting connections.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

TEST_F(Channel, SerialDeviceThatCannotBeOpened) {
  ASSERT_TRUE(StartApp());
  ClearLog();
  // The device path points at a file that does not exist under the test directory, so opening port
  // 5 fails.
  ui::SetComDevice(5, dir + "/no-such-tty");
  gChannel.port = 5;
  // The failure is written to the log followed by a blank line, the status field shows TIMEOUT!,
  // and the Comm page is brought to the front.
  EXPECT_EQ(OpenSerialChannel(), ui::kComNoSerialPort);
  EXPECT_EQ(Log(), "No serial port found\n\n");
  EXPECT_EQ(Status(), "TIMEOUT!");
  EXPECT_EQ(ActiveMainPage(), kPageComm);
}

TEST_F(Channel, SerialErrorTexts) {
  struct Case {
    int code;
    const char* text;
  };
  // Codes -5 and -100 have no text of their own and fall through to the general "RS-232 error!".
  const Case cases[] = {{-1, "Unknown system error"}, {-2, "Invalid port number"},
                        {-3, "Port is not open"},     {-4, "Unknown I/0 error"},
                        {-6, "No serial port found"}, {-7, "Cannot open port"},
                        {-14, "Invalid Baudrate"},    {-99, "Timeout"},
                        {-5, "RS-232 error!"},        {-100, "RS-232 error!"}};
  // Streaming the code names the failing case in the report.
  for (const auto& c : cases) EXPECT_STREQ(SerialErrorText(c.code), c.text) << c.code;
}

TEST_F(Channel, TcpErrorTexts) {
  EXPECT_STREQ(TcpErrorText(-1), "UnableToRegisterService");
  EXPECT_STREQ(TcpErrorText(-4), "FailedToConnect");
  EXPECT_STREQ(TcpErrorText(-11), "TimeOutError");
  EXPECT_STREQ(TcpErrorText(-20), "InfoNotAvailable");
  EXPECT_STREQ(TcpErrorText(-21), "Connection to server failed");
}

TEST_F(Channel, UnknownBaudIndexOpensAt115200) {
  ASSERT_TRUE(StartApp());
  UsePtySensor(3);
  ClearLog();
  struct Case {
    int index;
    long baud;
  };
  // Index 7 is the unknown case and falls back to 115200. Port 3 is reopened on each pass without
  // closing it first, so each reopen must succeed.
  for (Case c : {Case{0, 9600}, Case{3, 57600}, Case{7, 115200}}) {
    gChannel.baudIndex = static_cast<uint16_t>(c.index);
    ASSERT_GE(OpenSerialChannel(), 0);
    EXPECT_EQ(ui::ComBaudRate(3), c.baud) << c.index;
  }
  // An empty log shows that no open wrote an error.
  EXPECT_EQ(Log(), "");
}

// The line settings of the opened port: 8 data bits, no parity, one stop bit,
// no handshake of either kind, the chosen speed, whatever another program left
// on the line before. A pseudo-terminal always keeps 8 data bits without
// parity, so those two are read from the port; the device itself shows the rest.
TEST_F(Channel, LineSettingsOfTheOpenedPort) {
  ASSERT_TRUE(StartApp());
  UsePtySensor(3);
  ClearLog();
  struct Case {
    int baudIndex;
    long baud;
    speed_t speed;
  };
  const Case cases[] = {
      {0, 9600, B9600}, {2, 38400, B38400}, {4, 115200, B115200}, {7, 115200, B115200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baudIndex);
    // The pseudo-terminal is opened separately to leave behind settings another program might have
    // set: two stop bits, RTS/CTS and XON/XOFF handshake, and 1200 baud.
    int fd = open(PtyPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios line{};
    ASSERT_EQ(tcgetattr(fd, &line), 0);
    line.c_cflag |= CSTOPB | CRTSCTS;
    line.c_iflag |= IXON | IXOFF;
    cfsetspeed(&line, B1200);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &line), 0);

    // Indexes 4 and 7 both give 115200, so the fallback is checked against the device as well.
    gChannel.baudIndex = static_cast<uint16_t>(c.baudIndex);
    ASSERT_GE(OpenSerialChannel(), 0);
    ui::ComLineSettings port;
    ASSERT_TRUE(ui::GetComLineSettings(3, port));
    EXPECT_EQ(port.baud, c.baud);
    EXPECT_EQ(port.dataBits, 8);
    EXPECT_EQ(port.parity, 0);
    EXPECT_EQ(port.stopBits, 1);
    EXPECT_FALSE(port.hardwareHandshake);
    EXPECT_FALSE(port.softwareHandshake);

    // Reading the settings back through this descriptor shows that the open changed the device
    // itself, not only the port's own record of it.
    ASSERT_EQ(tcgetattr(fd, &line), 0);
    EXPECT_EQ(line.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(line.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(cfgetospeed(&line), c.speed);
    EXPECT_EQ(cfgetispeed(&line), c.speed);
    close(fd);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(Channel, NothingListening) {
  ASSERT_TRUE(StartApp());
  ClearLog();
  gChannel.protocol = 1;
  std::snprintf(gChannel.host, sizeof gChannel.host, "127.0.0.1");
  gChannel.tcpPort = FreePort();
  int result = ConnectTcpChannel();
  EXPECT_LT(result, 0);
  EXPECT_EQ(gChannel.tcpConnected, 0);
  EXPECT_EQ(Log(), std::string(TcpErrorText(result)) + "\n\n");
  EXPECT_EQ(ActiveMainPage(), kPageComm);
}

TEST_F(Channel, FailedReadInTheArrivalCallbackKeepsTheCount) {
  ASSERT_TRUE(StartApp());
  gLink.receivedCount = 5;
  // No conversation has this handle, so the read inside the callback fails and receivedCount must
  // stay at 5.
  OnTcpEvent(987654, ui::TCP_DATAREADY, 0, nullptr);  // no such conversation: the read fails
  EXPECT_EQ(gLink.receivedCount, 5);
}

TEST_F(Channel, CloseChannelsEndsTheConversation) {
  StartWithTcpSensor();
  ClearLog();
  // The handle is saved before closing so the write below goes to the conversation that was just
  // ended.
  unsigned handle = gChannel.conversation;
  CloseChannels();
  EXPECT_EQ(gChannel.tcpConnected, 0);
  uint8_t b[4] = {};
  EXPECT_LT(ui::ClientTCPWrite(handle, b, sizeof b, 100), 0);
  EXPECT_EQ(Log(), "");
}

// Frames that nobody reads for a while (a popup open during a triggered
// recording) are all taken off the line: a real line has no flow control, and a
// terminal that is not read loses what comes next.
TEST_F(Channel, SerialBacklogIsTakenOffTheLineWhole) {
  ASSERT_TRUE(StartApp());
  // grantpt and unlockpt must run before the slave can be opened; ptsname gives its path, which
  // becomes device 4.
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  ui::SetComDevice(4, ptsname(master));
  // The queues are set to 1024 bytes, yet the check below expects all 65536 bytes to wait in the
  // input queue.
  ASSERT_EQ(ui::OpenComConfig(4, "", 115200, 0, 8, 1, 1024, 1024), 0);

  std::vector<uint8_t> stream(64 * 1024);
  // For example, i = 251 gives (1757 + 1) mod 256 = 222. The added i / 251 term keeps the pattern
  // from repeating every 256 bytes, so a lost or repeated block would not compare equal.
  for (size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<uint8_t>(i * 7 + i / 251);
  size_t written = 0;
  double deadline = ui::Timer() + 20;
  // Waiting for system events lets the port drain the terminal into its queue, which frees room
  // for the next non-blocking write. A write that returns 0 or less is simply tried again, and the
  // 20-second deadline bounds the loop.
  while (ui::Timer() < deadline &&
         (written < stream.size() || ui::GetInQLen(4) < static_cast<int>(stream.size()))) {
    ssize_t n = write(master, stream.data() + written, stream.size() - written);
    if (n > 0) written += static_cast<size_t>(n);
    ui::WaitForSystemEvents(0.01);
  }
  EXPECT_EQ(written, stream.size());
  ASSERT_EQ(ui::GetInQLen(4), static_cast<int>(stream.size()));

  std::vector<uint8_t> got(stream.size());
  size_t read = 0;
  while (read < got.size()) {
    // Each call returns at most 2048 bytes, so reading the whole stream takes at least 32 calls. A
    // call that returns nothing stops the test instead of looping forever.
    int n = ui::ComRdArrived(4, got.data() + read, 2048);
    ASSERT_GT(n, 0);
    read += static_cast<size_t>(n);
  }
  EXPECT_EQ(got, stream);
  EXPECT_EQ(ui::GetInQLen(4), 0);
  ui::CloseCom(4);
  close(master);
}

}  // namespace
