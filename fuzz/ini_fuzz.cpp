// The INI reader and writer. Any bytes read and written back must give a file
// that reads back with the same keys and values and writes back to the same
// bytes: what the program saves from a file of another tool, or a damaged one,
// keeps its meaning and is stable from then on. And every value the program
// puts, whatever its bytes, must read back as it was put.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/ini.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RoundTripOfAnyFile(const std::string& bytes) {
  ui::IniText read;
  read.Parse(bytes);
  const std::string written = read.Serialize();
  ui::IniText again;
  again.Parse(written);
  Require(again.Serialize() == written);
  // Written and read again, the file holds the same keys with the same values.
  Require(again.SectionNames() == read.SectionNames());
  for (const std::string& section : read.SectionNames()) {
    Require(again.KeysOf(section) == read.KeysOf(section));
    for (const std::string& key : read.KeysOf(section)) {
      std::string before, after;
      Require(read.GetString(section, key, before) && again.GetString(section, key, after));
      Require(after == before);
    }
  }
}

// Sections and keys as the program's files have them, among them keys that
// differ only in case or a trailing blank, and one that ends in digits.
const char* const kSections[] = {"GENERAL INFO", "PARAMETER", "TEACH VECTOR 12",
                                 "TABLE ATTR OF TEACH VECTOR 3", "DIRECTORIES"};
const char* const kKeys[] = {"FILE TYPE:",        "PANEL ID:",  "GROUP ", "HOLD ",
                             "Row specification", "IP ADDR 10", "CELL 4", "cell 4"};

// The form in which the reader finds a key: trimmed, ASCII letters in lower case.
std::string Folded(std::string key) {
  while (!key.empty() && key.back() == ' ') key.pop_back();
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

void RoundTripOfPutValues(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  struct Put {
    std::string key, text;
    long long number = 0;
    bool isText = false;
  };
  // The last put of a key is what the section holds for it.
  std::map<std::pair<std::string, std::string>, Put> held;
  ui::IniText ini;
  for (int n = 0; n < 32 && input.remaining_bytes() > 0; ++n) {
    std::string section =
        kSections[input.ConsumeIntegralInRange<size_t>(0, std::size(kSections) - 1)];
    Put p;
    p.key = kKeys[input.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)];
    p.isText = input.ConsumeBool();
    if (p.isText) {
      p.text = input.ConsumeRandomLengthString(400);
      ini.PutString(section, p.key, p.text);
    } else {
      p.number = input.ConsumeIntegral<long long>();
      ini.PutInt(section, p.key, p.number);
    }
    held[{section, Folded(p.key)}] = p;
  }
  const std::string written = ini.Serialize();
  ui::IniText read;
  read.Parse(written);
  Require(read.Serialize() == written);
  for (const auto& [where, p] : held) {
    if (p.isText) {
      std::string value;
      Require(read.GetString(where.first, p.key, value) && value == p.text);
    } else {
      long long value = 0;
      Require(read.GetInt(where.first, p.key, value) && value == p.number);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RoundTripOfAnyFile(std::string(reinterpret_cast<const char*>(data), size));
  RoundTripOfPutValues(data, size);
  return 0;
}
