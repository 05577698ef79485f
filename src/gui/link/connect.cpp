/*
 * Connects to the sensor over serial or TCP using the settings on the communication page,
 * identifies it and then loads its parameters. TryToConnect copies the page into gChannel, opens
 * the channel and, if that succeeds, calls IdentifySensor. IdentifySensor stores the reply in
 * gIdentity, sets gLink.linkOk and fetches the parameters, and it enables the link-proven buttons
 * only if linkOk is still set after that fetch. ShowLinkErrorOnScreen reports a failure: it stops
 * GO, shows "TIMEOUT!" and switches to the communication page. ChangeBaudRate asks the sensor for
 * a new rate, then reopens the port and reconnects.
 */
#include "gui/link/connect.h"

#include <cstdio>
#include <cstring>

#include "Colmira3V42_uir.h"
#include "gui/live/live_state.h"
#include "gui/params/parameter_transfer.h"
#include "gui/shell/shell.h"
#include "ui/serial.h"
#include "ui/serial_devices.h"
#include "ui/ui.h"

SensorIdentity gIdentity;

namespace {

void Log(const std::string& text) {
  ui::AppendTextBox(MainTab(kPageComm), TABCOMM_TEXTBOX_LOG, text);
}

void CopyText(char* target, size_t size, const std::string& text) {
  // snprintf writes at most size-1 characters and always ends with a NUL, so an overlong control
  // text is cut to fit the fixed gChannel field.
  std::snprintf(target, size, "%s", text.c_str());
}

// A port that the user has no rights to is reported as any port that cannot be
// opened; the next lines say how to get access.
void LogAccessHint(int openResult) {
  if (openResult != ui::kComCannotOpenPort) return;
  std::string hint = ui::SerialAccessHint(ui::ComDeviceName(gChannel.port));
  if (!hint.empty()) Log(hint + "\n\n");
}

}  // namespace

std::string DisplayableText(const uint8_t* bytes, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    uint8_t b = bytes[i];
    // Control bytes 0x00 to 0x1F and 0x7F to 0x9F become '?'; plain ASCII passes through
    // unchanged.
    if (b < 0x20 || (b >= 0x7F && b < 0xA0)) {
      out += '?';
    } else if (b < 0x80) {
      out += static_cast<char>(b);
    } else {  // Latin-1 to UTF-8
      // Each byte from 0xA0 upward becomes two UTF-8 bytes. Example: 0xE9 gives 0xC0|3 = 0xC3 and
      // 0x80|0x29 = 0xA9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// Skips leading blanks and tabs, then reads decimal digits up to the first non-digit. Empty or
// non-numeric text gives 0. Example: " 502x" gives 502.
int PortFromText(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Once the value passes a tenth of 0x7FFFFFFF, the loop stops reading digits, so a long run of
    // digits ends early.
    if (value > 0x7FFFFFFF / 10) break;  // far beyond any port; the connect refuses it
  }
  return static_cast<int>(value);
}

// A link failure on the screen: the message in the log of the communication
// page, "TIMEOUT!" on DATAP, GO ended and the communication page shown.
void ShowLinkErrorOnScreen(const char* message) {
  gLive.goRunning = 0;
  ui::SetCtrlVal(gShell.datap, DATAP_STR_STATUS, "TIMEOUT!");
  Log(message);
  Log("\n\n");
  DimLinkProvenButtons();
  ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, kPageComm);
}

void ApplyProtocolVisibility() {
  gChannel.protocol =
      static_cast<uint16_t>(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_RING_PROTOCOL));
  // Protocol values above 1 leave the controls as they are. Protocol 0 shows the serial controls,
  // and protocol 1 shows the host and port-number controls instead.
  if (gChannel.protocol > 1) return;
  bool serial = gChannel.protocol == 0;
  for (int c :
       {TABCOMM_NUM_COMPORT, TABCOMM_RING_DEVICE, TABCOMM_RING_BAUDRATE, TABCOMM_BUTTON_BAUDRATE})
    ui::SetCtrlAttribute(MainTab(kPageComm), c, ui::ATTR_VISIBLE, serial ? 1 : 0);
  for (int c : {TABCOMM_COMBO_HOST, TABCOMM_STR_PORTNUMBER})
    ui::SetCtrlAttribute(MainTab(kPageComm), c, ui::ATTR_VISIBLE, serial ? 0 : 1);
}

void ReadLinkSettingsFromPage() {
  gChannel.protocol =
      static_cast<uint16_t>(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_RING_PROTOCOL));
  gChannel.port = static_cast<uint16_t>(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_NUM_COMPORT));
  gChannel.baudIndex =
      static_cast<uint16_t>(ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_RING_BAUDRATE));
  CopyText(gChannel.host, sizeof gChannel.host,
           ui::GetCtrlString(MainTab(kPageComm), TABCOMM_COMBO_HOST));
  CopyText(gChannel.portNumberText, sizeof gChannel.portNumberText,
           ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_PORTNUMBER));
}

void TryToConnect() {
  // The channel on the previous port number is closed before the page is read again, because the
  // page may name a different port.
  ui::CloseCom(gChannel.port);
  ui::SetCtrlVal(gShell.datap, DATAP_STR_STATUS, "TRY TO CONNECT!");
  Log("TRY TO CONNECT!\n");
  ReadLinkSettingsFromPage();
  // Lets the status text and the log line appear on screen before the open or connect starts.
  ui::ProcessSystemEvents();

  ui::SetCtrlVal(gShell.datap, DATAP_DISP_COMPORT, static_cast<int>(gChannel.port));
  ui::SetCtrlVal(gShell.datap, DATAP_STR_HOST, gChannel.host);
  // The TCP port number is parsed again from the page text on every attempt.
  gChannel.tcpPort = PortFromText(gChannel.portNumberText);

  bool serial = gChannel.protocol == 0;
  ui::SetCtrlAttribute(gShell.datap, DATAP_DISP_COMPORT, ui::ATTR_VISIBLE, serial ? 1 : 0);
  ui::SetCtrlAttribute(gShell.datap, DATAP_STR_HOST, ui::ATTR_VISIBLE, serial ? 0 : 1);
  // GO is stopped only before a serial open; a TCP connect leaves gLive.goRunning as it is.
  if (serial) gLive.goRunning = 0;
  int result = serial ? OpenSerialChannel() : ConnectTcpChannel();
  // The access hint is logged only for a serial open, and LogAccessHint writes it only for
  // kComCannotOpenPort.
  if (serial) LogAccessHint(result);
  // A negative result means the channel did not open, so identification is attempted only when the
  // result is zero or more.
  if (result >= 0) IdentifySensor();
}

void IdentifySensor() {
  BuildRequest(kOrderIdentify, 0, 0);
  // Any result other than 1 leaves gIdentity, linkOk and the buttons untouched.
  if (Transfer(8) != 1) return;

  // The text ends at its NUL or with the reply's data, whichever comes first.
  const uint8_t* text = gLink.ReceiveBuffer + kHeaderBytes;
  // The scan is bounded by dataLength, so a reply without a NUL ends at its data. The length is
  // then cut to kIdentificationBytes so that it fits gIdentity.raw.
  int n = 0;
  while (n < gLink.dataLength && text[n] != 0) ++n;
  gIdentity = SensorIdentity{};
  gIdentity.length = n < kIdentificationBytes ? n : kIdentificationBytes;
  std::memcpy(gIdentity.raw, text, static_cast<size_t>(gIdentity.length));
  gIdentity.shown = DisplayableText(gIdentity.raw, gIdentity.length);
  ui::SetCtrlVal(gShell.datap, DATAP_STR_STATUS, gIdentity.shown);
  Log(gIdentity.shown + "\n\n");

  // linkOk is set before GetParameters so that a failure in that fetch clears it, and the buttons
  // stay dimmed in that case.
  gLink.linkOk = 1;
  GetParameters();
  if (gLink.linkOk) EnableLinkProvenButtons();
}

void EnableLinkProvenButtons() {
  for (int c : {TABCOMM_BUTTON_ACCEPT, TABCOMM_BUTTON_BAUDRATE, TABCOMM_BUTTON_HWFILE})
    ui::SetCtrlAttribute(MainTab(kPageComm), c, ui::ATTR_DIMMED, 0);
}

void ChangeBaudRate() {
  int index = ui::GetCtrlInt(MainTab(kPageComm), TABCOMM_RING_BAUDRATE);
  gChannel.baudIndex = static_cast<uint16_t>(index);
  Log("TRY TO CHANGE BAUDRATE!\n");
  BuildRequest(kOrderBaudRate, static_cast<uint16_t>(index), 0);
  // If the sensor does not confirm the change, the channel stays open as it was.
  if (Transfer(8) != 1) return;
  Log("SUCCESS!\n");
  gLive.goRunning = 0;
  // The channel is reopened after baudIndex takes the new index. TryToConnect then reads the page
  // again and reconnects, which also identifies the sensor again.
  OpenSerialChannel();
  gLink.linkOk = 1;
  TryToConnect();
  if (gLink.linkOk) Log("ATTENTION!!!   CONFIRM NEW BAUDRATE WITH EEPROM AND SEND!\n\n");
}

void UpdateHostList(const std::string& host) {
  int comm = MainTab(kPageComm);
  // The loop runs from the last item down, so a deletion never shifts items still to be checked.
  // Every copy of the host is removed before the host goes to the top.
  for (int i = ui::GetNumListItems(comm, TABCOMM_COMBO_HOST) - 1; i >= 0; --i)
    if (ui::GetLabelFromIndex(comm, TABCOMM_COMBO_HOST, i) == host)
      ui::DeleteListItem(comm, TABCOMM_COMBO_HOST, i, 1);
  ui::InsertListItem(comm, TABCOMM_COMBO_HOST, 0, host, 0);
  // Removes the items from index 10 onward, so the list keeps the ten most recent hosts.
  if (ui::GetNumListItems(comm, TABCOMM_COMBO_HOST) > 10)
    ui::DeleteListItem(comm, TABCOMM_COMBO_HOST, 10, -1);
}
