// One exchange: send the request, wait for the reply header and its data.
// The waits keep the user interface alive and sleep between events.
#include <cstring>

#include "com232/crc8.h"
#include "com232/link.h"
#include "ui/serial.h"
#include "ui/tcp.h"
#include "ui/ui.h"

namespace {

bool Serial() {
  return gChannel.protocol != 1;
}

// The data a reply likely brings, so that a serial wait can sleep through the
// whole reply at once. Only the live frame, which runs back to back, is worth
// the guess; a shorter reply to it (a status) costs no more than that sleep.
int LikelyReplyDataBytes() {
  return gLink.RequestFrame[1] == kOrderLiveFrame ? 2 * kLiveFrameWords : 0;
}

// Waits until the reply holds `needed` bytes (over TCP counted from the header
// on, over the serial port in the port's input queue), which reach replyBytes
// into the reply, or until the reply time-out passes. Every turn processes the
// pending events first; returns true on time-out.
bool WaitForBytes(int needed, int replyBytes) {
  const bool serial = Serial();
  // Bytes that came with the ones waited for before need no wait of their own
  // (the data of a reply that came with its header).
  if (serial ? ui::GetInQLen(gChannel.port) >= needed : gLink.receivedCount >= needed) {
    if (serial) gLink.receivedCount = ui::GetInQLen(gChannel.port);
    return false;
  }
  double start = ui::Timer();
  // The serial port wakes the loop once the bytes are all there, not per piece.
  if (serial) ui::ExpectComBytes(gChannel.port, needed, replyBytes, kReplyTimeoutSeconds);
  bool first = true;
  bool timedOut = false;
  for (;;) {
    if (first) {
      ui::ProcessSystemEvents();
      first = false;
    } else {
      double left = kReplyTimeoutSeconds - (ui::Timer() - start);
      ui::WaitForSystemEvents(left > 0 ? left + 0.001 : 0.001);
    }
    if (serial) gLink.receivedCount = ui::GetInQLen(gChannel.port);
    double elapsed = ui::Timer() - start;
    bool have = gLink.receivedCount >= needed;
    // A conversation the server has closed brings nothing more.
    if (!have && !serial && !gChannel.tcpConnected) {
      timedOut = true;
      break;
    }
    if (elapsed > kReplyTimeoutSeconds || have) {
      timedOut = !have;
      break;
    }
  }
  if (serial) ui::ExpectComBytes(gChannel.port, 0, 0, 0);
  return timedOut;
}

int TimeoutFailure() {
  SetLinkMessage(kTimeoutText);
  ShowLinkError();
  return -1;
}

}  // namespace

int Transfer(int totalBytes) {
  SendRequest(totalBytes);
  return ReceiveReply();
}

void SendRequest(int totalBytes) {
  std::memset(gLink.ReceiveBuffer, 0, sizeof gLink.ReceiveBuffer);
  gLink.comError = 0;
  if (totalBytes > static_cast<int>(sizeof gLink.RequestFrame))
    totalBytes = static_cast<int>(sizeof gLink.RequestFrame);
  if (Serial()) {
    ui::FlushInQ(gChannel.port);
    ui::FlushOutQ(gChannel.port);
    ui::ComWrt(gChannel.port, gLink.RequestFrame, totalBytes);
  } else {
    gLink.receivedCount = 0;
    // A failed write shows as a time-out of the reply.
    ui::ClientTCPWrite(gChannel.conversation, gLink.RequestFrame, static_cast<size_t>(totalBytes),
                       kTcpWriteTimeoutMs);
  }
  ui::ScreenRefreshPoint();
}

int ReceiveReply() {
  int result = ReceiveHeader();
  if (result == 1 && gLink.dataLength > 0) result = ReceiveData();
  return result;
}

int ReceiveHeader() {
  bool timedOut = WaitForBytes(kHeaderBytes, kHeaderBytes + LikelyReplyDataBytes());
  if (Serial()) {
    gLink.comError = ui::GetComStat(gChannel.port);
    // The wait is over: what has not come by now is late.
    ui::ComRdArrived(gChannel.port, gLink.ReceiveBuffer, kHeaderBytes);
  }
  if (timedOut || gLink.comError > 0) return TimeoutFailure();
  if (CheckHeader() != 1) return -1;
  if (gLink.replyCode == 0) {
    if (gLink.statusWord == 1) {
      SetLinkMessage(kInvalidOrderText);
      ShowLinkError();
    } else if (gLink.statusWord == 2) {
      SetLinkMessage(kControlUnitErrorText);
      ShowLinkError();
    }
  }
  return 1;
}

int ReceiveData() {
  int n = gLink.dataLength;
  if (n > kMaxReplyDataBytes) n = kMaxReplyDataBytes;
  bool timedOut = WaitForBytes(Serial() ? n : n + kHeaderBytes, kHeaderBytes + n);
  if (Serial()) {
    gLink.comError = ui::GetComStat(gChannel.port);
    ui::ComRdArrived(gChannel.port, gLink.ReceiveBuffer + kHeaderBytes, n);
  }
  if (timedOut || gLink.comError > 0) return TimeoutFailure();
  if (Crc8(gLink.ReceiveBuffer, kHeaderBytes, n) == gLink.dataCrc) return 1;
  SetLinkMessage(kDataIncorrectText);
  ShowLinkError();
  return -1;
}
