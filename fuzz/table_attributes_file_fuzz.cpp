// A table-attributes file of any content loaded from the table attributes
// page: row colours and row specifications into the tables, the overlays
// redrawn in the new colours.
#include <cstdint>

#include "app_harness.h"
#include "gui/teach/table_attributes_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFileUnderTest(data, size);
  LoadTableAttributes();
  fuzz::SettleScreen();
  return 0;
}
