// The INI object: the exact bytes written, the tolerant reader, and the
// all-or-nothing replacement of a file on disk.
#include "ui/ini.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ui/utf8.h"

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the bytes exactly, with no line-end translation, truncating any existing file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each line with its CR LF.
std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Names come in directory order, which is unspecified, so callers sort them or check a count or a
// single entry.
std::vector<std::string> DirectoryEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(IniWrite, ExactBytes) {
  ui::IniText ini;
  ini.PutString("GENERAL INFO", "FILE TYPE:", "Parameter File");
  // Control characters and bytes that are no UTF-8 are escaped; characters are not.
  ini.PutString("GENERAL INFO", "PATH", "C:\\data\\\"x\"\tA\rB\nC\x01\x7f\xe4 \xc3\xa4");
  // The trailing blank in the key is kept, which gives the two blanks before "=".
  ini.PutInt("TEACH VECTOR 0", "GROUP ", -12);
  std::string longValue;
  // 'A' + i / 80 gives runs of 80 equal letters: bytes 0 to 79 are 'A', and bytes 960 to 1023 are
  // 'M', so each written piece holds one letter.
  for (int i = 0; i < 1024; ++i) longValue += static_cast<char>('A' + i / 80);
  ini.PutString("TEACH VECTOR 0", "Row specification", longValue);

  std::string expected =
      "[GENERAL INFO]\r\n"
      "FILE TYPE: = \"Parameter File\"\r\n"
      "PATH = \"C:\\\\data\\\\\\\"x\\\"\\tA\\rB\\nC\\x01\\x7f\\xe4 \xc3\xa4\"\r\n"
      "\r\n"
      "[TEACH VECTOR 0]\r\n"
      "GROUP  = -12\r\n";
  // 1024 bytes become 12 pieces of 80 and a 13th of 64, keyed Line0001 to Line0013 with four
  // digits each.
  for (int line = 1; line <= 13; ++line) {
    char key[32];
    std::snprintf(key, sizeof key, "Row specification Line%04d = ", line);
    const size_t width = line < 13 ? 80 : 64;
    expected += key + ("\"" + std::string(width, static_cast<char>('A' + line - 1)) + "\"\r\n");
  }
  // Every section, the last one included, ends with an empty line.
  expected += "\r\n";
  EXPECT_EQ(ini.Serialize(), expected);
}

TEST(IniWrite, PiecesNeverSplitAnEscapeOrACharacter) {
  // 80 bytes once escaped stay on one line.
  ui::IniText fits;
  // 76 bytes plus one control byte escaped as four ("\x02") make exactly 80, which still fits one
  // piece.
  fits.PutString("S", "FITS", std::string(76, 'a') + "\x02");
  EXPECT_EQ(fits.Serialize(), CrLf({"[S]", "FITS = \"" + std::string(76, 'a') + "\\x02\"", ""}));

  // Values whose 80th byte falls inside an escape sequence or a character.
  struct Case {
    const char* what;
    std::string value;
    size_t firstPiece;  // bytes of the first piece, escaped
  };
  // The cut falls before the unit that would cross 80: 79 plain bytes plus a four-byte escape, a
  // two-byte escape or a two-byte character reach 81 or more, so 79 stay; 77 plus a four-byte
  // character is 81, so 77 stay.
  const Case cases[] = {
      {"hex escape", std::string(79, 'a') + "\x01b", 79},
      {"backslash", std::string(79, 'a') + "\\b", 79},
      {"quote", std::string(79, 'a') + "\"b", 79},
      {"two-byte character",
       std::string(79, 'a') + "\xc3\xa4"
                              "b",
       79},
      {"four-byte character",
       std::string(77, 'a') + "\xf0\x9f\x99\x82"
                              "b",
       77},
      {"stray byte", std::string(79, 'a') + "\xe4\xe4", 79},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::IniText ini;
    ini.PutString("S", "CUT", c.value);
    const std::string bytes = ini.Serialize();
    const std::string head = "[S]\r\nCUT Line0001 = \"";
    ASSERT_EQ(bytes.compare(0, head.size(), head), 0) << bytes;
    // firstPiece is the count of bytes between the first piece's opening and closing quotes.
    EXPECT_EQ(bytes.find('"', head.size()), head.size() + c.firstPiece) << bytes;
    // Escaping the bytes that are no UTF-8 keeps the whole output valid UTF-8.
    EXPECT_TRUE(ui::IsUtf8(bytes));

    // Each piece reads on its own as the text it holds.
    ui::IniText back;
    back.Parse(bytes);
    std::string first, whole;
    ASSERT_TRUE(back.GetString("S", "CUT", whole));
    EXPECT_EQ(whole, c.value);
    EXPECT_EQ(back.Serialize(), bytes);
    ui::IniText firstOnly;
    // Keeps everything up to the first piece's CR LF: a lone Line0001 piece still reads under the
    // plain key, and its text must be a prefix of the value, so no piece ends inside an escape.
    firstOnly.Parse(bytes.substr(0, bytes.find("\r\n", head.size()) + 2));
    ASSERT_TRUE(firstOnly.GetString("S", "CUT", first));
    EXPECT_EQ(first, c.value.substr(0, first.size()));
  }
}

TEST(IniWrite, PutReplacesAnItemAndKeepsOrder) {
  ui::IniText ini;
  ini.PutInt("B", "one", 1);
  ini.PutInt("A", "x", 1);
  ini.PutInt("b", "two", 2);
  // Section and key names match ignoring case and surrounding blanks, so "b" and " B " both land
  // in "B" and "ONE " replaces "one" where it stands; the section keeps its first spelling, while
  // the key takes the new one, hence "ONE  =".
  ini.PutString(" B ", "ONE ", "again");
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(ini.Serialize(), "[B]\r\nONE  = \"again\"\r\ntwo = 2\r\n\r\n[A]\r\nx = 1\r\n\r\n");
}

// A file as people and other tools leave it: comments, odd spacing, mixed
// line ends, letters in another case.
const char kHandWritten[] =
    "ORPHAN = 1\r\n"
    "; a comment\r\n"
    "  [General Info]   \r\n"
    "file type: = \"Parameter File\"\n"
    "   ; indented comment = \"no\"\r\n"
    "no equals sign here\r\n"
    " = \"no key\"\r\n"
    "EMPTY =   \r\n"
    "[TEACH VECTOR 3]\r"
    "CELL 0 = 17\r"
    "GROUP  = 4\r\n"
    "HOLD  = 70000\r\n"
    "POWER = 5OO\r\n"
    "\tSPACED   =    -42   \r\n"
    "QUOTED = \"a = b ; c\"\r\n"
    "EMPTY STRING = \"\"\r\n"
    "NOTE Line0001 = \"split \\\"\r\n"
    "; a comment between the pieces\r\n"
    "note line0002 = \"\"quoted\\\" \\x4\"\r\n"
    "NOTE Line0003 = \"1 end\"\r\n"
    "[ Other ]\r\n"
    "A=1\r\n";

TEST(IniRead, FindsWhatTheLinesSay) {
  ui::IniText ini;
  // Lines before any section, comments, lines without "=", an empty key and a key with nothing
  // after "=" give no item; a lone CR also ends a line.
  ini.Parse(kHandWritten);
  // Names are kept as written, blanks inside the brackets included, while lookups fold case and
  // trim.
  EXPECT_EQ(ini.SectionNames(),
            (std::vector<std::string>{"General Info", "TEACH VECTOR 3", " Other "}));
  EXPECT_TRUE(ini.HasSection("GENERAL INFO"));
  EXPECT_TRUE(ini.HasSection("other"));
  EXPECT_FALSE(ini.HasSection("ORPHAN"));

  struct Case {
    const char* section;
    const char* key;
    bool present;
    std::string value;
  };
  // The three NOTE pieces, lower-case "line0002" and the comment between them notwithstanding,
  // join into one NOTE item, and no piece answers to its own numbered key.
  const Case cases[] = {
      {"GENERAL INFO", "FILE TYPE:", true, "Parameter File"},
      {" general info ", "File Type: ", true, "Parameter File"},
      {"GENERAL INFO", "; indented comment", false, ""},
      {"GENERAL INFO", "", false, ""},
      {"GENERAL INFO", "EMPTY", false, ""},
      {"GENERAL INFO", "ORPHAN", false, ""},
      {"TEACH VECTOR 3", "GROUP", true, "4"},
      {"TEACH VECTOR 3", "group ", true, "4"},
      {"TEACH VECTOR 3", "SPACED", true, "-42"},
      {"TEACH VECTOR 3", "QUOTED", true, "a = b ; c"},
      {"TEACH VECTOR 3", "EMPTY STRING", true, ""},
      // The last cut falls inside "\x41".
      {"TEACH VECTOR 3", "NOTE", true, "split \"quoted\" A end"},
      {"TEACH VECTOR 3", "NOTE Line0002", false, ""},
      {"OTHER", "a", true, "1"},
  };
  for (const Case& c : cases) {
    // The "untouched" start shows that a failed lookup leaves the output alone.
    std::string value = "untouched";
    EXPECT_EQ(ini.GetString(c.section, c.key, value), c.present) << c.section << "/" << c.key;
    EXPECT_EQ(value, c.present ? c.value : "untouched") << c.section << "/" << c.key;
  }

  std::string cut;
  // The last argument limits the characters: 9 of "Parameter File" gives "Parameter".
  ASSERT_TRUE(ini.GetString("GENERAL INFO", "FILE TYPE:", cut, 9));
  EXPECT_EQ(cut, "Parameter");
}

TEST(IniRead, Integers) {
  ui::IniText ini;
  ini.Parse(kHandWritten);
  struct Case {
    const char* key;
    bool read;
    long long value;
  };
  // "5OO" holds letters, QUOTED holds text and "" holds no digits, so each of these fails and
  // leaves the value at -1.
  const Case cases[] = {
      {"CELL 0", true, 17}, {"SPACED", true, -42},      {"HOLD", true, 70000}, {"POWER", false, 0},
      {"QUOTED", false, 0}, {"EMPTY STRING", false, 0}, {"MISSING", false, 0},
  };
  for (const Case& c : cases) {
    long long value = -1;
    EXPECT_EQ(ini.GetInt("TEACH VECTOR 3", c.key, value), c.read) << c.key;
    EXPECT_EQ(value, c.read ? c.value : -1) << c.key;
  }
  // A 16-bit parameter word keeps the low 16 bits of what was read.
  long long hold = 0;
  ASSERT_TRUE(ini.GetInt("TEACH VECTOR 3", "HOLD", hold));
  // 70000 is 0x11170, and its low 16 bits, 0x1170, are 70000 − 65536 = 4464.
  EXPECT_EQ(static_cast<uint16_t>(hold), 4464);

  // Only an optional sign and decimal digits read, quoted or bare; hex, exponents, trailing
  // letters, two signs, a bare sign and values past the 64-bit range fail, while the most negative
  // 64-bit value fits.
  const std::pair<const char*, bool> forms[] = {
      {"+7", true},
      {"\"12\"", true},
      {"0x10", false},
      {"1e3", false},
      {"12abc", false},
      {"+-1", false},
      {"-", false},
      {"99999999999999999999", false},
      {"-9223372036854775808", true},
  };
  for (const auto& [text, read] : forms) {
    ui::IniText one;
    // Each form is parsed into a fresh object.
    one.Parse(std::string("[S]\r\nK = ") + text + "\r\n");
    long long value = 0;
    EXPECT_EQ(one.GetInt("S", "K", value), read) << text;
  }
}

TEST(IniRead, RoundTripKeepsValuesAndForm) {
  ui::IniText ini;
  std::string everyByte;
  // All 256 byte values, NUL and those that are no UTF-8 included, must survive writing and
  // reading through escapes.
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  ini.PutString("GENERAL INFO", "FILE TYPE:", "Panel Settings");
  ini.PutString("GENERAL INFO", "EVERY BYTE", everyByte);
  ini.PutString("DIRECTORIES", "PARAMETER FILE", "C:\\Colmira\\Parameter.ini");
  ini.PutString("DIRECTORIES", "NUMBER AS TEXT", "10001");
  ini.PutInt("TEACH VECTOR 30", "HOLD ", 10);
  // Written as minus one because the literal 9223372036854775808 does not fit a long long.
  ini.PutInt("TEACH VECTOR 30", "MIN", -9223372036854775807LL - 1);
  const std::string bytes = ini.Serialize();

  ui::IniText back;
  back.Parse(bytes);
  // Reading and writing again gives the same bytes.
  EXPECT_EQ(back.Serialize(), bytes);
  std::string value;
  ASSERT_TRUE(back.GetString("GENERAL INFO", "EVERY BYTE", value));
  EXPECT_EQ(value, everyByte);

  // Sections taken over from a file read are written back as they were read:
  // the quoted number stays quoted, the integer stays bare.
  ui::IniText rewritten;
  rewritten.PutString("GENERAL INFO", "FILE TYPE:", "Panel Settings");
  // The lookup folds case, so "directories" copies the section stored as "DIRECTORIES", under its
  // stored name.
  rewritten.CopySection(back, "directories");
  rewritten.CopySection(back, "TEACH VECTOR 30");
  // A source section that is not there adds nothing.
  rewritten.CopySection(back, "NOT THERE");
  EXPECT_EQ(rewritten.Serialize(),
            "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n\r\n"
            "[DIRECTORIES]\r\n"
            "PARAMETER FILE = \"C:\\\\Colmira\\\\Parameter.ini\"\r\n"
            "NUMBER AS TEXT = \"10001\"\r\n\r\n"
            "[TEACH VECTOR 30]\r\nHOLD  = 10\r\nMIN = -9223372036854775808\r\n\r\n");

  // Copying over a section that is there replaces it where it stands.
  ui::IniText other;
  other.Parse("[GENERAL INFO]\r\nFILE TYPE: = \"Table Attributes\"\r\n");
  // The copy replaces the section in place, so it stays first.
  rewritten.CopySection(other, "GENERAL INFO");
  EXPECT_EQ(rewritten.SectionNames().front(), "GENERAL INFO");
  ASSERT_TRUE(rewritten.GetString("GENERAL INFO", "FILE TYPE:", value));
  EXPECT_EQ(value, "Table Attributes");
}

// Lines of other tools that the writer must not hand back in a form the
// reader takes otherwise: written and read again, the same keys hold the same
// values, and writing again gives the same bytes.
TEST(IniRead, FilesOfOtherToolsKeepTheirMeaningWhenWrittenBack) {
  // 85 bytes exceed 80, so writing K back splits it into numbered pieces; the file's own "K
  // Line0003" must then not be read as one of them.
  const std::string longValue(85, 'a');
  struct Case {
    const char* what;
    std::string file;
    std::string key;  // the key the file holds
    std::string value;
  };
  const Case cases[] = {
      {"a numbered line that does not follow on, after a long value",
       CrLf({"[S]", "K = \"" + longValue + "\"", "K Line0003 = \"x\""}), "K Line0003", "x"},
      {"a key that ends like a first numbered line", CrLf({"[S]", "X Line0001 Line0001 = v"}),
       "X Line0001", "v"},
      {"a bare first line and a quoted second ending in a blank",
       CrLf({"[S]", "K Line0001 = abc", "K Line0002 = \"def \""}), "K", "abcdef "},
      {"a bare first line and a second whose joined value looks quoted",
       CrLf({"[S]", "K Line0001 = \"abc", "K Line0002 = \"def\"\""}), "K", "\"abcdef\""},
      {"numbered lines that, joined and bare, would read as a section",
       CrLf({"[S]", "[a Line0001 = x", "[a Line0002 = \"y]\""}), "[a", "xy]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::IniText read;
    read.Parse(c.file);
    std::string value;
    ASSERT_TRUE(read.GetString("S", c.key, value));
    ASSERT_EQ(value, c.value);

    const std::string written = read.Serialize();
    ui::IniText again;
    again.Parse(written);
    // Equal key lists show the round trip neither merged items nor split one into several.
    EXPECT_EQ(again.KeysOf("S"), read.KeysOf("S"));
    value.clear();
    EXPECT_TRUE(again.GetString("S", c.key, value)) << written;
    EXPECT_EQ(value, c.value) << written;
    EXPECT_EQ(again.Serialize(), written);
  }
}

TEST(IniRead, GarbageIsReadAsFarAsItGoes) {
  std::mt19937 random(1234);
  std::string noise(1 << 20, '\0');
  // About a quarter of the bytes are zero and the rest random; the reader only has to finish.
  for (char& c : noise) c = static_cast<char>(random() % 4 == 0 ? 0 : random() & 0xFF);
  ui::IniText ini;
  ini.Parse(noise);
  // Millions of bytes on a single line or of empty lines: no "=", an unclosed "[", nothing but
  // "=", nothing but CR.
  ini.Parse(std::string(5'000'000, 'x'));
  EXPECT_TRUE(ini.SectionNames().empty());
  ini.Parse(std::string(5'000'000, '['));
  ini.Parse(std::string(5'000'000, '='));
  ini.Parse(std::string(5'000'000, '\r'));
  // Items before any section are dropped, so no section appears.
  ini.Parse("K = 1\r\nL = \"x\"\r\n");
  EXPECT_TRUE(ini.SectionNames().empty());

  // A value of several megabytes goes past line 9999 when written back.
  const std::string huge = "[S]\r\nBIG = \"" + std::string(5'000'000, 'v') + "\"\r\n";
  // 5,000,000 / 80 = 62,500 pieces, more than four digits can number, yet reading back gives the
  // whole length.
  ini.Parse(huge);
  std::string value;
  ASSERT_TRUE(ini.GetString("S", "BIG", value));
  EXPECT_EQ(value.size(), 5'000'000u);
  ui::IniText back;
  back.Parse(ini.Serialize());
  ASSERT_TRUE(back.GetString("S", "BIG", value));
  EXPECT_EQ(value.size(), 5'000'000u);

  // Line ends of other systems, a byte-order mark, a NUL inside a value.
  const char* variants[] = {"\xEF\xBB\xBF[S]\r\nK = 5\r\n", "[S]\rK = 5\r", "[S]\nK = 5\n",
                            "[S]\n\n\r\r\n\nK = 5"};
  // A byte-order mark is skipped, a lone CR or LF ends a line, blank lines are passed over, and a
  // missing final line end still reads.
  for (const char* text : variants) {
    ini.Parse(text);
    long long k = 0;
    EXPECT_TRUE(ini.GetInt("S", "K", k)) << text;
    EXPECT_EQ(k, 5) << text;
  }
  // The explicit length takes the NUL into the input, and the value keeps it as a byte.
  ini.Parse(std::string("[S]\r\nK = \"a\0b\"\r\n", 17));
  ASSERT_TRUE(ini.GetString("S", "K", value));
  EXPECT_EQ(value, std::string("a\0b", 3));
}

TEST(IniRead, TextOfEightBitToolsIsLatin1) {
  struct Case {
    const char* what;
    std::string file;
    std::string id;  // as the program holds it: UTF-8
  };
  const Case cases[] = {
      {"UTF-8", "[G]\r\nID = \"M\xc3\xbcller \xe2\x82\xac\"\r\n", "M\xc3\xbcller \xe2\x82\xac"},
      {"Latin-1", "[G]\r\nID = \"M\xfcller \xe9\"\r\n", "M\xc3\xbcller \xc3\xa9"},
      // One byte that is no UTF-8 makes the whole file Latin-1, also the lines
      // that would pass for UTF-8 on their own.
      {"mixed", "[G]\r\nID = \"\xc3\xa9\"\r\nX = \"\xe9\"\r\n", "\xc3\x83\xc2\xa9"},
      {"pieces", "[G]\r\nID Line0001 = \"\xe4\"\r\nID Line0002 = \"\xf6\"\r\n", "\xc3\xa4\xc3\xb6"},
      {"section and key", "[G\xe4]\r\nI\xe4 = 1\r\n[G]\r\nID = \"\"\r\n", ""},
      // An escaped byte is taken as it stands.
      {"escaped byte", "[G]\r\nID = \"\\xe9\"\r\n", "\xe9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::IniText ini;
    // The reader decides the encoding once for the whole file.
    ini.Parse(c.file);
    std::string id;
    ASSERT_TRUE(ini.GetString("G", "ID", id));
    EXPECT_EQ(id, c.id);
    // What is written is UTF-8 and reads back the same.
    const std::string written = ini.Serialize();
    EXPECT_TRUE(ui::IsUtf8(written)) << written;
    ui::IniText back;
    back.Parse(written);
    EXPECT_EQ(back.Serialize(), written);
  }
  // Names in a Latin-1 file are converted too, so the section and key must be looked up in their
  // UTF-8 spelling.
  ui::IniText latin;
  latin.Parse(cases[4].file);
  EXPECT_TRUE(latin.HasSection("G\xc3\xa4"));
  long long one = 0;
  EXPECT_TRUE(latin.GetInt("G\xc3\xa4", "I\xc3\xa4", one));
}

TEST(IniRead, PiecesOfMixedQuotingReadAsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::string value;
  };
  // Quoted pieces are unescaped and bare ones taken literally, then the results are joined; so the
  // bare "c\d" keeps its backslash.
  const Case cases[] = {
      {"quoted, bare", {"\"a\\tb\"", "c\\d"}, "a\tbc\\d"},
      {"bare, quoted", {"c\\d", "\"a\\tb\""}, "c\\da\tb"},
      {"bare, quoted, bare", {"x\"y", "\"\\\"\"", "1 2"}, "x\"y\"1 2"},
      {"quoted pieces", {"\"one \"", "\"two\""}, "one two"},
      {"bare pieces", {"one", "two"}, "onetwo"},
      {"bare pieces that join into quotes", {"\"one", "two\""}, "\"onetwo\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string file = "[S]\r\n";
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      char key[32];
      // %04zu gives the keys V Line0001, V Line0002 and so on.
      std::snprintf(key, sizeof key, "V Line%04zu = ", i + 1);
      file += key + c.pieces[i] + "\r\n";
    }
    ui::IniText ini;
    ini.Parse(file);
    std::string value;
    ASSERT_TRUE(ini.GetString("S", "V", value));
    EXPECT_EQ(value, c.value);
    ui::IniText back;
    // The written-back form may differ from the input, but it must read as the same value and
    // write again as the same bytes.
    back.Parse(ini.Serialize());
    ASSERT_TRUE(back.GetString("S", "V", value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(back.Serialize(), ini.Serialize());
  }
}

// Items whose own key ends in " Line" and a number are no pieces of another
// item, however they are written and read again.
TEST(IniRead, KeysThatLookLikePiecesStayTheirOwn) {
  ui::IniText ini;
  ini.Parse(
      "[S]\r\n"
      "K Line0001 Line0001 = \"piece one of K Line0001\"\r\n"
      "K Line0002 = bare\r\n"
      "K = \"\"\r\n"
      "J line0003 = \"\"\r\n");
  // A key that looks like a piece, given through PutString, also stays its own item.
  ini.PutString("S", "L Line0001", "put");
  const std::string bytes = ini.Serialize();
  ui::IniText back;
  back.Parse(bytes);
  EXPECT_EQ(back.Serialize(), bytes);
  const std::pair<const char*, const char*> items[] = {
      {"K Line0001", "piece one of K Line0001"},
      {"K Line0002", "bare"},
      {"K", ""},
      {"J Line0003", ""},
      {"L Line0001", "put"},
  };
  for (const auto& [key, value] : items) {
    std::string read;
    EXPECT_TRUE(back.GetString("S", key, read)) << key;
    EXPECT_EQ(read, value) << key;
  }
}

TEST(IniRead, LimitsCutWholeCharacters) {
  ui::IniText ini;
  // Two two-byte characters, one four-byte character, then 'z'.
  ini.PutString("S", "ID", "\xc3\xa4\xc3\xb6\xf0\x9f\x99\x82z");
  // At a limit of 3: 1 + 1 = 2, and the four-byte character would make 4, so it is left out; 4
  // takes it, and 99 is past the end.
  const std::pair<size_t, std::string> cuts[] = {
      {0, ""},
      {1, "\xc3\xa4"},
      {2, "\xc3\xa4\xc3\xb6"},
      // A character past U+FFFF counts two, as in a text field.
      {3, "\xc3\xa4\xc3\xb6"},
      {4, "\xc3\xa4\xc3\xb6\xf0\x9f\x99\x82"},
      {5, "\xc3\xa4\xc3\xb6\xf0\x9f\x99\x82z"},
      {99, "\xc3\xa4\xc3\xb6\xf0\x9f\x99\x82z"},
  };
  for (const auto& [chars, expected] : cuts) {
    std::string value;
    ASSERT_TRUE(ini.GetString("S", "ID", value, chars));
    EXPECT_EQ(value, expected) << chars;
  }
}

TEST(Utf8, WellFormedCharactersOnly) {
  const std::pair<std::string, bool> texts[] = {
      {"", true},
      {"plain", true},
      {"\xc3\xa4\xe2\x82\xac\xf0\x9f\x99\x82", true},
      {"\xc3", false},              // cut short
      {"\x80", false},              // stray continuation byte
      {"\xc0\x80", false},          // overlong NUL
      {"\xe0\x80\xaf", false},      // overlong
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xef\xbf\xbf", true},
  };
  for (const auto& [text, valid] : texts) EXPECT_EQ(ui::IsUtf8(text), valid) << text;
  EXPECT_EQ(ui::Latin1ToUtf8("a\xe9\xff"), "a\xc3\xa9\xc3\xbf");
  // A byte that belongs to no character counts as one and is never joined.
  EXPECT_EQ(ui::CutToChars("\xe4\xc3\xa4x", 2), "\xe4\xc3\xa4");
  // The three bytes are a four-byte form cut short, so 0xF0 counts as a lone byte (one), and 0x9F
  // would make two.
  EXPECT_EQ(ui::CutToChars("\xf0\x9f\x99", 1), "\xf0");
  // The whole character counts two, more than the limit of 1, so nothing is kept.
  EXPECT_EQ(ui::CutToChars("\xf0\x9f\x99\x82", 1), "");
}

TEST(IniRead, LimitKeepsKnownSectionsAndBoundsTheOthers) {
  std::string file;
  const auto section = [&](const std::string& name, size_t items) {
    file += "[" + name + "]\r\n";
    for (size_t i = 0; i < items; ++i) file += "K" + std::to_string(i) + " = 1\r\n";
  };
  section("Known A", 1);
  for (int i = 0; i < 6; ++i) section("other " + std::to_string(i), 1);
  section("  KNOWN B ", 1);
  section("other 1", 1);  // met again: still one section
  ui::IniReadLimit limit;
  // known receives the folded name, lower case with the blanks trimmed, which is why "  KNOWN B "
  // matches.
  limit.known = [](const std::string& folded) { return folded.rfind("known", 0) == 0; };
  // At most three other sections and 1000 bytes of them are kept; known sections are kept whatever
  // these limits say.
  limit.otherSections = 3;
  limit.otherBytes = 1000;

  ui::IniText ini;
  // Sections "other 3" to "other 5" are dropped; the second "other 1" joins the first, so its K0
  // still reads.
  ini.Parse(file, &limit);
  EXPECT_EQ(ini.SectionNames(),
            (std::vector<std::string>{"Known A", "other 0", "other 1", "other 2", "  KNOWN B "}));
  long long k = 0;
  EXPECT_TRUE(ini.GetInt("other 1", "K0", k));

  // Past the size, a section is left out whole, and every other one after it.
  file.clear();
  section("other small", 2);
  // Its 200 lines come to about 1,900 bytes, past 1000, so "other big" is dropped whole and the
  // small "other after" with it, while "known c" still comes through.
  section("other big", 200);
  section("known c", 100);
  section("other after", 1);
  ini.Parse(file, &limit);
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"other small", "known c"}));
  EXPECT_TRUE(ini.GetInt("known c", "K99", k));

  // Many thousand sections cost no more than the few that are kept.
  file.clear();
  // Of 300,000 junk sections three are kept; with "known z" that makes 4.
  for (int i = 0; i < 300000; ++i) file += "[junk " + std::to_string(i) + "]\r\nK = 1\r\n";
  section("known z", 1);
  ini.Parse(file, &limit);
  EXPECT_EQ(ini.SectionNames().size(), 4u);
  EXPECT_TRUE(ini.HasSection("known z"));
}

class IniFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the XXXXXX and creates the directory; TearDown removes it with everything
    // inside.
    char tmpl[] = "/tmp/ini_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Two sections whose size grows with textSize, for writing a small or a large file.
  static ui::IniText Sample(size_t textSize) {
    ui::IniText ini;
    ini.PutString("GENERAL INFO", "FILE TYPE:", "Parameter File");
    ini.PutString("TEXT", "T", std::string(textSize, 't'));
    return ini;
  }

  fs::path dir_;
};

TEST_F(IniFile, WritesReadsAndReplaces) {
  const fs::path path = dir_ / "Parameter.ini";
  ui::IniText ini = Sample(10);
  ASSERT_TRUE(ini.WriteFile(path));
  EXPECT_EQ(ReadBytes(path), ini.Serialize());

  ui::IniText back;
  ASSERT_TRUE(back.ReadFile(path));
  EXPECT_EQ(back.Serialize(), ini.Serialize());

  // Replacing keeps the file's permissions, and a link stays a link.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path link = dir_ / "link.ini";
  fs::create_symlink(path, link);
  // Written through the link, the link stays a link, and the target gets the bytes and keeps its
  // mode.
  ASSERT_TRUE(Sample(20).WriteFile(link));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(path), Sample(20).Serialize());
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Only the file and the link remain: no temporary is left behind.
  EXPECT_EQ(DirectoryEntries(dir_).size(), 2u);
}

TEST_F(IniFile, MissingOrUnreadableReadsEmpty) {
  ui::IniText ini = Sample(10);
  // A failed read leaves the object empty, not holding its old sections.
  EXPECT_FALSE(ini.ReadFile(dir_ / "missing.ini"));
  EXPECT_TRUE(ini.SectionNames().empty());
  ini = Sample(10);
  // A directory path fails in the same way.
  EXPECT_FALSE(ini.ReadFile(dir_));
  EXPECT_TRUE(ini.SectionNames().empty());
}

TEST_F(IniFile, SaveRemovesStaleTemporariesOfItsOwnNameOnly) {
  const fs::path path = dir_ / "Parameter.ini";
  // These names differ from a temporary of Parameter.ini by the length or characters of the
  // suffix, by the base name, by a missing dot or by an extra part, so they must stay.
  const std::vector<std::string> others = {
      ".Parameter.ini.bak",      ".Parameter.ini.AbC12",  ".Parameter.ini.AbC1234",
      ".Parameter.ini.AbC-12",   ".Other.ini.AbC123",     "Parameter.ini.AbC123",
      ".Parameter.ini.x.AbC123", ".Parameter.iniAbC1234",
  };
  for (const std::string& name : others) WriteBytes(dir_ / name, "keep");
  WriteBytes(dir_ / ".Parameter.ini.AbC123", "[GENERAL");  // a writer died here
  WriteBytes(dir_ / ".Parameter.ini.zz9ZZ9", "");
  // A writer that is still at work holds its temporary locked.
  WriteBytes(dir_ / ".Parameter.ini.Live01", "[GENERAL INFO]");
  const int live = open((dir_ / ".Parameter.ini.Live01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(live, 0);
  // The exclusive flock marks this temporary as live, so the save must leave it.
  ASSERT_EQ(flock(live, LOCK_EX), 0);

  ASSERT_TRUE(Sample(10).WriteFile(path));
  std::vector<std::string> expected = others;
  expected.push_back(".Parameter.ini.Live01");
  expected.push_back("Parameter.ini");
  std::vector<std::string> left = DirectoryEntries(dir_);
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  close(live);

  // Through a link, the temporaries beside the file it points to.
  fs::create_directory(dir_ / "real");
  WriteBytes(dir_ / "real" / ".Target.ini.Qq1234", "");
  WriteBytes(dir_ / "real" / "Target.ini", "");
  fs::create_symlink(dir_ / "real" / "Target.ini", dir_ / "Target.ini");
  // The stale temporary is removed beside the target, in "real", not beside the link.
  ASSERT_TRUE(Sample(10).WriteFile(dir_ / "Target.ini"));
  EXPECT_EQ(DirectoryEntries(dir_ / "real"), std::vector<std::string>{"Target.ini"});
}

TEST_F(IniFile, FailedWriteLeavesTheOldFile) {
  const fs::path path = dir_ / "PanelSettings.cfg";
  const std::string old = "[GENERAL INFO]\r\nFILE TYPE: = \"Panel Settings\"\r\n\r\n";
  WriteBytes(path, old);

  EXPECT_FALSE(Sample(10).WriteFile(dir_ / "no such directory" / "x.ini"));

  // The file system refuses to let the new file grow past 4 KiB halfway through.
  const ui::IniText big = Sample(64 * 1024);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child, so WriteFile can return false.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    // Exit code 1 means WriteFile returned false, 0 that it returned true, and 2 that the limit
    // could not be set.
    _exit(big.WriteFile(path) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // The old file is intact, and the directory holds no temporary.
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(DirectoryEntries(dir_), std::vector<std::string>{"PanelSettings.cfg"});
}

}  // namespace
