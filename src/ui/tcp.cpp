/*
 * Keeps client TCP connections in a map under handles counted up from 1, each with its socket,
 * callback and data. ConnectToTCPServer runs the event loop until the socket connects, fails or
 * runs out of time. It then registers the connection and routes the readyRead and disconnected
 * signals to the callback. Reads wait for data by running events, and writes first try a direct
 * non-blocking send. Forget is the one place a connection leaves the map and its socket is
 * released.
 */
#include "ui/tcp.h"

#include <sys/socket.h>

#include <QTcpSocket>
#include <map>

#include "ui/ui.h"

namespace ui {

namespace {

struct Conversation {
  QTcpSocket* socket = nullptr;
  TcpCallback callback = nullptr;
  void* data = nullptr;
};

std::map<unsigned, Conversation> gConversations;
// Handle 0 is never issued, so 0 in *handle means no connection.
unsigned gNextHandle = 1;

int MapConnectError(QAbstractSocket::SocketError e) {
  switch (e) {
    case QAbstractSocket::ConnectionRefusedError:
      return kTCP_FailedToConnect;
    case QAbstractSocket::SocketTimeoutError:
      return kTCP_TimeOutErr;
    default:
      return kTCP_UnableToEstablishConnection;
  }
}

void Forget(unsigned handle) {
  auto it = gConversations.find(handle);
  if (it == gConversations.end()) return;
  QTcpSocket* s = it->second.socket;
  gConversations.erase(it);
  // Dropping the signal connections first keeps abort from running the disconnected handler. The
  // socket is deleted later because Forget may run inside a slot of this very socket.
  s->disconnect();
  s->abort();
  s->deleteLater();
}

}  // namespace

int ConnectToTCPServer(unsigned* handle, int port, const std::string& host, TcpCallback callback,
                       void* callbackData, int timeoutMs) {
  if (handle) *handle = 0;
  if (port < 0 || port > 65535) return kTCP_InvalidParameter;
  auto* s = new QTcpSocket;
  bool failed = false;
  QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
  // The handler writes to locals by reference; the disconnect below removes it before this frame
  // ends.
  QObject::connect(s, &QAbstractSocket::errorOccurred, s,
                   [&failed, &error](QAbstractSocket::SocketError e) {
                     failed = true;
                     error = e;
                   });
  s->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
  // Events go on while connecting; the caller's busy state keeps other work out.
  double start = Timer();
  while (!failed && s->state() != QAbstractSocket::ConnectedState) {
    // Time left: with 2000 ms and 0.5 s gone it waits up to 1.5 s, and a timeout of 0 or less
    // gives up without waiting.
    double left = timeoutMs / 1000.0 - (Timer() - start);
    if (left <= 0) break;
    WaitForSystemEvents(left);
  }
  bool connected = !failed && s->state() == QAbstractSocket::ConnectedState;
  s->disconnect();
  if (!connected) {
    s->abort();
    s->deleteLater();
    return failed ? MapConnectError(error) : kTCP_TimeOutErr;
  }
  s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  unsigned h = gNextHandle++;
  gConversations[h] = Conversation{s, callback, callbackData};
  QObject::connect(s, &QTcpSocket::readyRead, s, [h] {
    auto it = gConversations.find(h);
    if (it != gConversations.end() && it->second.callback)
      it->second.callback(h, TCP_DATAREADY, 0, it->second.data);
  });
  QObject::connect(s, &QTcpSocket::disconnected, s, [h] {
    auto it = gConversations.find(h);
    if (it == gConversations.end()) return;
    // Callback and data are copied before Forget erases the entry; the callback then runs with the
    // handle already gone.
    TcpCallback cb = it->second.callback;
    void* data = it->second.data;
    Forget(h);
    if (cb) cb(h, TCP_DISCONNECT, 0, data);
  });
  if (handle) *handle = h;
  return 0;
}

int DisconnectFromTCPServer(unsigned handle) {
  if (!gConversations.count(handle)) return kTCP_NoConnectionEstablished;
  Forget(handle);
  return 0;
}

int ClientTCPRead(unsigned handle, void* buffer, size_t size, int timeoutMs) {
  auto it = gConversations.find(handle);
  if (it == gConversations.end()) return kTCP_NoConnectionEstablished;
  QTcpSocket* s = it->second.socket;
  if (size == 0) return 0;
  double start = Timer();
  // Returns as soon as any bytes are available, so the count read may be less than size.
  while (s->bytesAvailable() == 0) {
    double left = timeoutMs / 1000.0 - (Timer() - start);
    if (left <= 0) return kTCP_TimeOutErr;
    WaitForSystemEvents(left);
    // The disconnected handler may have run during the wait and released the socket, so s is not
    // touched again.
    if (!gConversations.count(handle)) return kTCP_ConnectionClosed;
  }
  qint64 n = s->read(static_cast<char*>(buffer), static_cast<qint64>(size));
  return n < 0 ? kTCP_ReadFailed : static_cast<int>(n);
}

int ClientTCPWrite(unsigned handle, const void* buffer, size_t size, int timeoutMs) {
  (void)timeoutMs;
  auto it = gConversations.find(handle);
  if (it == gConversations.end()) return kTCP_NoConnectionEstablished;
  QTcpSocket* s = it->second.socket;
  const char* bytes = static_cast<const char*>(buffer);
  qint64 sent = 0;
  // With nothing queued before them the bytes go straight to the socket: the
  // socket object's own write arms a write watch in the event loop every time,
  // which costs a heap allocation. What the socket does not take, and any
  // error, goes the socket object's way.
  if (s->bytesToWrite() == 0 && s->socketDescriptor() >= 0 && size > 0) {
    ssize_t n =
        ::send(static_cast<int>(s->socketDescriptor()), bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    // A refused or failed send leaves sent at 0 and everything goes through write; MSG_NOSIGNAL
    // keeps a closed peer from raising SIGPIPE.
    if (n > 0) sent = n;
  }
  if (sent < static_cast<qint64>(size)) {
    qint64 n = s->write(bytes + sent, static_cast<qint64>(size) - sent);
    s->flush();
    if (n < 0) return kTCP_WriteFailed;
    sent += n;
  }
  // The count the socket took or queued: of 100 bytes, if send took 60 and write queued the other
  // 40, the result is 100.
  return static_cast<int>(sent);
}

}  // namespace ui
