// The table-attributes file: an explicit export and import of the row colours
// and row specifications, beside the copy the panel settings keep.
#pragma once

#include <string>

struct TableAttributeValues;

// Asks for a file and writes the row colours and specifications into it.
void SaveTableAttributes();
// Asks for an existing file and takes the row colours and specifications from
// it; rows without a colour take their default and are listed in a warning.
void LoadTableAttributes();
// Reads the file at `path` as LOAD does, asking about a file of another type
// or version; false when the user declines it.
bool ReadTableAttributesFile(const std::string& path, TableAttributeValues& v);
