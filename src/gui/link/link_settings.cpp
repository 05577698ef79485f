/*
 * Moves the five link controls of the communication page to and from the "COMMUNICATION SETTINGS"
 * section of a settings file. One table drives both directions; each row gives the key, the
 * control, the text length and the fallback. Reading without a file puts the fallbacks on the
 * page, and both reading paths end by refilling the device ring.
 */
#include "gui/link/link_settings.h"

#include <string>

#include "Colmira3V42_uir.h"
#include "com232/protocol.h"
#include "gui/link/com_device.h"
#include "gui/link/connect.h"
#include "gui/shell/shell.h"
#include "ui/ini.h"
#include "ui/ui.h"
#include "ui/utf8.h"

namespace {

constexpr const char* kSection = "COMMUNICATION SETTINGS";

struct LinkKey {
  const char* key;
  int ctrl;
  // A non-zero textChars marks a text item and is also its length limit when it is read and when
  // it is written.
  size_t textChars;  // 0 for a number
  long long fallback;
  const char* fallbackText;
};

const LinkKey kLinkKeys[] = {
    {"COMPROTOCOL", TABCOMM_RING_PROTOCOL, 0, 0, nullptr},
    {"COMPORT", TABCOMM_NUM_COMPORT, 0, 1, nullptr},
    {"BAUDRATE", TABCOMM_RING_BAUDRATE, 0, kDefaultBaudIndex, nullptr},
    {"IP ADRESS", TABCOMM_COMBO_HOST, kHostChars, 0, ""},
    {"PORT NUMBER", TABCOMM_STR_PORTNUMBER, kPortTextChars, 0, kDefaultTcpPortText},
};

}  // namespace

void ReadCommunicationSettings(const ui::IniText* ini) {
  int comm = MainTab(kPageComm);
  for (const auto& k : kLinkKeys) {
    if (k.textChars) {
      std::string text;
      // A null ini or a missing text key puts fallbackText on the page; for example, the port
      // number falls back to kDefaultTcpPortText.
      if (!ini || !ini->GetString(kSection, k.key, text, k.textChars)) text = k.fallbackText;
      ui::SetCtrlVal(comm, k.ctrl, text);
    } else {
      long long v = k.fallback;
      if (ini) ini->GetInt(kSection, k.key, v);
      ui::SetCtrlVal(comm, k.ctrl, static_cast<int>(v));
    }
  }
  // The device ring is refilled after COMPORT is set, because the ring shows the device of the COM
  // number on the page.
  ShowComDevices();
}

void PutCommunicationSettings(ui::IniText& ini) {
  int comm = MainTab(kPageComm);
  for (const auto& k : kLinkKeys) {
    if (k.textChars)
      ini.PutString(kSection, k.key, ui::CutToChars(ui::GetCtrlString(comm, k.ctrl), k.textChars));
    else
      ini.PutInt(kSection, k.key, ui::GetCtrlInt(comm, k.ctrl));
  }
}
