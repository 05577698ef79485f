/*
 * Keeps the teach rows' colours and specification texts, moving them between the panel's tables,
 * the settings content and the global colour array. gRowColors is the shared state: reading
 * content fills it without painting, painting copies it into the four colour cells of each row,
 * and saving first reads it back from the attributes table. After a load, ShowTableAttributeValues
 * must be followed by PaintAllRowColors, and colour changes by DrawToleranceOverlays, since
 * neither step does the other.
 */
#include "gui/teach/table_attributes.h"

#include <algorithm>
#include <iterator>

#include "Colmira3V42_uir.h"
#include "gui/live/live_graphs.h"
#include "gui/shell/shell.h"
#include "ui/dialogs.h"
#include "ui/ini.h"
#include "ui/ui.h"

namespace {
// Fifteen base colours; the default table repeats them in order.
constexpr int kBase[15] = {0xFF0000, 0x80FF00, 0x0000FF, 0x000000, 0xFF80C0,
                           0xFFFF00, 0x808000, 0x800080, 0x80FFFF, 0xFF0080,
                           0x400080, 0xFF00FF, 0x008000, 0x408080, 0x800000};
constexpr size_t kSpecificationChars = 99;
}  // namespace

// Entry i is kBase[i % 15], so the cycle runs three times over the 45 entries; for example, entry
// 17 is kBase[2].
const int kDefaultRowColors[kRowColorEntries] = {
    kBase[0],  kBase[1],  kBase[2],  kBase[3],  kBase[4],  kBase[5],  kBase[6],  kBase[7],
    kBase[8],  kBase[9],  kBase[10], kBase[11], kBase[12], kBase[13], kBase[14], kBase[0],
    kBase[1],  kBase[2],  kBase[3],  kBase[4],  kBase[5],  kBase[6],  kBase[7],  kBase[8],
    kBase[9],  kBase[10], kBase[11], kBase[12], kBase[13], kBase[14], kBase[0],  kBase[1],
    kBase[2],  kBase[3],  kBase[4],  kBase[5],  kBase[6],  kBase[7],  kBase[8],  kBase[9],
    kBase[10], kBase[11], kBase[12], kBase[13], kBase[14],
};
int gRowColors[kRowColorEntries];

// Row 0 gets the section name ending in " 0", so a file's sections are numbered from zero while
// table rows start at one.
std::string TableAttrSection(int row) {
  return "TABLE ATTR OF TEACH VECTOR " + std::to_string(row);
}

void PutTableAttributes(ui::IniText& ini) {
  // Colours are read from column 2 of the attributes table rather than taken from gRowColors, and
  // stored back into it, so a save writes what is painted and leaves the array matching it.
  int attr = MainTab(kPageTableAttributes);
  for (int r = 0; r < kTeachRows; ++r) {
    gRowColors[r] = ui::GetTableCellColor(attr, TABATTR_TABLE_ATTR, 2, r + 1);
    ini.PutInt(TableAttrSection(r), "Row color", gRowColors[r]);
    ini.PutString(TableAttrSection(r), "Row specification",
                  ui::GetTableCellString(attr, TABATTR_TABLE_ATTR, 1, r + 1));
  }
}

void ReadTableAttributeValues(const ui::IniText& ini, TableAttributeValues& v) {
  v.missing.clear();
  for (int r = 0; r < kTeachRows; ++r) {
    const std::string section = TableAttrSection(r);
    long long color = 0;
    if (ini.GetInt(section, "Row color", color)) {
      // Only the low 24 bits are kept, so a stored 0x1234567 becomes 0x234567.
      v.colors[r] = static_cast<int>(color & 0xFFFFFF);
    } else {
      v.colors[r] = kDefaultRowColors[r];
      v.missing += section + "\n";
    }
    v.texts[r].clear();
    // The text is cleared first so that a section without a specification leaves the row empty
    // instead of keeping an earlier text.
    ini.GetString(section, "Row specification", v.texts[r], kSpecificationChars);
  }
}

void ShowTableAttributeValues(const TableAttributeValues& v, int showWarnings) {
  int attr = MainTab(kPageTableAttributes);
  for (int r = 0; r < kTeachRows; ++r) {
    // Only the array is set here; the cells stay as they were until PaintAllRowColors runs.
    gRowColors[r] = v.colors[r];
    ui::SetTableCellVal(attr, TABATTR_TABLE_ATTR, 1, r + 1, v.texts[r]);
  }
  if (showWarnings && !v.missing.empty())
    ui::MessagePopup("Attention!",
                     "Following teach vectors could not be read \nand where set to default "
                     "value:\n\n" +
                         v.missing);
}

void GetTableAttributes(const ui::IniText& ini, int showWarnings) {
  TableAttributeValues v;
  ReadTableAttributeValues(ini, v);
  ShowTableAttributeValues(v, showWarnings);
}

void PaintRowColor(int row, int color) {
  if (row < 0 || row >= kTeachRows) return;
  ui::SetTableCellColor(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, 6, row + 1, color);
  ui::SetTableCellColor(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, 2, row + 1, color);
  ui::SetTableCellColor(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_GROUP, 2, row + 1, color);
  // In the hold table the row is one further down than in the other three tables: teach row 0 is
  // painted in table row 2.
  ui::SetTableCellColor(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_HOLD, 2, row + 2, color);
}

void PaintAllRowColors() {
  for (int r = 0; r < kTeachRows; ++r) PaintRowColor(r, gRowColors[r]);
}

void SetRowColor(int row, int color) {
  if (row < 0 || row >= kTeachRows) return;
  // An out-of-range row is ignored above; the colour is masked to 24 bits before it is stored and
  // painted.
  gRowColors[row] = color & 0xFFFFFF;
  PaintRowColor(row, gRowColors[row]);
}

bool RowColorsFollowLive() {
  return ui::GetCtrlInt(MainTab(kPageTableAttributes), TABATTR_RING_COLORMODE) == 1;
}

void ColorTaughtRow(int row) {
  // In manual mode the taught row keeps its colour.
  if (RowColorsFollowLive()) SetRowColor(row, ui::GetCtrlInt(gShell.datap, DATAP_COLORNUM_LIVE));
}

void ApplyRowColorMode() {
  int attr = MainTab(kPageTableAttributes);
  int automatic = RowColorsFollowLive() ? 1 : 0;
  for (int ctrl : {TABATTR_NUM_ROW, TABATTR_COLORNUM_COLOR, TABATTR_BUTTON_SET})
    ui::SetCtrlAttribute(attr, ctrl, ui::ATTR_DIMMED, automatic);
  ui::SetCtrlAttribute(gShell.datap, DATAP_COLORNUM_LIVE, ui::ATTR_VISIBLE, automatic);
}

void SetRowColorFromControls() {
  int attr = MainTab(kPageTableAttributes);
  // A row number outside the teach rows changes nothing, but the overlays are redrawn anyway.
  SetRowColor(ui::GetCtrlInt(attr, TABATTR_NUM_ROW), ui::GetCtrlInt(attr, TABATTR_COLORNUM_COLOR));
  DrawToleranceOverlays();
}

void ResetTableAttributes() {
  // Any answer other than 1 leaves the table untouched.
  if (ui::ConfirmPopup("ATTENTION!", "Do you really want to reset the table?") != 1) return;
  int attr = MainTab(kPageTableAttributes);
  for (int r = 0; r < kTeachRows; ++r) {
    PaintRowColor(r, kDefaultRowColors[r]);
    ui::SetTableCellVal(attr, TABATTR_TABLE_ATTR, 1, r + 1, std::string());
  }
  // All 45 entries are reset, including those past the teach rows, which PaintRowColor never
  // paints.
  std::copy(std::begin(kDefaultRowColors), std::end(kDefaultRowColors), gRowColors);
  DrawToleranceOverlays();
}
