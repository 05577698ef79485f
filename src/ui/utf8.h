// Text as the program keeps it: UTF-8. Limits cut whole characters only, and
// text from 8-bit tools is taken in Latin-1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// The length of the well-formed UTF-8 character at `at` (1 to 4), or 0 when
// the bytes there are none (a stray continuation byte, an overlong form, a
// surrogate, past U+10FFFF, or cut short).
size_t Utf8CharLength(std::string_view text, size_t at);
bool IsUtf8(std::string_view text);
// Every byte is the character of that number.
std::string Latin1ToUtf8(std::string_view text);
// The first `maxChars` characters, counted as the text fields of the window
// count them: one for each character, two for one past U+FFFF (a pair of
// UTF-16 units), one for each byte that belongs to no character. A character
// is never cut in two, so text cut here fits a field of that length unchanged.
std::string CutToChars(std::string_view text, size_t maxChars);

}  // namespace ui
