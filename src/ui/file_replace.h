// Replacing a file as a whole: readers and a crash see either the old content
// or the new, never a part, and a save cut short leaves nothing that the next
// save of the same file does not clear away.
#pragma once

#include <string>

namespace ui {

// Writes `bytes` to a temporary file beside `path` (".NAME.XXXXXX", locked
// while it is written), syncs it and renames it over `path`. A link is
// followed; the permissions of a file that is there are kept. Stale
// temporaries of the same name, left by a writer that died, are removed first.
// False, and the old file untouched, on any failure.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Removes the temporaries of `path` that no live writer holds: files named
// "." + the file's name + "." + six letters or digits in its directory.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace ui
