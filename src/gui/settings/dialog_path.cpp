/*
 * Derives the start directory of file dialogs from a remembered path, and runs the shared .ini
 * dialog, which updates that path when a file is chosen.
 */
#include "gui/settings/dialog_path.h"

#include <filesystem>

#include "gui/settings/remembered.h"
#include "ui/dialogs.h"
#include "ui/utf8.h"

std::string DialogStartDirectory(const std::string& path) {
  std::error_code ec;
  // A path to an existing directory without a trailing slash is returned whole: /data/run gives
  // /data/run when it is a directory, and /data otherwise.
  if (!path.empty() && path.back() != '/' && std::filesystem::is_directory(path, ec)) return path;
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // A slash at index 0 means the root, so /x.ini gives / rather than the empty text.
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool FileChosen(int result) {
  return result == ui::VAL_EXISTING_FILE_SELECTED || result == ui::VAL_NEW_FILE_SELECTED;
}

int SelectRememberedIniFile(int mode, const char* title, const char* defaultName,
                            std::string& remembered, std::string& path) {
  ui::FileSelectRequest request;
  request.defaultDirectory = DialogStartDirectory(remembered);
  request.defaultFileSpec = defaultName;
  request.filterList = "*.ini";
  request.title = title;
  request.mode = static_cast<ui::FileSelectMode>(mode);
  request.allowCancel = true;
  request.allowMakeDirectory = true;
  int result = ui::FileSelectPopup(request, path);
  // Cancel leaves `remembered` unchanged.
  if (FileChosen(result)) remembered = ui::CutToChars(path, kPathChars);
  return result;
}
