/*
 * Writes the record file: a header with the program title, the panel ID when there is one, and the
 * tab-separated column titles, followed by one line per live frame with the date, the time and the
 * frame words listed in kColumns. The same column table drives both the header and each data line,
 * so the two always keep the same order. SelectRecordFile stores the chosen path in
 * gRemembered.recordFile, shows it on the recorder page and rewrites the header. AppendRecordLine
 * then appends to that path and counts each failed line in gRecorder.failedLines.
 */
#include "gui/recorder/record_file.h"

#include <cstdio>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "gui/live/live_state.h"
#include "gui/recorder/recorder_state.h"
#include "gui/settings/dialog_path.h"
#include "gui/settings/remembered.h"
#include "gui/shell/shell.h"
#include "ui/dialogs.h"
#include "ui/file_replace.h"
#include "ui/ui.h"
#include "ui/utf8.h"

namespace {

// The thirteen columns of a record file, in file order: title and live-frame
// word (the date and time have none).
struct RecordColumn {
  const char* title;
  // Index into the live frame; kNoWord marks a column that is filled from the time stamp instead.
  int word;
  // The word is read as int16_t, so 0xFFF6 prints as -10 rather than 65526.
  bool isSigned;
};
constexpr int kNoWord = -1;
// The first two entries must stay DATE and TIME, because FormatRecordLine writes the time stamp
// before it walks the table.
constexpr RecordColumn kColumns[] = {
    {"DATE", kNoWord, false},     {"TIME", kNoWord, false},     {"RED", kLiveRed, false},
    {"GREEN", kLiveGreen, false}, {"BLUE", kLiveBlue, false},   {"X s", kLiveX, false},
    {"Y i", kLiveY, false},       {"INT M", kLiveInt, false},   {"delta C", kLiveDeltaC, true},
    {"COLOR", kLiveColor, false}, {"GROUP", kLiveGroup, false}, {"TRIGGER", kLiveTrigger, false},
    {"TEMP", kLiveTemp, false},
};

const char* const kMakeSureText =
    " Make sure, that the file is not opened by any other program. \n Otherwise it can not be "
    "saved.";

// Returns false when the file cannot be opened, when fewer than n bytes are written, or when
// closing fails. The file is closed even after a short write.
bool AppendBytes(const char* bytes, size_t n) {
  // Binary, so that the CR LF of each line reaches the disk as it is.
  std::FILE* f = std::fopen(gRemembered.recordFile.c_str(), "ab");
  if (!f) return false;
  bool ok = std::fwrite(bytes, 1, n, f) == n;
  return std::fclose(f) == 0 && ok;
}

void ShowRecordPath() {
  int page = MainTab(kPageRecorder);
  ui::ResetTextBox(page, TABREC_TEXTBOX_FILE, "");
  ui::ResetTextBox(page, TABREC_TEXTBOX_FILE, gRemembered.recordFile);
}

}  // namespace

std::string RecordHeaderText(const std::string& sensorId) {
  std::string h = std::string("\nRECORD RESULTS OF: ") + kProgramTitle + "\r\n";
  if (!sensorId.empty()) h += "PANEL ID: " + sensorId + "\r\n";
  h += "\r\n";
  for (const auto& c : kColumns) {
    // A tab goes before every title except the first, which is found by comparing addresses.
    // Thirteen titles therefore get twelve tabs.
    if (&c != kColumns) h += '\t';
    h += c.title;
  }
  return h + "\r\n";
}

int FormatRecordLine(char* out, size_t size, const uint16_t* frame, const std::tm& when) {
  // The month is stored from 0 and the year as years since 1900, so tm_mon 2 prints as 03.
  int n = std::snprintf(out, size, "%02d-%02d-%04d\t%02d:%02d:%02d", when.tm_mon + 1, when.tm_mday,
                        when.tm_year + 1900, when.tm_hour, when.tm_min, when.tm_sec);
  for (const auto& c : kColumns) {
    // Once snprintf has failed or filled the buffer, n no longer marks a valid write position. The
    // remaining columns are skipped instead of being written past the end.
    if (c.word == kNoWord || n < 0 || static_cast<size_t>(n) >= size) continue;
    uint16_t w = frame[c.word];
    int v = c.isSigned ? static_cast<int16_t>(w) : w;
    n += std::snprintf(out + n, size - static_cast<size_t>(n), "\t%d", v);
  }
  // CR LF is added only when both bytes and the terminator fit. Otherwise the line stays without
  // them and n is unchanged.
  if (n >= 0 && static_cast<size_t>(n) + 2 < size) {
    out[n++] = '\r';
    out[n++] = '\n';
    out[n] = '\0';
  }
  return n;
}

bool WriteRecordHeader() {
  // The ID is read from the communication field as it stands now, not from gRemembered.
  std::string id = ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_ID);
  return ui::ReplaceFile(gRemembered.recordFile, RecordHeaderText(id));
}

bool AppendRecordLine() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The longest line is 19 characters of date and time plus eleven columns of at most 7 characters
  // (tab, sign, five digits), plus CR LF and the terminator, which is well under 192.
  char line[192];
  int n = FormatRecordLine(line, sizeof line, gLive.frame, local);
  // A zero or negative length counts as a failure and never touches the file.
  bool ok = n > 0 && AppendBytes(line, static_cast<size_t>(n));
  if (!ok) ++gRecorder.failedLines;
  return ok;
}

void SelectRecordFile() {
  ui::FileSelectRequest request;
  request.defaultDirectory = DialogStartDirectory(gRemembered.recordFile);
  request.defaultFileSpec = "RecordFile.dat";
  request.filterList = "*.dat";
  request.title = "FILENAME!";
  // The dialog must accept a name that does not exist yet.
  request.mode = ui::VAL_SAVE_BUTTON;
  request.allowCancel = true;
  request.allowMakeDirectory = true;
  std::string path;
  int result = ui::FileSelectPopup(request, path);
  // An existing file must be confirmed, and its contents are then replaced by the new header.
  if (result == ui::VAL_EXISTING_FILE_SELECTED && !path.empty()) {
    if (ui::ConfirmPopup("ATTENTION!",
                         "File already exist! \nDo you want to select existing file?") != 1)
      return;  // the previous path stays in force
    ui::MessagePopup("ATTENTION!", kMakeSureText);
    // The path is cut to kPathChars characters before it is stored.
    gRemembered.recordFile = ui::CutToChars(path, kPathChars);
    ShowRecordPath();
    WriteRecordHeader();
  } else if (result == ui::VAL_NEW_FILE_SELECTED && !path.empty()) {
    gRemembered.recordFile = ui::CutToChars(path, kPathChars);
    ShowRecordPath();
    WriteRecordHeader();
  } else {
    ui::MessagePopup("ATTENTION!", "No filename was selected! \nRecording will not be done! ");
  }
}

const char* RecordMakeSureText() {
  return kMakeSureText;
}
