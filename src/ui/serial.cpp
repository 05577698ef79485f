#include "ui/serial.h"

#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <unistd.h>

#include <QSerialPort>
#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>

#include "ui/ui.h"

namespace ui {

namespace {

struct Port {
  std::unique_ptr<QSerialPort> sp;
  double timeout = 2.0;
  int errorBits = 0;
  double byteSeconds = 0;  // one character on the line: start, data, parity and stop bits
  double lineFreeAt = 0;   // when the last bytes written have left the line (Timer())
  int readThreshold = 0;   // VMIN on the descriptor; 0 as the port opens
  int expected = 0;        // the input queue length a wait is for; 0 when none is
};

std::map<int, Port> gPorts;
std::map<int, std::string> gDevices;

constexpr int kErrRead = 0x0010;
constexpr int kErrOther = 0x0001;

// The port's read buffer holds at most this much. At 16 KiB the buffer keeps one
// block of memory for good instead of taking a new one for every piece that
// arrives; the largest frame read at once (2 KiB) fits with room to spare.
constexpr qint64 kReadBufferBytes = 16384;
// Bytes that pile up unread (a stream of frames while a popup is open) lift the
// bound at this mark: a real line has no flow control, and a terminal that is
// not read overflows and loses bytes. The bound comes back once the buffer has
// been read empty.
constexpr qint64 kBacklogBytes = kReadBufferBytes / 2;
// The terminal counts at most this many bytes before it reports them.
constexpr int kMaxReadThreshold = 255;
// While bytes are still on their way the program sleeps in slices this long,
// with the events processed between them.
constexpr double kLineSleepSliceSeconds = 0.01;

Port* Find(int port) {
  auto it = gPorts.find(port);
  return it == gPorts.end() ? nullptr : &it->second;
}

// How many bytes must be waiting before the descriptor counts as readable: the
// event loop sleeps until then instead of waking for every piece.
void SetReadThreshold(Port& p, int bytes) {
  bytes = std::clamp(bytes, 0, kMaxReadThreshold);
  if (bytes == p.readThreshold || !p.sp || !p.sp->isOpen()) return;
  termios t{};
  if (tcgetattr(p.sp->handle(), &t) != 0) return;
  t.c_cc[VMIN] = static_cast<cc_t>(bytes);
  t.c_cc[VTIME] = 0;
  if (tcsetattr(p.sp->handle(), TCSANOW, &t) == 0) p.readThreshold = bytes;
}

// Sleeps until `until` (Timer()), processing the pending events every slice.
// A timer descriptor wakes on the microsecond, where a plain sleep may oversleep
// by the thread's timer slack.
void SleepOnLine(double until) {
  static const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  for (;;) {
    double left = until - Timer();
    if (left <= 0) return;
    double slice = std::min(left, kLineSleepSliceSeconds);
    if (fd < 0) {
      usleep(static_cast<useconds_t>(slice * 1e6));
    } else {
      itimerspec wakeIn{};
      long ns = std::max(1L, static_cast<long>(slice * 1e9));
      wakeIn.it_value.tv_sec = ns / 1000000000;
      wakeIn.it_value.tv_nsec = ns % 1000000000;
      timerfd_settime(fd, 0, &wakeIn, nullptr);
      pollfd wake{fd, POLLIN, 0};
      while (poll(&wake, 1, -1) < 0 && errno == EINTR) {
      }
      uint64_t expirations = 0;
      if (read(fd, &expirations, sizeof expirations) < 0) expirations = 0;
    }
    if (Timer() < until) ProcessSystemEvents();
  }
}

// Puts the usual bound back once a backlog has been read.
void BoundReadBufferWhenEmpty(QSerialPort* sp) {
  if (sp->readBufferSize() == 0 && sp->bytesAvailable() == 0)
    sp->setReadBufferSize(kReadBufferBytes);
}

// Drops what the port's read buffer holds, keeping the buffer's memory.
void DrainReadBuffer(QSerialPort* sp) {
  char scratch[512];
  while (sp->bytesAvailable() > 0)
    if (sp->read(scratch, sizeof scratch) <= 0) break;
  BoundReadBufferWhenEmpty(sp);
}

// Reads what the buffer holds, up to count bytes.
int ReadBuffered(QSerialPort* sp, uint8_t* buffer, int count) {
  qint64 n = sp->read(reinterpret_cast<char*>(buffer), count);
  BoundReadBufferWhenEmpty(sp);
  return n < 0 ? 0 : static_cast<int>(n);
}

QSerialPort* Open(int port) {
  auto it = gPorts.find(port);
  if (it == gPorts.end() || !it->second.sp || !it->second.sp->isOpen()) return nullptr;
  return it->second.sp.get();
}

int MapOpenError(QSerialPort::SerialPortError e) {
  switch (e) {
    case QSerialPort::DeviceNotFoundError:
      return kComNoSerialPort;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
      return kComCannotOpenPort;
    case QSerialPort::UnsupportedOperationError:
      return kComInvalidBaudrate;
    default:
      return kComUnknownSystemError;
  }
}

}  // namespace

void SetComDevice(int port, const std::string& device) {
  if (device.empty())
    gDevices.erase(port);
  else
    gDevices[port] = device;
}

void ClearComDevices() {
  gDevices.clear();
}

std::string ComDeviceName(int port) {
  auto it = gDevices.find(port);
  if (it != gDevices.end()) return it->second;
  return "/dev/ttyS" + std::to_string(port - 1);
}

int OpenComConfig(int port, const std::string& deviceName, long baud, int parity, int dataBits,
                  int stopBits, int inputQueueSize, int outputQueueSize) {
  (void)inputQueueSize;
  (void)outputQueueSize;
  if (port < 1 || port > 1000) return kComInvalidPortNumber;
  if (baud <= 0 || baud > 4000000) return kComInvalidBaudrate;
  CloseCom(port);
  auto sp = std::make_unique<QSerialPort>();
  std::string dev = deviceName.empty() ? ComDeviceName(port) : deviceName;
  sp->setPortName(QString::fromStdString(dev));
  if (!sp->open(QIODevice::ReadWrite)) return MapOpenError(sp->error());
  bool ok = sp->setBaudRate(static_cast<qint32>(baud));
  ok = ok && sp->setDataBits(dataBits == 5   ? QSerialPort::Data5
                             : dataBits == 6 ? QSerialPort::Data6
                             : dataBits == 7 ? QSerialPort::Data7
                                             : QSerialPort::Data8);
  ok = ok && sp->setParity(parity == 1   ? QSerialPort::OddParity
                           : parity == 2 ? QSerialPort::EvenParity
                           : parity == 3 ? QSerialPort::MarkParity
                           : parity == 4 ? QSerialPort::SpaceParity
                                         : QSerialPort::NoParity);
  ok = ok && sp->setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
  ok = ok && sp->setFlowControl(QSerialPort::NoFlowControl);
  if (!ok) {
    sp->close();
    return kComInvalidBaudrate;
  }
  sp->setReadBufferSize(kReadBufferBytes);
  Port& p = gPorts[port];
  p.sp = std::move(sp);
  p.errorBits = 0;
  p.byteSeconds =
      (1 + std::clamp(dataBits, 5, 8) + (parity != 0 ? 1 : 0) + (stopBits == 2 ? 2 : 1)) /
      static_cast<double>(baud);
  p.lineFreeAt = 0;
  p.readThreshold = 0;
  QSerialPort* raw = p.sp.get();
  QObject::connect(raw, &QSerialPort::errorOccurred, raw,
                   [port, raw](QSerialPort::SerialPortError e) {
                     if (e == QSerialPort::NoError) return;
                     auto it = gPorts.find(port);
                     if (it == gPorts.end() || it->second.sp.get() != raw) return;
                     if (e == QSerialPort::ReadError || e == QSerialPort::ResourceError) {
                       // A vanished peer would otherwise report the same error without end.
                       it->second.errorBits |= kErrRead;
                       raw->close();
                     } else if (e != QSerialPort::TimeoutError) {
                       it->second.errorBits |= kErrOther;
                     }
                     raw->clearError();
                   });
  QObject::connect(raw, &QSerialPort::readyRead, raw, [raw] {
    if (raw->readBufferSize() != 0 && raw->bytesAvailable() >= kBacklogBytes)
      raw->setReadBufferSize(0);
  });
  return 0;
}

int CloseCom(int port) {
  auto it = gPorts.find(port);
  if (it == gPorts.end()) return kComPortNotOpen;
  bool wasOpen = it->second.sp && it->second.sp->isOpen();
  if (it->second.sp) {
    it->second.sp->disconnect();
    it->second.sp->close();
  }
  gPorts.erase(it);
  return wasOpen ? 0 : kComPortNotOpen;
}

int SetComTime(int port, double seconds) {
  auto it = gPorts.find(port);
  if (it == gPorts.end()) return kComPortNotOpen;
  it->second.timeout = seconds;
  return 0;
}

// The flushes empty the terminal's queues directly: clearing the port object
// would also give up its buffer's memory, to be taken anew by the next reply.
int FlushInQ(int port) {
  QSerialPort* sp = Open(port);
  if (!sp) return kComPortNotOpen;
  tcflush(sp->handle(), TCIFLUSH);
  DrainReadBuffer(sp);
  return 0;
}

int FlushOutQ(int port) {
  QSerialPort* sp = Open(port);
  if (!sp) return kComPortNotOpen;
  if (sp->bytesToWrite() > 0)
    sp->clear(QSerialPort::Output);
  else
    tcflush(sp->handle(), TCOFLUSH);
  return 0;
}

int SetCTSMode(int port, int mode) {
  QSerialPort* sp = Open(port);
  if (!sp) return kComPortNotOpen;
  sp->setFlowControl(mode ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
  return 0;
}

int ComWrt(int port, const uint8_t* buffer, int count) {
  Port* p = Find(port);
  QSerialPort* sp = Open(port);
  if (!sp) return kComPortNotOpen;
  if (count <= 0) return 0;
  qint64 sent = 0;
  // With nothing queued before them the bytes go straight to the terminal: the
  // port object's own write arms a write watch in the event loop every time,
  // which costs a heap allocation. What the terminal does not take goes the
  // port object's way, behind what was written.
  if (sp->bytesToWrite() == 0) {
    ssize_t n = ::write(sp->handle(), buffer, static_cast<size_t>(count));
    if (n > 0) sent = n;
    // A terminal may hand written bytes on through a kernel worker queued on
    // this processor: the program steps aside once, so that the request is on
    // its way before the screen refresh that follows it starts painting.
    if (n > 0) sched_yield();
  }
  if (sent < count) {
    qint64 n = sp->write(reinterpret_cast<const char*>(buffer) + sent, count - sent);
    sp->flush();
    if (n < 0) return kComIoError;
    sent += n;
  }
  double now = Timer();
  p->lineFreeAt = std::max(now, p->lineFreeAt) + static_cast<double>(sent) * p->byteSeconds;
  return static_cast<int>(sent);
}

int ComRd(int port, uint8_t* buffer, int count) {
  QSerialPort* sp = Open(port);
  if (!sp) return kComPortNotOpen;
  double start = Timer();
  double timeout = gPorts[port].timeout;
  while (Open(port) == sp && sp->bytesAvailable() < count) {
    double left = timeout - (Timer() - start);
    if (left <= 0) break;
    WaitForSystemEvents(left);
  }
  if (Open(port) != sp) return 0;
  return ReadBuffered(sp, buffer, count);
}

int ComRdArrived(int port, uint8_t* buffer, int count) {
  QSerialPort* sp = Open(port);
  if (!sp) return kComPortNotOpen;
  if (count <= 0) return 0;
  return ReadBuffered(sp, buffer, count);
}

int GetInQLen(int port) {
  QSerialPort* sp = Open(port);
  if (!sp) return kComPortNotOpen;
  int have = static_cast<int>(sp->bytesAvailable());
  // A wait for more than the terminal counts at once goes on in steps: the
  // threshold follows what is still missing.
  Port& p = *Find(port);
  if (p.readThreshold > 0) SetReadThreshold(p, have < p.expected ? p.expected - have : 0);
  return have;
}

void ExpectComBytes(int port, int count, int replyBytes, double maxSeconds) {
  Port* p = Find(port);
  if (!p || !p->sp || !p->sp->isOpen()) return;
  p->expected = count > 0 ? count : 0;
  if (count <= 0) {
    SetReadThreshold(*p, 0);
    return;
  }
  QSerialPort* sp = p->sp.get();
  int missing = count - static_cast<int>(sp->bytesAvailable());
  if (missing <= 0) return;
  // Bytes on a serial line come one at a time, and a watched port wakes the
  // program for each of them. The reply starts once the request has left the
  // line and its bytes follow one another: the program sleeps until they can
  // all have come, and looks then.
  double due = p->lineFreeAt + replyBytes * p->byteSeconds;
  SleepOnLine(std::min(due, Timer() + maxSeconds));
  // The events of the sleep may have closed the port.
  if (Open(port) != sp) return;
  p = Find(port);
  int queued = 0;
  if (ioctl(sp->handle(), TIOCINQ, &queued) != 0) queued = 0;
  missing = count - static_cast<int>(sp->bytesAvailable());
  // Those still on their way are reported together once they are all there.
  SetReadThreshold(*p, queued >= missing ? 0 : missing);
}

int GetComStat(int port) {
  auto it = gPorts.find(port);
  if (it == gPorts.end()) return kComPortNotOpen;
  int bits = it->second.errorBits;
  it->second.errorBits = 0;
  return bits;
}

long ComBaudRate(int port) {
  QSerialPort* sp = Open(port);
  return sp ? sp->baudRate() : 0;
}

bool GetComLineSettings(int port, ComLineSettings& settings) {
  QSerialPort* sp = Open(port);
  if (!sp) return false;
  settings.baud = sp->baudRate();
  settings.dataBits = static_cast<int>(sp->dataBits());
  switch (sp->parity()) {
    case QSerialPort::OddParity:
      settings.parity = 1;
      break;
    case QSerialPort::EvenParity:
      settings.parity = 2;
      break;
    case QSerialPort::MarkParity:
      settings.parity = 3;
      break;
    case QSerialPort::SpaceParity:
      settings.parity = 4;
      break;
    default:
      settings.parity = 0;
  }
  settings.stopBits = static_cast<int>(sp->stopBits());
  settings.hardwareHandshake = sp->flowControl() == QSerialPort::HardwareControl;
  settings.softwareHandshake = sp->flowControl() == QSerialPort::SoftwareControl;
  return true;
}

}  // namespace ui
