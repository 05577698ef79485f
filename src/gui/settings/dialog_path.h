// Where a file dialog starts: the directory of a remembered file path.
#pragma once

#include <string>

// The directory part of `path`; a path that names a directory is taken whole,
// and a bare file name gives the empty text (the dialog's own choice).
std::string DialogStartDirectory(const std::string& path);
// True for a dialog result that names a file (existing or new).
bool FileChosen(int result);
// The file dialog of a remembered path: it starts in the path's directory,
// proposes `defaultName` and filters `*.ini`; a chosen file becomes the
// remembered path. Returns the dialog's result.
int SelectRememberedIniFile(int mode, const char* title, const char* defaultName,
                            std::string& remembered, std::string& path);
