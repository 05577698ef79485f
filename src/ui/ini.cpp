#include "ui/ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "ui/file_replace.h"
#include "ui/utf8.h"

namespace ui {

namespace {

// Counted in bytes: 8-bit tools that read these files take a character for a
// byte.
constexpr size_t kMaxPieceBytes = 80;
constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// The form in which names and keys are compared: trimmed, ASCII letters in
// lower case. Bytes of the upper half of the 8-bit set stay as they are.
std::string Fold(std::string_view s) {
  std::string folded(Trim(s));
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool IsQuoted(std::string_view value) {
  return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// Bytes that belong to no UTF-8 character are escaped like control characters,
// so that every file written is UTF-8 and is read back as such (a file that is
// not is taken for one of an 8-bit tool), and such bytes still survive.
std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      const size_t n = Utf8CharLength(text, i);
      if (n == 0) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
      } else {
        out.append(text.substr(i, n));
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0x0F];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Sequences that the writer never produces (an unknown letter, "\x" without two
// hex digits, a lone backslash at the end) are kept as they stand.
std::string Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    const char next = raw[i + 1];
    switch (next) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        const int high = i + 2 < raw.size() ? HexDigit(raw[i + 2]) : -1;
        const int low = i + 3 < raw.size() ? HexDigit(raw[i + 3]) : -1;
        if (high < 0 || low < 0) {
          out += '\\';
          continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        out += '\\';
        continue;
    }
    ++i;
  }
  return out;
}

// "key Line0007" -> ("key", 7); number 0 when the key is no continuation key.
// The key as read keeps its own trailing blank, so "GROUP  Line0001" gives "GROUP ".
// Numbers have four digits or, past line 9999, more.
std::pair<std::string_view, long> SplitContinuationKey(std::string_view key) {
  constexpr std::string_view kLine = " line";
  size_t digits = 0;
  while (digits < key.size() && digits < 9 && key[key.size() - 1 - digits] >= '0' &&
         key[key.size() - 1 - digits] <= '9') {
    ++digits;
  }
  if (digits < 4 || key.size() <= kLine.size() + digits) return {key, 0};
  long number = 0;
  for (const char c : key.substr(key.size() - digits)) number = number * 10 + (c - '0');
  const std::string_view word = key.substr(key.size() - digits - kLine.size(), kLine.size());
  for (size_t i = 0; i < kLine.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kLine[i]) return {key, 0};
  }
  const std::string_view base = key.substr(0, key.size() - digits - kLine.size());
  if (Trim(base).empty()) return {key, 0};
  return {base, number};
}

// The bytes from `at` that belong together in escaped text: an escape sequence
// with what it stands for, a UTF-8 character, or a byte that is neither.
size_t EscapedUnitLength(std::string_view raw, size_t at) {
  if (raw[at] == '\\' && at + 1 < raw.size()) {
    if (raw[at + 1] == 'x' && at + 3 < raw.size() && HexDigit(raw[at + 2]) >= 0 &&
        HexDigit(raw[at + 3]) >= 0)
      return 4;
    const size_t n = Utf8CharLength(raw, at + 1);
    return 1 + (n == 0 ? 1 : n);
  }
  const size_t n = Utf8CharLength(raw, at);
  return n == 0 ? 1 : n;
}

// The length of the next continuation piece: as many whole units as fit.
size_t PieceLength(std::string_view raw, size_t at) {
  size_t length = 0;
  while (at + length < raw.size()) {
    const size_t unit = EscapedUnitLength(raw, at + length);
    if (length + unit > kMaxPieceBytes) break;
    length += unit;
  }
  return length;
}

void AppendValue(std::string& out, std::string_view raw, bool quoted) {
  if (quoted) out += '"';
  out += raw;
  if (quoted) out += '"';
}

}  // namespace

IniText::Section* IniText::FindSection(const std::string& name) {
  const auto it = sectionIndex_.find(Fold(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniText::Section* IniText::FindSection(const std::string& name) const {
  const auto it = sectionIndex_.find(Fold(name));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniText::Item* IniText::FindItem(const std::string& section, const std::string& key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  const auto it = s->index.find(Fold(key));
  return it == s->index.end() ? nullptr : &s->items[it->second];
}

IniText::Section& IniText::SectionForPut(const std::string& name) {
  if (Section* s = FindSection(name)) return *s;
  sectionIndex_.emplace(Fold(name), sections_.size());
  sections_.push_back(Section{name, {}, {}});
  return sections_.back();
}

size_t IniText::Store(Section& section, Item item) {
  const auto [it, added] = section.index.emplace(Fold(item.key), section.items.size());
  if (added) {
    section.items.push_back(std::move(item));
  } else {
    section.items[it->second] = std::move(item);
  }
  return it->second;
}

void IniText::PutString(const std::string& section, const std::string& key,
                        const std::string& value) {
  Store(SectionForPut(section), Item{key, Escape(value), true});
}

void IniText::PutInt(const std::string& section, const std::string& key, long long value) {
  Store(SectionForPut(section), Item{key, std::to_string(value), false});
}

bool IniText::HasSection(const std::string& section) const {
  return FindSection(section) != nullptr;
}

bool IniText::GetString(const std::string& section, const std::string& key, std::string& out,
                        size_t maxChars) const {
  const Item* item = FindItem(section, key);
  if (!item) return false;
  out = item->quoted ? Unescape(item->raw) : item->raw;
  if (out.size() > maxChars) out = CutToChars(out, maxChars);
  return true;
}

bool IniText::GetInt(const std::string& section, const std::string& key, long long& out) const {
  std::string text;
  if (!GetString(section, key, text)) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a minus sign but no plus sign.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  long long value = 0;
  const auto [end, error] = std::from_chars(first, last, value, 10);
  if (error != std::errc() || end != last) return false;
  out = value;
  return true;
}

std::vector<std::string> IniText::SectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_) names.push_back(s.name);
  return names;
}

std::vector<std::string> IniText::KeysOf(const std::string& section) const {
  std::vector<std::string> keys;
  if (const Section* s = FindSection(section)) {
    keys.reserve(s->items.size());
    for (const Item& item : s->items) keys.push_back(item.key);
  }
  return keys;
}

void IniText::CopySection(const IniText& from, const std::string& section) {
  if (&from == this) return;
  const Section* source = from.FindSection(section);
  if (!source) return;
  if (Section* target = FindSection(section)) {
    *target = *source;
  } else {
    sectionIndex_.emplace(Fold(source->name), sections_.size());
    sections_.push_back(*source);
  }
}

void IniText::Clear() {
  sections_.clear();
  sectionIndex_.clear();
}

std::string IniText::Serialize() const {
  std::string out;
  for (const Section& s : sections_) {
    out += '[';
    out += s.name;
    out += "]\r\n";
    for (const Item& item : s.items) {
      // A key that itself ends in " Line" and a number is written as pieces
      // too, or a reader would take it for a piece of another item.
      const bool pieceLikeKey = SplitContinuationKey(item.key).second > 0;
      // A bare value this long can only come from a file written elsewhere; cut
      // into pieces it would lose blanks at the cuts, so it keeps its one line.
      if (!pieceLikeKey && (item.raw.size() <= kMaxPieceBytes || !item.quoted)) {
        out += item.key;
        out += " = ";
        AppendValue(out, item.raw, item.quoted);
        out += "\r\n";
        continue;
      }
      // A cut never falls inside an escape sequence or a character, so that
      // each piece is text of its own for any reader.
      char number[16];
      size_t at = 0;
      for (size_t line = 1; line == 1 || at < item.raw.size(); ++line) {
        const size_t length = item.quoted ? PieceLength(item.raw, at) : item.raw.size();
        std::snprintf(number, sizeof number, " Line%04zu = ", line);
        out += item.key;
        out += number;
        AppendValue(out, std::string_view(item.raw).substr(at, length), item.quoted);
        out += "\r\n";
        at += length;
      }
    }
    out += "\r\n";
  }
  return out;
}

void IniText::Parse(const std::string& bytes, const IniReadLimit* limit) {
  Clear();
  std::string_view text(bytes);
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // The whole file is taken in one character set: a tool writes all of a file
  // in one, and a value whose pieces were read in two would be garbled. Text
  // that is not UTF-8 comes from an 8-bit tool.
  std::string decoded;
  if (!IsUtf8(text)) {
    decoded = Latin1ToUtf8(text);
    text = decoded;
  }

  Section* section = nullptr;
  // The item that numbered continuation lines are being joined into.
  struct {
    size_t item = 0;
    std::string foldedBase;
    long nextNumber = 0;  // 0: none open
  } joining;
  // Sections that the limit does not cover: how many and how much was kept.
  struct {
    size_t sections = 0;
    size_t bytes = 0;
    bool current = false;  // the open section is one of them
    std::unordered_set<std::string> dropped;
  } others;
  // Counts a line of such a section; a section that passes the size limit is
  // dropped whole, and no further one is taken.
  const auto charge = [&](std::string_view line) {
    if (!others.current) return;
    others.bytes += line.size() + 2;
    if (others.bytes <= limit->otherBytes) return;
    others.dropped.insert(Fold(section->name));
    others.sections = limit->otherSections;
    others.current = false;
    section = nullptr;
  };
  const auto openSection = [&](const std::string& name) {
    const std::string folded = Fold(name);
    others.current = false;
    section = nullptr;
    if (!limit || (limit->known && limit->known(folded))) {
      section = &SectionForPut(name);
    } else if (others.dropped.count(folded) == 0) {
      if (sectionIndex_.count(folded) == 0) {
        if (others.sections >= limit->otherSections) return;
        ++others.sections;
      }
      section = &SectionForPut(name);
      others.current = true;
    }
  };

  size_t pos = 0;
  while (pos < text.size()) {
    // A line ends at CR LF, at a lone CR or at a lone LF.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size()) pos += text.compare(pos, 2, "\r\n") == 0 ? 2 : 1;

    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) continue;
    line.remove_prefix(start);
    if (line.front() == ';') continue;

    const std::string_view trimmed = Trim(line);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      joining.nextNumber = 0;
      openSection(std::string(trimmed.substr(1, trimmed.size() - 2)));
      charge(line);
      continue;
    }

    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || !section) continue;
    charge(line);
    if (!section) continue;
    std::string_view key = line.substr(0, equals);
    // The writer puts one blank before "="; whatever precedes it belongs to the
    // key, so "GROUP  = 0" is written back the same way.
    if (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    const std::string_view value = Trim(line.substr(equals + 1));
    if (Trim(key).empty() || value.empty()) continue;

    const bool quoted = IsQuoted(value);
    const std::string_view raw = quoted ? value.substr(1, value.size() - 2) : value;
    const auto [base, number] = SplitContinuationKey(key);
    if (number > 0 && number == joining.nextNumber && Fold(base) == joining.foldedBase) {
      Item& item = section->items[joining.item];
      // Pieces may differ in quoting: the value keeps what each piece says.
      if (item.quoted == quoted) {
        item.raw += raw;
        // Bare pieces that join into text in quotes stay text.
        if (!item.quoted && IsQuoted(item.raw)) {
          item.raw = Escape(item.raw);
          item.quoted = true;
        }
      } else if (item.quoted) {
        item.raw += Escape(raw);
      } else {
        item.raw = Escape(item.raw) + std::string(raw);
        item.quoted = true;
      }
      ++joining.nextNumber;
      continue;
    }
    if (number == 1) {
      joining.item = Store(*section, Item{std::string(base), std::string(raw), quoted});
      joining.foldedBase = Fold(base);
      joining.nextNumber = 2;
      continue;
    }
    Store(*section, Item{std::string(key), std::string(raw), quoted});
    joining.nextNumber = 0;
  }

  if (!others.dropped.empty()) {
    std::vector<Section> all;
    all.swap(sections_);
    Clear();
    for (Section& s : all) {
      if (others.dropped.count(Fold(s.name))) continue;
      sectionIndex_.emplace(Fold(s.name), sections_.size());
      sections_.push_back(std::move(s));
    }
  }
}

bool IniText::ReadFile(const std::string& path, const IniReadLimit* limit) {
  Clear();
  // Non-blocking so that a FIFO given by mistake is refused instead of waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  std::string bytes;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<size_t>(info.st_size) <= kMaxIniFileBytes;
  if (ok) {
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
      // A file that grows while it is read.
      if (bytes.size() > kMaxIniFileBytes) {
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  if (!ok) return false;
  Parse(bytes, limit);
  return true;
}

bool IniText::WriteFile(const std::string& path) const {
  return ReplaceFile(path, Serialize());
}

}  // namespace ui
