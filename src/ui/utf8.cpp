/*
 * Checks, converts and cuts UTF-8 text by whole characters. Utf8CharLength is the one decoder:
 * IsUtf8 walks the text with it, and CutToChars uses it to count characters the way the window's
 * text fields count them.
 */
#include "ui/utf8.h"

namespace ui {

size_t Utf8CharLength(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  // Reads bytes relative to `at` as unsigned, so values of 0x80 and above compare as numbers.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The second byte's range excludes overlong forms, surrogates and values
  // past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  // Lead bytes 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A lead byte whose character runs past the end counts as cut short, for example 0xE2 as the
  // last byte.
  if (text.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const size_t n = Utf8CharLength(text, at);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string CutToChars(std::string_view text, size_t maxChars) {
  size_t at = 0;
  for (size_t chars = 0; at < text.size();) {
    const size_t n = Utf8CharLength(text, at);
    // A four-byte character counts two; a byte that starts no valid character (n is 0) counts one
    // and moves on one byte, so stray bytes are never joined.
    chars += n == 4 ? 2 : 1;
    // Stops before advancing, so a character that would pass the limit is left out whole.
    if (chars > maxChars) break;
    at += n == 0 ? 1 : n;
  }
  return std::string(text.substr(0, at));
}

}  // namespace ui
