// Serial ports by COM number. COM n opens /dev/ttyS<n-1> unless the settings
// map it to another device (a USB adapter, or a pseudo-terminal in tests).
// Results follow the usual serial-library convention: negative codes are errors.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

enum ComError {
  kComUnknownSystemError = -1,
  kComInvalidPortNumber = -2,
  kComPortNotOpen = -3,
  kComIoError = -4,
  kComNoSerialPort = -6,
  kComCannotOpenPort = -7,
  kComInvalidBaudrate = -14,
  kComTimeout = -99,
};

void SetComDevice(int port, const std::string& device);  // empty restores the default
void ClearComDevices();
std::string ComDeviceName(int port);

int OpenComConfig(int port, const std::string& deviceName, long baud, int parity, int dataBits,
                  int stopBits, int inputQueueSize, int outputQueueSize);
int CloseCom(int port);
int SetComTime(int port, double seconds);
int FlushInQ(int port);
int FlushOutQ(int port);
int SetCTSMode(int port, int mode);
// Writes count bytes; returns count or a negative code.
int ComWrt(int port, const uint8_t* buffer, int count);
// Reads count bytes, waiting up to the port's time-out while processing events;
// returns the number read.
int ComRd(int port, uint8_t* buffer, int count);
// Reads up to count bytes of those that have arrived, without waiting; returns the
// number read. For a caller that has done its own waiting.
int ComRdArrived(int port, uint8_t* buffer, int count);
int GetInQLen(int port);
// The caller is about to wait until the input queue holds count bytes, which
// reach (or, likely, the whole reply reaches) replyBytes into the reply to the
// last request. Sleeps, with the events processed every few milliseconds, until
// replyBytes can have crossed the line at the port's rate after the request (at
// most maxSeconds); then sets the port to wake the event loop once the count is
// there instead of once per arriving byte. A count of 0 goes back to waking on
// every byte.
void ExpectComBytes(int port, int count, int replyBytes, double maxSeconds);
// Error bits gathered since the last call; 0 when the line is healthy.
int GetComStat(int port);
long ComBaudRate(int port);  // 0 when not open

// The line settings of an open port as its driver holds them.
struct ComLineSettings {
  long baud = 0;
  int dataBits = 0;
  int parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int stopBits = 0;  // 1, 2, or 3 for one and a half
  bool hardwareHandshake = false;
  bool softwareHandshake = false;
};
// False when the port is not open.
bool GetComLineSettings(int port, ComLineSettings& settings);

}  // namespace ui
