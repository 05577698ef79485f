// Stands in for ui/tcp.cpp in the fuzz targets: linked before the platform
// library, these definitions keep the socket code out of the target.
#include "loopback_tcp.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "ui/tcp.h"

namespace {
std::deque<uint8_t> gWaiting;
ui::TcpCallback gCallback = nullptr;
}  // namespace

namespace fuzz {

void Arrive(const uint8_t* bytes, size_t count) {
  gWaiting.insert(gWaiting.end(), bytes, bytes + count);
  if (gCallback) gCallback(kConversation, ui::TCP_DATAREADY, 0, nullptr);
}

size_t Waiting() {
  return gWaiting.size();
}

void Forget() {
  gWaiting.clear();
}

}  // namespace fuzz

namespace ui {

int ConnectToTCPServer(unsigned* handle, int, const std::string&, TcpCallback callback, void*,
                       int) {
  gCallback = callback;
  if (handle) *handle = fuzz::kConversation;
  return 0;
}

int DisconnectFromTCPServer(unsigned handle) {
  if (handle != fuzz::kConversation) return kTCP_NoConnectionEstablished;
  gWaiting.clear();
  return 0;
}

int ClientTCPRead(unsigned handle, void* buffer, size_t size, int) {
  if (handle != fuzz::kConversation) return kTCP_NoConnectionEstablished;
  if (size == 0) return 0;
  // Nothing there: the real client would wait for its time-out first.
  if (gWaiting.empty()) return kTCP_TimeOutErr;
  size_t n = std::min(size, gWaiting.size());
  std::copy_n(gWaiting.begin(), n, static_cast<uint8_t*>(buffer));
  gWaiting.erase(gWaiting.begin(), gWaiting.begin() + static_cast<std::ptrdiff_t>(n));
  return static_cast<int>(n);
}

int ClientTCPWrite(unsigned handle, const void*, size_t size, int) {
  if (handle != fuzz::kConversation) return kTCP_NoConnectionEstablished;
  return static_cast<int>(size);
}

}  // namespace ui
