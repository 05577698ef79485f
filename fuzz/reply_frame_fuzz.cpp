// Replies from a TCP peer, as the link receives them: bytes in pieces of any
// size gathered by the arrival callback, then the header check, the status
// word, the data and its CRC, and the unpacking into the word buffers. Up to
// four exchanges run on one input, so that late bytes of one reply meet the
// next exchange as they would on a real conversation.
//
// Input: the tail gives the piece sizes and whether arrivals are held for a
// streaming loop; the head is the byte stream the peer sends.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "com232/crc8.h"
#include "com232/link.h"
#include "loopback_tcp.h"
#include "ui/ui.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// What a successful exchange leaves must be a whole, checked reply.
void CheckAccepted() {
  const uint8_t* b = gLink.ReceiveBuffer;
  Require(b[0] == kFrameStart && Crc8(b, 0, kHeaderBytes) == 0);
  Require(gLink.dataLength <= kMaxReplyDataBytes);
  Require(gLink.receivedCount >= kHeaderBytes + gLink.dataLength);
  if (gLink.dataLength > 0) Require(Crc8(b, kHeaderBytes, gLink.dataLength) == gLink.dataCrc);
  UnpackReplyToReplyWords();
  UnpackReplyToDataWords();
  for (int i = 0; i < gLink.dataLength / 2; ++i) {
    uint16_t word =
        static_cast<uint16_t>(b[kHeaderBytes + 2 * i] | b[kHeaderBytes + 2 * i + 1] << 8);
    Require(gLink.ReplyWords[i] == word && gLink.DataWords[i] == word);
  }
}

enum class Stage { Header, Data, Done };

// One exchange: the request goes out, pieces arrive until the reply is
// complete or the input ends. The waits return at once here: they only
// start when the bytes they wait for are there, or once the peer has gone.
void Exchange(const std::vector<uint8_t>& stream, size_t& at, const std::vector<int>& sizes,
              size_t& piece) {
  BuildRequest(kOrderLiveFrame, 0, 0);
  SendRequest(kHeaderBytes);
  Require(gLink.receivedCount == 0);
  Stage stage = Stage::Header;
  int result = 0;
  while (stage != Stage::Done && at < stream.size()) {
    size_t n = static_cast<size_t>(sizes[piece++ % sizes.size()]);
    if (n > stream.size() - at) n = stream.size() - at;
    fuzz::Arrive(stream.data() + at, n);
    at += n;
    Require(gLink.receivedCount >= 0 && gLink.receivedCount <= kReceiveBufferBytes);
    if (stage == Stage::Header && gLink.receivedCount >= kHeaderBytes) {
      result = ReceiveHeader();
      stage = result == 1 && gLink.dataLength > 0 ? Stage::Data : Stage::Done;
    }
    if (stage == Stage::Data && gLink.receivedCount >= kHeaderBytes + gLink.dataLength) {
      result = ReceiveData();
      stage = Stage::Done;
    }
  }
  if (stage != Stage::Done) {
    // The input ended inside the reply: the peer hangs up, and the wait must
    // give up without reading anything more.
    gChannel.tcpConnected = 0;
    result = stage == Stage::Header ? ReceiveHeader() : ReceiveData();
    Require(result == -1);
    gChannel.tcpConnected = 1;
  }
  Require(result == 1 || result == -1);
  if (result == 1) CheckAccepted();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::InitCVIRTE(*argc, *argv);
  gChannel.protocol = 1;
  if (ConnectTcpChannel() < 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  gLink = Link{};
  gLink.holdArrivals = input.ConsumeBool() ? 1 : 0;
  std::vector<int> sizes(input.ConsumeIntegralInRange<size_t>(1, 8));
  for (int& s : sizes) s = input.ConsumeIntegralInRange<int>(1, kReceiveBufferBytes + 64);
  std::vector<uint8_t> stream = input.ConsumeRemainingBytes<uint8_t>();
  fuzz::Forget();
  gChannel.tcpConnected = 1;
  size_t at = 0, piece = 0;
  for (int exchange = 0; exchange < 4 && (exchange == 0 || at < stream.size()); ++exchange)
    Exchange(stream, at, sizes, piece);
  return 0;
}
