// The application as the file-loader fuzz targets need it: its panels loaded
// offscreen once per process, popups answered without a person (every
// question with yes, every file dialog with the file under test), and the
// fuzzer's bytes put into that file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The file under test and the popups' answers, without the panels.
void StartReader();
// Also loads the panels and runs the start-up once; aborts when that fails.
void StartApplication();
// The path that file dialogs answer with.
const std::string& FileUnderTest();
// Puts the bytes into the file under test.
void WriteFileUnderTest(const uint8_t* data, size_t size);
// Lets the screen catch up with what the load changed: queued replots,
// repaints, geometry.
void SettleScreen();

}  // namespace fuzz
