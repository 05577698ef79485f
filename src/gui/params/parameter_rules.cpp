/*
 * Keeps the parameter page, and the panels that depend on it, in line with the chosen modes. The
 * rules decide which controls are dimmed, forced or hidden, how columns, graphs and displays are
 * captioned, which trigger items exist and how many teach rows count as active.
 * ApplyParameterRules runs the rules in a fixed order, because later rules read values that
 * earlier ones force. ConvertTeachTableForCalcMode rearranges every teach row when the calculation
 * mode switches between a 2D and a 3D kind.
 */
#include "gui/params/parameter_rules.h"

#include "Colmira3V42_uir.h"
#include "com232/modes.h"
#include "gui/params/parameter_block.h"
#include "gui/params/parameter_transfer.h"
#include "gui/shell/shell.h"
#include "gui/teach/table_attributes.h"
#include "ui/dialogs.h"
#include "ui/ui.h"

namespace {

// Only the ring values that the rules test are named; every other item of these rings goes to the
// general branches.
enum LedMode { kLedOff = 3 };
enum ExternTeach { kTeachOff = 0, kTeachStat1 = 2, kTeachDyn1 = 3 };
constexpr int kBinary = 1;
constexpr int kTriggerPara = 6;
constexpr int kActiveRow = 0x008000;
constexpr int kInactiveRow = 0xFF0000;

int Get(int panel, int ctrl) {
  return ui::GetCtrlInt(panel, ctrl);
}
void Set(int panel, int ctrl, int value) {
  ui::SetCtrlVal(panel, ctrl, value);
}
void Dim(int panel, int ctrl, bool dimmed) {
  ui::SetCtrlAttribute(panel, ctrl, ui::ATTR_DIMMED, dimmed ? 1 : 0);
}
void Show(int panel, int ctrl, bool visible) {
  ui::SetCtrlAttribute(panel, ctrl, ui::ATTR_VISIBLE, visible ? 1 : 0);
}
// Forces a value and dims the control, as a mode that makes it meaningless does.
void Force(int panel, int ctrl, int value) {
  Set(panel, ctrl, value);
  Dim(panel, ctrl, true);
}

void RuleTransmitter() {
  int para = MainTab(kPageParameters);
  // With the LED off, dynamic external teach is cleared, power is forced to 0 and both dynamic
  // window fields are dimmed. The function returns before the power-mode tail.
  if (Get(para, TABPARA_RING_LEDMODE) == kLedOff) {
    if (Get(para, TABPARA_RING_EXTEACH) == kTeachDyn1) Set(para, TABPARA_RING_EXTEACH, kTeachOff);
    Force(para, TABPARA_RING_POWERMODE, 0);
    Force(para, TABPARA_SLIDE_POWER, 0);
    Dim(para, TABPARA_NUM_DYNWINLO, true);
    Dim(para, TABPARA_NUM_DYNWINHI, true);
    return;
  }
  int exteach = Get(para, TABPARA_RING_EXTEACH);
  // STAT1 forces power mode 0 and falls through to the tail. With power mode 0 the tail keeps the
  // slider enabled and the windows dimmed.
  if (exteach == kTeachStat1) {
    Force(para, TABPARA_RING_POWERMODE, 0);
    Dim(para, TABPARA_SLIDE_POWER, false);
    Dim(para, TABPARA_NUM_DYNWINLO, true);
    Dim(para, TABPARA_NUM_DYNWINHI, true);
  } else if (exteach == kTeachDyn1) {
    // DYN1 must return early: with power mode forced to 0, the tail would dim the window fields
    // that this mode needs and enable the slider.
    Force(para, TABPARA_RING_POWERMODE, 0);
    Dim(para, TABPARA_SLIDE_POWER, true);
    Dim(para, TABPARA_NUM_DYNWINLO, false);
    Dim(para, TABPARA_NUM_DYNWINHI, false);
    return;
  } else {
    Dim(para, TABPARA_RING_POWERMODE, false);
    Dim(para, TABPARA_SLIDE_POWER, false);
  }
  // Power mode 1 counts as dynamic: the slider is dimmed and the window fields are enabled. Any
  // other value does the reverse.
  bool dynamic = Get(para, TABPARA_RING_POWERMODE) == 1;
  Dim(para, TABPARA_SLIDE_POWER, dynamic);
  Dim(para, TABPARA_NUM_DYNWINLO, !dynamic);
  Dim(para, TABPARA_NUM_DYNWINHI, !dynamic);
}

void ShowOutputLeds(int count) {
  static const int kLeds[] = {DATAP_LED_OUT0, DATAP_LED_OUT1, DATAP_LED_OUT2, DATAP_LED_OUT3,
                              DATAP_LED_OUT4};
  // The first `count` LEDs are shown and the rest hidden; a count of 0 hides all five and 5 shows
  // them all.
  for (int i = 0; i < 5; ++i) Show(gShell.datap, kLeds[i], i < count);
}

// COL5 and THD RGB evaluate without colour groups.
void GroupsOff() {
  Force(MainTab(kPageGroupHold), TABGRPHOLD_SWITCH_COLORGROUP, 0);
  Dim(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_GROUP, true);
  Dim(MainTab(kPageGroupHold), TABGRPHOLD_BUTTON_RESETGROUP, true);
  Show(gShell.datap, DATAP_DISP_GROUP, false);
  ui::HidePanel(gShell.grpbigp);
}

// X, Y, INT or s, i, M.
const char* const* CoordinateNames(int calcMode) {
  static const char* const kXyInt[3] = {"X", "Y", "INT"};
  static const char* const kSiM[3] = {"s", "i", "M"};
  // IsSiM selects the s/i/M names; every other calc mode gets X/Y/INT.
  return IsSiM(calcMode) ? kSiM : kXyInt;
}

void NameAxes(int panel, int graph, const char* x, const char* y) {
  ui::SetCtrlAttribute(panel, graph, ui::ATTR_XNAME, x);
  ui::SetCtrlAttribute(panel, graph, ui::ATTR_YNAME, y);
}

void RelabelCoordinates(int calcMode) {
  // Calc modes above 3 leave all labels and colours as they are.
  if (calcMode > 3) return;
  bool sim = IsSiM(calcMode);
  const char* const* labels = CoordinateNames(calcMode);
  const int datap[3] = {DATAP_DISP_X, DATAP_DISP_Y, DATAP_DISP_INT};
  const int graphp[3] = {GRAPHP_DISP_X, GRAPHP_DISP_Y, GRAPHP_DISP_INT};
  const int graphs[3] = {GRAPHP_GRAPH_X, GRAPHP_GRAPH_Y, GRAPHP_GRAPH_INT};
  for (int i = 0; i < 3; ++i) {
    ui::SetCtrlAttribute(gShell.datap, datap[i], ui::ATTR_LABEL_TEXT, labels[i]);
    ui::SetCtrlAttribute(gShell.graphp, graphp[i], ui::ATTR_LABEL_TEXT, labels[i]);
    // Items 3 to 5 of the signal ring are the three coordinates. They are replaced with the same
    // values 3+i, so only their text changes.
    ui::ReplaceListItem(gShell.graphp, GRAPHP_RING_SIGNAL, 3 + i, labels[i], 3 + i);
    // The recorded signal's graph is named after it.
    ui::SetGraphCaption(gShell.graphp, graphs[i], labels[i]);
    ui::SetCtrlAttribute(gShell.graphp, graphs[i], ui::ATTR_YNAME, labels[i]);
  }
  // The text background of the X display is the same in every mode; its frame colour and the Y
  // display's colours depend on the coordinate set.
  ui::SetCtrlAttribute(gShell.datap, DATAP_DISP_X, ui::ATTR_TEXT_BGCOLOR, 0xFF0000);
  ui::SetCtrlAttribute(gShell.datap, DATAP_DISP_X, ui::ATTR_FRAME_COLOR, sim ? 0x00FF00 : 0xE0E0E0);
  ui::SetCtrlAttribute(gShell.datap, DATAP_DISP_Y, ui::ATTR_TEXT_BGCOLOR,
                       sim ? 0xFFFF00 : 0x00FF00);
  ui::SetCtrlAttribute(gShell.datap, DATAP_DISP_Y, ui::ATTR_FRAME_COLOR, sim ? 0x80FFFF : 0xE0E0E0);
}

void RuleEvaluation() {
  int para = MainTab(kPageParameters);
  int eval = Get(para, TABPARA_RING_EVALMODE);
  int calc = Get(para, TABPARA_RING_CALCMODE);

  // Both columns are shown first to undo what an earlier mode hid. Only MinDist then hides column
  // 3 for a 2D mode or column 4 for a 3D mode.
  ui::SetTableColumnVisible(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, 3, true);
  ui::SetTableColumnVisible(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, 4, true);
  if (eval == kEvalMinDist) {
    if (Is2D(calc))
      ui::SetTableColumnVisible(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, 3, false);
    if (Is3D(calc))
      ui::SetTableColumnVisible(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, 4, false);
  }

  // Modes from kEvalFirstHit to kEvalMinDist enable again the controls that the COL5 and THD RGB
  // branches force or dim. Evaluation modes outside these three branches change none of them.
  if (eval >= kEvalFirstHit && eval <= kEvalMinDist) {
    ShowOutputLeds(0);
    Show(gShell.datap, DATAP_DISP_DELTAC, true);
    Show(gShell.datap, DATAP_DISP_COLOR, true);
    for (int c : {TABPARA_NUM_MAXVECNO, TABPARA_NUM_INTLIM, TABPARA_RING_DIGOUTMODE,
                  TABPARA_RING_CALCMODE, TABPARA_RING_TRIGGER})
      Dim(para, c, false);
    for (int c :
         {TABGRPHOLD_SWITCH_COLORGROUP, TABGRPHOLD_TABLE_GROUP, TABGRPHOLD_BUTTON_RESETGROUP})
      Dim(MainTab(kPageGroupHold), c, false);
  } else if (eval == kEvalCol5) {
    Show(gShell.datap, DATAP_DISP_DELTAC, false);
    Show(gShell.datap, DATAP_DISP_COLOR, false);
    ShowOutputLeds(5);
    GroupsOff();
    // COL5 fixes five vectors and binary output. ApplyRowLimits then checks the groups and colours
    // the rows for the forced MAXVECNO at once.
    Force(para, TABPARA_NUM_MAXVECNO, 5);
    Dim(para, TABPARA_NUM_INTLIM, false);
    Force(para, TABPARA_RING_DIGOUTMODE, kBinary);
    Dim(para, TABPARA_RING_CALCMODE, false);
    Dim(para, TABPARA_RING_TRIGGER, false);
    ApplyRowLimits();
  } else if (eval == kEvalThdRgb) {
    Show(gShell.datap, DATAP_DISP_DELTAC, false);
    Show(gShell.datap, DATAP_DISP_COLOR, false);
    ShowOutputLeds(3);
    GroupsOff();
    ui::HidePanel(gShell.colbigp);
    // THD RGB fixes three vectors, an intensity limit of 0, binary output and trigger 0, and it
    // dims the calc mode ring.
    Force(para, TABPARA_NUM_MAXVECNO, 3);
    Force(para, TABPARA_NUM_INTLIM, 0);
    Force(para, TABPARA_RING_DIGOUTMODE, kBinary);
    Dim(para, TABPARA_RING_CALCMODE, true);
    Force(para, TABPARA_RING_TRIGGER, 0);
    ApplyRowLimits();
  }
  // Relabelling runs for every evaluation mode, including those that take none of the branches.
  RelabelCoordinates(calc);
}

void RuleCaptionsAndPages() {
  int para = MainTab(kPageParameters);
  int eval = Get(para, TABPARA_RING_EVALMODE);
  int calc = Get(para, TABPARA_RING_CALCMODE);

  // Rows are indexed by calc mode 0 to 3; rows 2 and 3 have only four captions and leave the fifth
  // column blank.
  static const char* const kCaptions[4][5] = {{"X", "Y", "CTO", "INT", "ITO"},
                                              {"s", "i", "siTO", "M", "MTO"},
                                              {"X", "Y", "INT", "TOL", ""},
                                              {"s", "i", "M", "TOL", ""}};
  static const char* const kThd[5] = {"THD", "", "", "", ""};
  // THD RGB captions column 1 "THD" and blanks the others, whatever the calc mode. A calc mode
  // above 3 leaves the captions unchanged.
  const char* const* captions = eval == kEvalThdRgb ? kThd : calc <= 3 ? kCaptions[calc] : nullptr;
  if (captions)
    for (int c = 0; c < 5; ++c)
      ui::SetTableColumnCaption(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, c + 1, captions[c]);
  // The page the mode shows is captioned, and its axes titled, in the mode's coordinates.
  const char* const* names = CoordinateNames(calc);
  // Only the graph page that matches the mode kind is captioned and has its axes named.
  if (Is2D(calc)) {
    int page = DataTab(kPage2D);
    ui::SetGraphCaption(page, TAB2D_GRAPH_PLANE, IsSiM(calc) ? "s/i" : "X/Y");
    NameAxes(page, TAB2D_GRAPH_PLANE, names[0], names[1]);
    ui::SetGraphCaption(page, TAB2D_GRAPH_INT, names[2]);
    NameAxes(page, TAB2D_GRAPH_INT, names[2], "");
  }
  if (Is3D(calc)) {
    bool sim = IsSiM(calc);
    int page = DataTab(kPage3D);
    ui::SetGraphCaption(page, TAB3D_GRAPH_XY, sim ? "s/i" : "X/Y");
    ui::SetGraphCaption(page, TAB3D_GRAPH_XINT, sim ? "s/M" : "X/INT");
    ui::SetGraphCaption(page, TAB3D_GRAPH_YINT, sim ? "i/M" : "Y/INT");
    NameAxes(page, TAB3D_GRAPH_XY, names[0], names[1]);
    NameAxes(page, TAB3D_GRAPH_XINT, names[0], names[2]);
    NameAxes(page, TAB3D_GRAPH_YINT, names[1], names[2]);
  }

  ui::AxisScaling mode = ui::VAL_AUTOSCALE;
  double lo = 0, hi = 0;
  int intPage = DataTab(kPageInt);
  ui::GetAxisScalingMode(intPage, TABINT_STRIP_INT, ui::VAL_LEFT_YAXIS, mode, lo, hi);
  // Only a manually scaled intensity strip is changed: its range becomes 0 to 1200 in s/i/M modes
  // and 0 to 4096 otherwise. An autoscaled strip is left alone.
  if (mode == ui::VAL_MANUAL)
    ui::SetAxisScalingMode(intPage, TABINT_STRIP_INT, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, 0,
                           IsSiM(calc) ? 1200 : 4096);

  int datap = gShell.datap;
  int active = ui::GetActiveTabPage(datap, DATAP_TAB);
  // This is read before any page is hidden. If the user was on the 2D or 3D page, the view moves
  // to the page of the new mode; otherwise the active page stays.
  bool graphPageActive = active == kPage2D || active == kPage3D;
  // THD RGB hides all three graph pages and the coordinate displays, and it returns before the
  // code below would show them again.
  if (eval == kEvalThdRgb) {
    for (int page : {kPage2D, kPage3D, kPageInt})
      ui::SetTabPageVisible(datap, DATAP_TAB, page, false);
    for (int c : {DATAP_DISP_X, DATAP_DISP_Y, DATAP_DISP_INT}) Show(datap, c, false);
    return;
  }
  // A calc mode that is neither 2D nor 3D leaves both graph pages as they are.
  if (Is2D(calc) || Is3D(calc)) {
    int shown = Is2D(calc) ? kPage2D : kPage3D;
    int hidden = Is2D(calc) ? kPage3D : kPage2D;
    ui::SetTabPageVisible(datap, DATAP_TAB, shown, true);
    ui::SetTabPageVisible(datap, DATAP_TAB, hidden, false);
    if (graphPageActive) ui::SetActiveTabPage(datap, DATAP_TAB, shown);
  }
  ui::SetTabPageVisible(datap, DATAP_TAB, kPageInt, true);
  for (int c : {DATAP_DISP_X, DATAP_DISP_Y, DATAP_DISP_INT}) Show(datap, c, true);
}

void RuleTriggerConsequences() {
  int para = MainTab(kPageParameters);
  int trigger = Get(para, TABPARA_RING_TRIGGER);
  // External teach is usable only with trigger items 0 and 1; any other trigger forces it off.
  if (trigger == 0 || trigger == 1)
    Dim(para, TABPARA_RING_EXTEACH, false);
  else
    Force(para, TABPARA_RING_EXTEACH, kTeachOff);

  // The parameter-set radios work only with the PARA trigger, value 6. Otherwise set 0 is selected
  // and gTransfer.parameterSet is reset, so the transfer state matches the radios.
  bool sets = trigger == kTriggerPara;
  Dim(gShell.mainp, MAINP_RADIO_PARASET0, !sets);
  Dim(gShell.mainp, MAINP_RADIO_PARASET1, !sets);
  if (!sets) {
    Set(gShell.mainp, MAINP_RADIO_PARASET0, 1);
    Set(gShell.mainp, MAINP_RADIO_PARASET1, 0);
    gTransfer.parameterSet = 0;
  }
  // EXTEACH is read after it may have been forced, so the trigger LED follows the value the page
  // now holds.
  Show(gShell.datap, DATAP_LED_TRIG, Get(para, TABPARA_RING_EXTEACH) != 0 || trigger != 0);
}

void RuleColorGroups() {
  bool groups = Get(MainTab(kPageGroupHold), TABGRPHOLD_SWITCH_COLORGROUP) != 0;
  Show(gShell.datap, DATAP_DISP_GROUP, groups);
  // The large group panel is only hidden here; turning groups on does not show it.
  if (!groups) ui::HidePanel(gShell.grpbigp);
}

}  // namespace

void RebuildTriggerItems() {
  int para = MainTab(kPageParameters);
  // With external teach on, only items 0 and 1 remain. A trigger of 2 or more is reset to 0 before
  // the items are removed. With external teach off, the five items are inserted again at values 2
  // to 6, so PARA gets value 6.
  if (Get(para, TABPARA_RING_EXTEACH) != kTeachOff) {
    if (Get(para, TABPARA_RING_TRIGGER) >= 2) Set(para, TABPARA_RING_TRIGGER, 0);
    // The trigger value is reset before the items go, so the ring never points at a removed item.
    if (ui::GetNumListItems(para, TABPARA_RING_TRIGGER) > 2)
      ui::DeleteListItem(para, TABPARA_RING_TRIGGER, 2, -1);
  } else if (ui::GetNumListItems(para, TABPARA_RING_TRIGGER) <= 2) {
    static const char* const kItems[] = {"EXT1", "EXT2", "EXT3", "TRANS", "PARA"};
    for (int i = 0; i < 5; ++i)
      ui::InsertListItem(para, TABPARA_RING_TRIGGER, 2 + i, kItems[i], 2 + i);
  }
}

void ApplyRowLimits() {
  int para = MainTab(kPageParameters);
  int maxVecNo = Get(para, TABPARA_NUM_MAXVECNO);
  bool binary = Get(para, TABPARA_RING_DIGOUTMODE) == kBinary;
  // Without colour groups, MAXVECNO may be at most 31 with binary output and 5 otherwise. Example:
  // 8 with direct output shows the message and sets 5.
  if (Get(MainTab(kPageGroupHold), TABGRPHOLD_SWITCH_COLORGROUP) == 0) {
    int limit = binary ? 31 : 5;
    if (maxVecNo > limit) {
      ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, kPageParameters);
      ui::MessagePopup("INFO!",
                       "ATTENTION! \n\nMAXCOL-No. is too high. \n\nIf color group is disabled and "
                       "OUMODE=DIRECT LO or \nDIRECT HI, the maximum number is 5. \nIf "
                       "OUTMODE=BINARY, the maximum number is 31. \n\nIf color group is enabled, "
                       "the maximum number is 31. \n\nMAXCOL-No. will be set to maximum value.");
      Set(para, TABPARA_NUM_MAXVECNO, limit);
    }
  } else {
    // With colour groups, each group cell in column 1 above 30 (binary) or 4 (direct) is set to 0
    // and marked. Example: group 6 with direct output becomes 0.
    int limit = binary ? 30 : 4;
    bool reset = false;
    for (int row = 1; row <= kTeachRows; ++row) {
      bool tooHigh =
          ui::GetTableCellInt(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_GROUP, 1, row) > limit;
      if (tooHigh) ui::SetTableCellVal(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_GROUP, 1, row, 0);
      // Every row is recoloured, so a cell marked earlier loses its mark once its value is valid.
      ui::SetTableCellColor(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_GROUP, 1, row,
                            tooHigh ? 0xFF0000 : 0xFFFFFF);
      reset = reset || tooHigh;
    }
    if (reset) {
      ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, kPageGroupHold);
      ui::MessagePopup("INFO!",
                       "ATTENTION! \nIf OUTMODE=DIRECT HI or DIRECT LO: \n5 groups are possible! "
                       "GROUP 0,1,2,3,4. \nIf OUTMODE=BINARY: \n31 groups are possible. GROUP "
                       "0,1,2.....30. \n\n Cell will be set to 0.");
    }
  }

  // MAXVECNO is read again because it may have just been clamped.
  int n = Get(para, TABPARA_NUM_MAXVECNO);
  for (int row = 1; row <= kTeachRows; ++row) {
    // Rows 1 to n are labelled active in the teach, attribute and group tables, and the rest
    // inactive.
    int color = row <= n ? kActiveRow : kInactiveRow;
    ui::SetTableRowLabelColor(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, row, color);
    ui::SetTableRowLabelColor(MainTab(kPageTableAttributes), TABATTR_TABLE_ATTR, row, color);
    ui::SetTableRowLabelColor(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_GROUP, row, color);
  }
  // The hold table has one row more than the others, and one more active row. Example: with n = 5,
  // hold rows 1 to 6 are active.
  for (int row = 1; row <= kTeachRows + 1; ++row)
    ui::SetTableRowLabelColor(MainTab(kPageGroupHold), TABGRPHOLD_TABLE_HOLD, row,
                              row <= n + 1 ? kActiveRow : kInactiveRow);
}

void ApplyTeachPanelCaptions() {
  int eval = Get(MainTab(kPageParameters), TABPARA_RING_EVALMODE);
  bool thd = eval == kEvalThdRgb;
  Dim(MainTab(kPageTeachTable), TABTEACH_BUTTON_TEACHMEAN, thd);
  Dim(MainTab(kPageTeachTable), TABTEACH_BUTTON_TEACHREC, thd);
  Show(MainTab(kPageTeachTable), TABTEACH_NUM_NO, !thd);
  Show(MainTab(kPageTeachTable), TABTEACH_RADIO_INC, !thd);
  // THD RGB stops after dimming the teach buttons and hiding the number and increment controls;
  // the teach panel captions stay as they were.
  if (thd) return;

  int p1 = gShell.teachp1, p2 = gShell.teachp2;
  // MinDist dims the CTO source and value on the teach panel.
  Dim(p1, TEACHP1_RING_CTOWITH, eval == kEvalMinDist);
  Dim(p1, TEACHP1_NUM_CTO, eval == kEvalMinDist);

  int calc = Get(MainTab(kPageParameters), TABPARA_RING_CALCMODE);
  // kModes has rows only for calc modes 0 to 3, so higher modes stop before the table is indexed.
  if (calc > 3) return;
  struct Captions {
    const char* coords[3];
    const char* colourSpread;
    const char* intSpread;  // nullptr: left as it is
    const char* ctoValue;
    const char* itoValue;
    const char* ctoSource;
    const char* itoSource;
    const char* ctoItems[3];
    const char* itoItems[3];  // nullptr: left as they are
    const char* graphs[3];
  };
  // Rows are indexed by calc mode. Rows 2 and 3 set no ITO labels or items, and row 2 also no
  // intensity spread; those controls keep their last text.
  static const Captions kModes[4] = {
      {{"X", "Y", "INT"},
       "d (X/Y)",
       "d INT",
       "VALUE CTO",
       "VALUE ITO",
       "TEACH CTO WITH",
       "TEACH ITO WITH",
       {"VALUE CTO", "d (X/Y)", "d (X/Y)+VALUE CTO"},
       {"VALUE ITO", "d INT", "d INT+VALUE ITO"},
       {"X/Y", "X/INT", "Y/INT"}},
      {{"s", "i", "M"},
       "d (s/i)",
       "d M",
       "VALUE siTO",
       "VALUE MTO",
       "TEACH siTO WITH",
       "TEACH MTO WITH",
       {"VALUE siTO", "d (s/i)", "d (s/i)+VALUE siTO"},
       {"VALUE MTO", "d M", "d M+VALUE MTO"},
       {"s/i", "s/M", "i/M"}},
      {{"X", "Y", "INT"},
       "d (X/Y/INT)",
       nullptr,
       "VALUE TOL",
       nullptr,
       "TEACH TOL WITH",
       nullptr,
       {"VALUE TOL", "d (X/Y/INT)", "d (X/Y/INT)+VALUE TOL"},
       {nullptr, nullptr, nullptr},
       {"X/Y", "X/INT", "Y/INT"}},
      {{"s", "i", "M"},
       "d (s/i/INT)",
       "d M",
       "VALUE TOL",
       nullptr,
       "TEACH TOL WITH",
       nullptr,
       {"VALUE TOL", "d (s/i/INT)", "d (s/i/INT)+VALUE TOL"},
       {nullptr, nullptr, nullptr},
       {"s/i", "s/M", "i/M"}},
  };
  const Captions& m = kModes[calc];
  // A null text is skipped, so that control keeps its previous label.
  auto label = [](int panel, int ctrl, const char* text) {
    if (text) ui::SetCtrlAttribute(panel, ctrl, ui::ATTR_LABEL_TEXT, text);
  };
  for (int c = 0; c < 3; ++c) {
    ui::SetTableColumnCaption(p1, TEACHP1_TABLE_VALUES, 4 + c, m.coords[c]);
    ui::SetTableColumnCaption(p1, TEACHP1_TABLE_MEAN, 4 + c, m.coords[c]);
  }
  label(p1, TEACHP1_DISP_DELTAXY, m.colourSpread);
  label(p1, TEACHP1_DISP_DELTAINT, m.intSpread);
  label(p1, TEACHP1_NUM_CTO, m.ctoValue);
  label(p1, TEACHP1_NUM_ITO, m.itoValue);
  label(p1, TEACHP1_RING_CTOWITH, m.ctoSource);
  label(p1, TEACHP1_RING_ITOWITH, m.itoSource);
  for (int i = 0; i < 3; ++i) {
    ui::ReplaceListItem(p1, TEACHP1_RING_CTOWITH, i, m.ctoItems[i], i);
    if (m.itoItems[i]) ui::ReplaceListItem(p1, TEACHP1_RING_ITOWITH, i, m.itoItems[i], i);
  }
  bool twoD = Is2D(calc);
  // The intensity spread and the ITO controls are visible only in 2D modes.
  for (int c : {TEACHP1_DISP_DELTAINT, TEACHP1_RING_ITOWITH, TEACHP1_NUM_ITO}) Show(p1, c, twoD);

  const int graphs[3] = {TEACHP2_GRAPH_XY, TEACHP2_GRAPH_XINT, TEACHP2_GRAPH_YINT};
  const int cursors[3] = {TEACHP2_DISP_X, TEACHP2_DISP_Y, TEACHP2_DISP_INT};
  // Graph i plots the coordinate pair in row i: X/Y uses coordinates 0 and 1, X/INT uses 0 and 2,
  // and Y/INT uses 1 and 2.
  const int axes[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (int i = 0; i < 3; ++i) {
    ui::SetGraphCaption(p2, graphs[i], m.graphs[i]);
    NameAxes(p2, graphs[i], m.coords[axes[i][0]], m.coords[axes[i][1]]);
    label(p2, cursors[i], m.coords[i]);
  }
  bool sim = IsSiM(calc);
  // These are the same colours that RelabelCoordinates gives the main displays, so both panels
  // match.
  ui::SetCtrlAttribute(p2, TEACHP2_DISP_X, ui::ATTR_TEXT_BGCOLOR, 0xFF0000);
  ui::SetCtrlAttribute(p2, TEACHP2_DISP_X, ui::ATTR_FRAME_COLOR, sim ? 0x00FF00 : 0xE0E0E0);
  ui::SetCtrlAttribute(p2, TEACHP2_DISP_Y, ui::ATTR_TEXT_BGCOLOR, sim ? 0xFFFF00 : 0x00FF00);
  ui::SetCtrlAttribute(p2, TEACHP2_DISP_Y, ui::ATTR_FRAME_COLOR, sim ? 0x80FFFF : 0xE0E0E0);
}

void ApplyParameterRules() {
  // RuleTransmitter runs first because it may clear EXTEACH, which RebuildTriggerItems and
  // RuleTriggerConsequences read.
  RuleTransmitter();
  RuleEvaluation();
  RuleCaptionsAndPages();
  // The trigger items are rebuilt before their consequences, so the rule reads a trigger value
  // that has already been reset.
  RebuildTriggerItems();
  RuleTriggerConsequences();
  RuleColorGroups();
  // Row limits run after the evaluation rule and the group switch have settled MAXVECNO, the
  // output mode and the groups.
  ApplyRowLimits();
  ApplyTeachPanelCaptions();
}

void ConvertTeachTableForCalcMode() {
  // The block still holds the mode from its last fill. Reading the panels brings in the new mode,
  // so the pair of values shows the switch.
  int before = gParameterBlock.head[kCalculationMode];
  ReadPanelsIntoParameterBlock();
  int now = gParameterBlock.head[kCalculationMode];
  // Only a switch between a 2D and a 3D kind rearranges rows; any other change returns without
  // touching the table.
  bool toThree = Is2D(before) && Is3D(now);
  bool toTwo = Is3D(before) && Is2D(now);
  if (!toThree && !toTwo) return;
  for (int r = 0; r < kTeachRows; ++r) {
    uint16_t* w = &gParameterBlock.Row(r, 0);
    // w[4] serves as the temporary for the swap. Example: (10, 20, 5, 300, 7) becomes (10, 20,
    // 300, 5, 1).
    if (toThree) {  // (X, Y, CTO, INT, ITO) -> (X, Y, INT, TOL = CTO, 1)
      w[4] = w[2];
      w[2] = w[3];
      w[3] = w[4];
      w[4] = 1;
    } else {  // (X, Y, INT, TOL, -) -> (X, Y, CTO = TOL, INT, ITO = TOL)
      // The tolerance becomes both CTO and ITO. Example: (10, 20, 300, 5, 1) becomes (10, 20, 5,
      // 300, 5).
      w[4] = w[3];
      w[3] = w[2];
      w[2] = w[4];
    }
    // The table uses 1-based columns and rows, so word c of row r goes to cell (c+1, r+1).
    for (int c = 0; c < kTeachCells; ++c)
      ui::SetTableCellVal(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, c + 1, r + 1, w[c]);
  }
}
