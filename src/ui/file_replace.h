// Replacing a file as a whole: readers and a crash see either the old content
// or the new, never a part, and a save cut short leaves nothing that the next
// save of the same file does not clear away.
#pragma once

#include <string>

namespace ui {

// Writes `bytes` to a temporary file beside `path` (".NAME.XXXXXX", locked
// while it is written), syncs it and renames it over `path`. A link is
// followed; the permissions of a file that is there are kept. Stale
// temporaries of the same name (".NAME." and six letters or digits) that a
// writer which died left behind are removed first; a live writer's are not.
// False, and the old file untouched, on any failure.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// On by default: the temporary is written while it has no name, where the
// file system allows it. Off, it is named from the start, as on file systems
// without unnamed files (tests of that path switch it off).
void UseUnnamedTemporaries(bool on);

}  // namespace ui
