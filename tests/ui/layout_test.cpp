// The main window as the user sees it, on the real layout: nothing clipped from
// the minimum size up, boxes that stay put when modes change, colour planes at
// true scale, axis titles in the calculation mode's coordinates, and the whole
// identification text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Colmira3V42_uir.h"
#include "gui/live/live_graphs.h"
#include "gui/live/live_state.h"
#include "gui/params/parameter_block.h"
#include "gui/params/parameter_rules.h"
#include "gui/shell/shell.h"
#include "qcustomplot.h"
#include "support/app_fixture.h"
#include "ui/ui.h"

namespace {

// The window's default size, the middle of the sizes checked below; the minimum must not exceed
// it.
constexpr int kDefaultWidth = 790, kDefaultHeight = 548;

// What a line edit needs beside its text: frame, margins, the cursor's room.
int LineEditOverhead(const QLineEdit* e) {
  // The size hint is taken as 17 'x' widths plus the frame, margins and cursor room, so
  // subtracting the 17 widths leaves that overhead alone.
  return e->sizeHint().width() - 17 * e->fontMetrics().horizontalAdvance(QLatin1Char('x'));
}

// The widest item is measured and handed to the style as the contents size, so the arrow and frame
// of a non-editable ring count too.
int RingWidthNeeded(const QComboBox* box) {
  int text = 0;
  for (int i = 0; i < box->count(); ++i)
    text = std::max(text, box->fontMetrics().horizontalAdvance(box->itemText(i)));
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  return box->style()
      ->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(text, box->fontMetrics().height()), box)
      .width();
}

// The width at which a button's text (every line of it) and its indicator show whole.
int ButtonWidthNeeded(const QAbstractButton* b) {
  int text = 0;
  // Each line of a multi-line text is measured alone and the widest counts; '&' marks are dropped
  // as they are not drawn.
  for (const QString& line : b->text().split('\n'))
    text = std::max(text, b->fontMetrics().horizontalAdvance(QString(line).remove('&')));
  const QStyle* style = b->style();
  // Radio buttons and check boxes add the indicator and the gap between indicator and text.
  if (qobject_cast<const QRadioButton*>(b))
    return text + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
  if (qobject_cast<const QCheckBox*>(b))
    return text + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
  // Any other button adds its frame on both sides and two more pixels.
  return text + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 2;
}

// Every named widget that can be seen and is not whole: cut by one of its
// parents, or narrower than its text needs.
std::vector<std::string> Clipped(QWidget* top) {
  std::vector<std::string> out;
  // findChildren walks every descendant, not only direct children.
  for (QWidget* w : top->findChildren<QWidget*>()) {
    // Every tab shows whole, rather than behind scroll buttons.
    if (auto* bar = qobject_cast<QTabBar*>(w); bar && bar->isVisible())
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
          out.push_back("tab " + bar->tabText(i).toStdString() + " is cut off");
    QString name = w->objectName();
    // Named by the layout; Qt's own parts of a widget carry other names or none. A
    // device path may be longer than any field: it shows whole in its tooltip.
    if (!w->isVisible() || name.isEmpty() || name.startsWith("qt_") ||
        name == "TABCOMM_RING_DEVICE")
      continue;
    std::string what = name.toStdString();
    // geometry() is in the parent's coordinates, the rectangle the first ancestor is checked
    // against.
    QRect r = w->geometry();
    // Checks the rectangle against each ancestor's own rect, then shifts it by that ancestor's
    // position into the next one's coordinates: a widget at (10, 10) in a box at (100, 50) is
    // checked as (110, 60) in the box's parent. Only the first cut is reported.
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
      if (!a->rect().contains(r)) {
        out.push_back(what + " sticks out of " + a->objectName().toStdString());
        break;
      }
      // The walk stops at top, so ancestors above it are not checked.
      if (a == top) break;
      r.translate(a->pos());
    }
    int needed = 0;
    // The needed width depends on the kind of widget; other kinds need 0 and so never fail on
    // width.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      needed = ButtonWidthNeeded(b);
    } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
      needed = w->minimumSizeHint().width();
    } else if (auto* box = qobject_cast<QComboBox*>(w); box && !box->isEditable()) {
      needed = RingWidthNeeded(box);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // A line edit needs room for its current text plus the overhead.
      needed = e->fontMetrics().horizontalAdvance(e->text()) + LineEditOverhead(e);
    }
    if (w->width() < needed)
      out.push_back(what + " is " + std::to_string(w->width()) + " wide, its text needs " +
                    std::to_string(needed));
  }
  return out;
}

// One finding per line, so a clean result equals "" and a failure prints each finding on its own
// line.
std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// The named widget hosts the QCustomPlot as a child; null when either is missing.
QCustomPlot* PlotOf(const char* graphName) {
  QWidget* host = FindWidget(graphName);
  return host ? host->findChild<QCustomPlot*>() : nullptr;
}

class WindowLayout : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(StartApp());
    ClearLog();
    Popups();
    main = FindWidget("MAINP");
    ASSERT_NE(main, nullptr);
  }
  void ResizeMain(QSize size) {
    // SetPanelSize takes the height before the width.
    ui::SetPanelSize(gShell.mainp, size.height(), size.width());
    Settle();
  }
  // Lets layouts, queued redraws and the screen refresh run.
  static void Settle() { Pump(0.15); }
  void SetCalcMode(int mode) {
    // The ring is set and the parameter rules applied, so the panels reflect the new mode before
    // they are checked.
    ui::SetCtrlVal(MainTab(kPageParameters), TABPARA_RING_CALCMODE, mode);
    ApplyParameterRules();
  }
  QRect InDatap(const char* name) {
    QWidget* w = FindWidget(name);
    // Maps the widget's origin into DATAP's coordinates, so positions compare across different
    // parent boxes.
    return QRect(w->mapTo(FindWidget("DATAP"), QPoint(0, 0)), w->size());
  }

  QWidget* main = nullptr;
};

TEST_F(WindowLayout, NothingIsClippedFromTheMinimumSizeUp) {
  // All nine main pages, as after the password.
  ui::SetTabPageVisible(gShell.mainp, MAINP_TAB, kPageOffset, true);
  QSize minimum = main->minimumSize();
  // The minimum must fit inside the default size.
  EXPECT_LE(minimum.width(), kDefaultWidth);
  EXPECT_LE(minimum.height(), kDefaultHeight);
  // Below the minimum the window does not go.
  ResizeMain(minimum - QSize(100, 100));
  // A request 100 px smaller each way leaves the window at exactly its minimum.
  EXPECT_EQ(main->size(), minimum);

  // Both live pages are made visible so the clipping checks reach them too.
  for (int page : {kPage2D, kPage3D}) ui::SetTabPageVisible(gShell.datap, DATAP_TAB, page, true);
  const int children[] = {gShell.graphp, gShell.teachp1, gShell.teachp2, gShell.scopep,
                          gShell.datap};
  // Every check runs at the minimum, the default and a large size.
  for (QSize size : {minimum, QSize(kDefaultWidth, kDefaultHeight), QSize(1280, 900)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    ResizeMain(size);
    for (int child : children) {
      ShowChildPanel(child);
      Settle();
      // A layout that fits yields no findings, so the joined text must be empty.
      EXPECT_EQ(Join(Clipped(main)), "") << "child panel " << child;
    }
    // Visits every page constant from kPageComm up to kPageOffset, the password page included.
    for (int page = kPageComm; page <= kPageOffset; ++page) {
      ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, page);
      Settle();
      EXPECT_EQ(Join(Clipped(main)), "") << "main page " << page;
    }
    for (int page : {kPageRgb, kPageInt, kPage2D, kPage3D}) {
      ui::SetActiveTabPage(gShell.datap, DATAP_TAB, page);
      Settle();
      EXPECT_EQ(Join(Clipped(main)), "") << "live page " << page;
    }
  }
  // The title, the command buttons and the selectors above the child panels
  // lie side by side, none over another.
  std::vector<QWidget*> top;
  // Only direct children of the main window, visible and near its top edge, are compared.
  for (QObject* o : main->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w->y() < 63 && w->x() >= 0)
      top.push_back(w);
  // Every pair is tested once, as j starts after i.
  for (size_t i = 0; i < top.size(); ++i)
    for (size_t j = i + 1; j < top.size(); ++j)
      EXPECT_FALSE(top[i]->geometry().intersects(top[j]->geometry()))
          << top[i]->objectName().toStdString() << " / " << top[j]->objectName().toStdString();
}

TEST_F(WindowLayout, GrowingGivesTheSpaceToTheGraphsAndKeepsValuesByTheirLabels) {
  // Starts at the default size with the 2D page shown, then measures the plane before and after
  // growing to 1400 x 1000.
  ResizeMain(QSize(kDefaultWidth, kDefaultHeight));
  ui::SetActiveTabPage(gShell.datap, DATAP_TAB, kPage2D);
  Settle();
  QSize plane = FindWidget("TAB2D_GRAPH_PLANE")->size();
  ResizeMain(QSize(1400, 1000));
  QSize grown = FindWidget("TAB2D_GRAPH_PLANE")->size();
  // The window grows by 610 x 452 pixels; more than 300 of each must go to the plane.
  EXPECT_GT(grown.width(), plane.width() + 300);
  EXPECT_GT(grown.height(), plane.height() + 300);
  // A value stays next to its label however wide the window grows.
  for (const char* name : {"DATAP_DISP_RED", "DATAP_DISP_X", "DATAP_DISP_DELTAC",
                           "TAB2D_DISP_GREEN", "DATAP_DISP_COMPORT"}) {
    QWidget* field = FindWidget(name);
    // Each field's label carries the field's name with the prefix lbl_.
    QWidget* label = FindWidget((std::string("lbl_") + name).c_str());
    ASSERT_TRUE(field && label) << name;
    ASSERT_TRUE(field->isVisible()) << name;
    // Fields are held to at most 140 px wide instead of stretching with the window.
    EXPECT_LE(field->width(), 140) << name;
    // right() is the label's last pixel column, so the gap from label to field is at most 12 px.
    EXPECT_LE(field->x() - label->geometry().right(), 12) << name;
  }
}

TEST_F(WindowLayout, HeaderBoxesStayPutWhateverTheModesShow) {
  const char* watched[] = {"DATAP_STR_STATUS", "DATAP_TAB", "DATAP_DISP_RED", "DATAP_DISP_X",
                           "lbl_DATAP_DISP_INT"};
  std::vector<QRect> boxes;
  // A snapshot settles first, then records every group box of DATAP and the watched widgets, all
  // in DATAP's coordinates.
  auto snapshot = [&] {
    Settle();
    std::vector<QRect> now;
    // The comparison relies on findChildren returning the boxes in the same order each time.
    for (QGroupBox* g : FindWidget("DATAP")->findChildren<QGroupBox*>())
      now.push_back(QRect(g->mapTo(FindWidget("DATAP"), QPoint(0, 0)), g->size()));
    for (const char* name : watched) now.push_back(InDatap(name));
    return now;
  };
  int para = MainTab(kPageParameters);
  // The first snapshot is taken in the start-up modes, and every later one must equal it.
  boxes = snapshot();
  struct Step {
    const char* what;
    int ctrl;
    int value;
  } steps[] = {{"COL5", TABPARA_RING_EVALMODE, 3},      {"THD RGB", TABPARA_RING_EVALMODE, 4},
               {"MIN DIST", TABPARA_RING_EVALMODE, 2},  {"trigger", TABPARA_RING_TRIGGER, 1},
               {"FIRST HIT", TABPARA_RING_EVALMODE, 0}, {"s i M 3D", TABPARA_RING_CALCMODE, 3}};
  // The steps are cumulative: each mode is set on top of the previous ones, not from a reset.
  for (const Step& s : steps) {
    ui::SetCtrlVal(para, s.ctrl, s.value);
    ApplyParameterRules();
    EXPECT_EQ(snapshot(), boxes) << s.what;
  }
  ui::SetCtrlVal(MainTab(kPageGroupHold), TABGRPHOLD_SWITCH_COLORGROUP, 1);
  ApplyParameterRules();
  EXPECT_EQ(snapshot(), boxes) << "colour groups";
  // Showing the live colour field must not shift anything either.
  ui::SetCtrlAttribute(gShell.datap, DATAP_COLORNUM_LIVE, ui::ATTR_VISIBLE, 1);
  EXPECT_EQ(snapshot(), boxes) << "live colour";
}

struct Circle {
  double width = 0, height = 0;
};
// The biggest ellipse of a plot, in pixels.
Circle BiggestEllipse(QCustomPlot* plot) {
  // The best starts at zero area, so a plot without ellipses returns width and height 0.
  Circle best;
  for (int i = 0; i < plot->itemCount(); ++i) {
    auto* e = qobject_cast<QCPItemEllipse*>(plot->item(i));
    if (!e) continue;
    // Corner positions in pixels; abs keeps the size positive whichever way the axes run.
    QPointF a = e->topLeft->pixelPosition(), b = e->bottomRight->pixelPosition();
    Circle c{std::abs(b.x() - a.x()), std::abs(b.y() - a.y())};
    // Ellipses compare by the area of their bounding box.
    if (c.width * c.height > best.width * best.height) best = c;
  }
  return best;
}

// Pixels per unit along x against along y.
double Aspect(QCustomPlot* plot) {
  // Pixels for 1000 units along each axis; y pixels grow downward, so the y span is 0 minus 1000.
  // A result of 1.0 means a unit is as long on x as on y.
  double x = plot->xAxis->coordToPixel(1000) - plot->xAxis->coordToPixel(0);
  double y = plot->yAxis->coordToPixel(0) - plot->yAxis->coordToPixel(1000);
  return x / y;
}

TEST_F(WindowLayout, TaughtCirclesAreRoundOnEveryPlaneAtEverySize) {
  int teach = MainTab(kPageTeachTable);
  // All 31 rows of the 5 columns get 1 first; row 1 is overwritten for each mode below.
  for (int r = 1; r <= 31; ++r)
    for (int c = 1; c <= 5; ++c) ui::SetTableCellVal(teach, TABTEACH_TABLE_TEACH, c, r, 1);
  // One taught row, far from the live point, so the view is wider than tall.
  gLive.frame[kLiveX] = 3000;
  gLive.frame[kLiveY] = 1500;
  gLive.frame[kLiveInt] = 1500;
  struct Plane {
    const char* name;
    int ctrl;
  };
  struct Mode {
    int calc;
    std::vector<int> row;  // X Y CTO INT ITO, or X Y INT TOL
    DataPage page;
    std::vector<Plane> planes;
  } modes[] = {
      {0, {1000, 1200, 150, 2000, 150}, kPage2D, {{"TAB2D_GRAPH_PLANE", TAB2D_GRAPH_PLANE}}},
      {3,
       {1000, 1200, 2000, 150, 1},
       kPage3D,
       {{"TAB3D_GRAPH_XY", TAB3D_GRAPH_XY},
        {"TAB3D_GRAPH_XINT", TAB3D_GRAPH_XINT},
        {"TAB3D_GRAPH_YINT", TAB3D_GRAPH_YINT}}},
  };
  // A wide and a tall window are among the sizes, so the scale is held whichever axis has room to
  // spare.
  const QSize sizes[] = {main->minimumSize(), QSize(kDefaultWidth, kDefaultHeight),
                         QSize(1280, 900), QSize(1600, 700), QSize(900, 1100)};
  for (const Mode& m : modes) {
    SetCalcMode(m.calc);
    for (int c = 0; c < 5; ++c)
      ui::SetTableCellVal(teach, TABTEACH_TABLE_TEACH, c + 1, 1, m.row[c]);
    // The table is read into the parameter block, then overlays and live graphs are drawn, so the
    // plots hold the taught circle before they are measured.
    ReadPanelsIntoParameterBlock();
    DrawToleranceOverlays();
    UpdateLiveGraphs();
    ShowChildPanel(gShell.datap);
    ui::SetActiveTabPage(gShell.datap, DATAP_TAB, m.page);
    for (QSize size : sizes) {
      ResizeMain(size);
      for (const Plane& plane : m.planes) {
        SCOPED_TRACE(std::string(plane.name) + " at " + std::to_string(size.width()) + " x " +
                     std::to_string(size.height()));
        QCustomPlot* plot = PlotOf(plane.name);
        ASSERT_NE(plot, nullptr);
        Circle c = BiggestEllipse(plot);
        // A circle under 10 px high counts as not drawn, since its ratio would say little.
        ASSERT_GT(c.height, 10);
        // A width within 2 % of the height means the axes keep equal scale.
        EXPECT_NEAR(c.width / c.height, 1.0, 0.02);
        // The plane shows at least the span the view asked for.
        for (ui::Axis axis : {ui::VAL_XAXIS, ui::VAL_LEFT_YAXIS}) {
          ui::AxisScaling mode;
          double lo, hi;
          // The scaling set on the ui graph is the range the program asked for.
          ui::GetAxisScalingMode(DataTab(m.page), plane.ctrl, axis, mode, lo, hi);
          QCPRange shown = (axis == ui::VAL_XAXIS ? plot->xAxis : plot->yAxis)->range();
          // The plot may show more than was asked but not less, with 1e-6 of slack for rounding.
          EXPECT_LE(shown.lower, lo + 1e-6);
          EXPECT_GE(shown.upper, hi - 1e-6);
        }
      }
    }
  }
  // The planes of the recorded-value teach panel keep true scale as well.
  ShowChildPanel(gShell.teachp2);
  // Only the aspect is checked for these planes.
  for (QSize size : sizes) {
    ResizeMain(size);
    for (const char* name : {"TEACHP2_GRAPH_XY", "TEACHP2_GRAPH_XINT", "TEACHP2_GRAPH_YINT"})
      EXPECT_NEAR(Aspect(PlotOf(name)), 1.0, 0.02) << name;
  }
}

TEST_F(WindowLayout, AxisTitlesFollowTheCalculationMode) {
  // Joins the x and y axis names with '|', for example "s|i".
  auto names = [](int panel, int ctrl) {
    return ui::GetCtrlAttributeString(panel, ctrl, ui::ATTR_XNAME) + "|" +
           ui::GetCtrlAttributeString(panel, ctrl, ui::ATTR_YNAME);
  };
  struct Case {
    int calc;
    const char* plane2D;  // caption, axes
    const char* int2D;
    const char* planes3D[3];
    const char* teach[3];
    const char* recorded[3];  // caption of the recorded X, Y, INT graphs and their y axes
  } cases[] = {
      {1, "s/i s|i", "M M|", {}, {"s|i", "s|M", "i|M"}, {"s s", "i i", "M M"}},
      {0, "X/Y X|Y", "INT INT|", {}, {"X|Y", "X|INT", "Y|INT"}, {"X X", "Y Y", "INT INT"}},
      {3, nullptr, nullptr, {"s|i", "s|M", "i|M"}, {"s|i", "s|M", "i|M"}, {"s s", "i i", "M M"}},
      {2,
       nullptr,
       nullptr,
       {"X|Y", "X|INT", "Y|INT"},
       {"X|Y", "X|INT", "Y|INT"},
       {"X X", "Y Y", "INT INT"}},
  };
  // Controls in the same order as the three strings of each case.
  const int planes3D[3] = {TAB3D_GRAPH_XY, TAB3D_GRAPH_XINT, TAB3D_GRAPH_YINT};
  const int teach[3] = {TEACHP2_GRAPH_XY, TEACHP2_GRAPH_XINT, TEACHP2_GRAPH_YINT};
  const int recorded[3] = {GRAPHP_GRAPH_X, GRAPHP_GRAPH_Y, GRAPHP_GRAPH_INT};
  // The modes run 1, 0, 3, 2, so every case switches away from the mode before.
  for (const Case& c : cases) {
    SCOPED_TRACE("calculation mode " + std::to_string(c.calc));
    SetCalcMode(c.calc);
    int p2 = DataTab(kPage2D), p3 = DataTab(kPage3D);
    // A null 2D expectation skips the 2D page; modes 0 and 1 leave planes3D empty, so its null
    // entries skip the 3D planes.
    if (c.plane2D) {
      EXPECT_EQ(ui::GetGraphCaption(p2, TAB2D_GRAPH_PLANE) + " " + names(p2, TAB2D_GRAPH_PLANE),
                c.plane2D);
      EXPECT_EQ(ui::GetGraphCaption(p2, TAB2D_GRAPH_INT) + " " + names(p2, TAB2D_GRAPH_INT),
                c.int2D);
    }
    for (int i = 0; i < 3; ++i) {
      if (c.planes3D[i]) {
        EXPECT_EQ(names(p3, planes3D[i]), c.planes3D[i]);
      }
      EXPECT_EQ(names(gShell.teachp2, teach[i]), c.teach[i]);
      // Each recorded graph's caption and its y-axis name, joined by a space, as "s s" in mode 1.
      EXPECT_EQ(ui::GetGraphCaption(gShell.graphp, recorded[i]) + " " +
                    ui::GetCtrlAttributeString(gShell.graphp, recorded[i], ui::ATTR_YNAME),
                c.recorded[i]);
    }
  }
}

TEST_F(WindowLayout, StatusShowsTheWholeIdentificationText) {
  auto* status = qobject_cast<QLineEdit*>(FindWidget("DATAP_STR_STATUS"));
  ASSERT_NE(status, nullptr);
  const std::string longest(
      "COLMIRA3 RGB COLOUR SENSOR HW V2.10 FW V4.20 SN 00012345 LINE 3 STATION 7");
  // Guards the length, so the substring below drops exactly one character and 72 are set.
  ASSERT_EQ(longest.size(), 73u);
  const std::string text = longest.substr(0, 72);
  // Font size and field height before any long text, to compare with later.
  double normal = status->font().pointSizeF();
  int height = status->height();
  auto fits = [&] {
    // The text fits when its width is no more than the field's width minus the line edit's
    // overhead.
    return status->fontMetrics().horizontalAdvance(status->text()) <=
           status->width() - LineEditOverhead(status);
  };
  // At the minimum and default sizes the font may shrink to fit, but not below 6.5 pt, and the
  // field keeps its height.
  for (QSize size : {main->minimumSize(), QSize(kDefaultWidth, kDefaultHeight)}) {
    ResizeMain(size);
    ui::SetCtrlVal(gShell.datap, DATAP_STR_STATUS, text);
    Settle();
    // The full text must be kept, not cut, whatever the font.
    EXPECT_EQ(Status(), text);
    EXPECT_TRUE(fits()) << status->font().pointSizeF() << " pt at " << size.width();
    EXPECT_GE(status->font().pointSizeF(), 6.5);
    EXPECT_EQ(status->height(), height);
  }
  // A short text, or room enough, shows at the field's own size.
  ui::SetCtrlVal(gShell.datap, DATAP_STR_STATUS, "COLOR SENSOR SIM V1.0 SN 000001");
  Settle();
  // A short text brings the font back to its normal size.
  EXPECT_EQ(status->font().pointSizeF(), normal);
  ui::SetCtrlVal(gShell.datap, DATAP_STR_STATUS, text);
  // With the long text and a 1400 px wide window, the normal size already fits.
  ResizeMain(QSize(1400, 900));
  EXPECT_EQ(status->font().pointSizeF(), normal);
  EXPECT_TRUE(fits());
}

}  // namespace
