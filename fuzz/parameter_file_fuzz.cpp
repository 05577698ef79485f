// A parameter file of any content loaded through the FILE target of GET: the
// values go into the panels, the editing rules and the overlays follow.
#include <cstdint>

#include "app_harness.h"
#include "gui/params/parameter_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::StartApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFileUnderTest(data, size);
  LoadParameterFile();
  fuzz::SettleScreen();
  return 0;
}
