// The views of the live graphs and the tolerance overlays of the teach rows.
#include "gui/live/live_graphs.h"

#include <gtest/gtest.h>

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "gui/live/go_loop.h"
#include "gui/live/live_state.h"
#include "gui/params/parameter_block.h"
#include "gui/recorder/record_graphs.h"
#include "gui/shell/shell.h"
#include "gui/teach/table_attributes.h"
#include "support/app_fixture.h"
#include "ui/ui.h"

namespace {

class LiveGraphs : public AppFixture {
 protected:
  // Each test starts with the TCP sensor connected and an empty log.
  void SetUp() override {
    AppFixture::SetUp();
    StartWithTcpSensor();
    ClearLog();
  }
  // Only the axis limits are returned; the scaling mode is read and dropped.
  std::pair<double, double> Range(int panel, int ctrl, ui::Axis axis) {
    ui::AxisScaling mode;
    double lo, hi;
    ui::GetAxisScalingMode(panel, ctrl, axis, mode, lo, hi);
    return {lo, hi};
  }
  // Every teach row back to its reset values (all cells 1).
  void ResetRows() {
    for (int r = 1; r <= 31; ++r)
      for (int c = 1; c <= 5; ++c)
        ui::SetTableCellVal(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, c, r, 1);
  }
  // Turns a 0-based row and five cells into 1-based table coordinates; cells must hold at least
  // five values.
  void SetRow(int row, std::vector<int> cells) {
    for (int c = 0; c < 5; ++c)
      ui::SetTableCellVal(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, c + 1, row + 1, cells[c]);
  }
  // Sets the calculation mode, copies the panels into the parameter block and then draws the
  // overlays, so they are drawn in the new mode.
  void Redraw(int calcMode) {
    ui::SetCtrlVal(MainTab(kPageParameters), TABPARA_RING_CALCMODE, calcMode);
    ReadPanelsIntoParameterBlock();
    DrawToleranceOverlays();
  }
  void ExpectBounds(RegionBounds e) {
    const RegionBounds& b = gTaughtRegionBounds;
    // Both sides are compared as vectors, so a mismatch prints all six bounds at once.
    EXPECT_EQ((std::vector<int>{b.minX, b.maxX, b.minY, b.maxY, b.minI, b.maxI}),
              (std::vector<int>{e.minX, e.maxX, e.minY, e.maxY, e.minI, e.maxI}));
  }
};

TEST_F(LiveGraphs, AxisFit) {
  // A point outside the region stretches the axis to it: 1000 to 2500 gives span 1500 with centre
  // 1750, and 500 to 2000 gives span 1500 with centre 1250.
  EXPECT_EQ(FitAxis(2500, 1000, 2000).span, 1500);
  EXPECT_EQ(FitAxis(2500, 1000, 2000).centre, 1750);
  EXPECT_EQ(FitAxis(500, 1000, 2000).span, 1500);
  EXPECT_EQ(FitAxis(500, 1000, 2000).centre, 1250);
  // A point inside the range keeps the range's own centre, (1500+1700)/2 = 1600.
  EXPECT_EQ(FitAxis(1600, 1500, 1700).centre, 1600);

  gTaughtRegionBounds = {1000, 2000, 1500, 1700, 0, 4000};
  gLive.frame[kLiveX] = 2500;
  gLive.frame[kLiveY] = 1600;
  Update2DView();
  int page = DataTab(kPage2D);
  // X goes from 1000-25 to 2500+25; Y keeps that span of 1550 around its centre 1600, 825 to 2375,
  // so the plane stays square.
  EXPECT_EQ(Range(page, TAB2D_GRAPH_PLANE, ui::VAL_XAXIS), std::make_pair(975.0, 2525.0));
  EXPECT_EQ(Range(page, TAB2D_GRAPH_PLANE, ui::VAL_LEFT_YAXIS), std::make_pair(825.0, 2375.0));
  double x, y;
  ui::GetGraphCursor(page, TAB2D_GRAPH_PLANE, 1, x, y);
  EXPECT_EQ(x, 2500);
  EXPECT_EQ(y, 1600);

  // A point inside the region: the region's square plus 25 on every side.
  gLive.frame[kLiveX] = 1200;
  Update2DView();
  EXPECT_EQ(Range(page, TAB2D_GRAPH_PLANE, ui::VAL_XAXIS), std::make_pair(975.0, 2025.0));
  // With X at 1200 inside the region, X runs 975 to 2025, a span of 1050, and Y takes the same
  // span around 1600, 1075 to 2125.
  EXPECT_EQ(Range(page, TAB2D_GRAPH_PLANE, ui::VAL_LEFT_YAXIS), std::make_pair(1075.0, 2125.0));
}

TEST_F(LiveGraphs, IntensityCursorStopsAt1200InSiM) {
  // In calculation mode 1 an intensity of 1500 puts the cursor at 1200, height 50; mode 0 puts it
  // at 1500.
  gParameterBlock.head[kCalculationMode] = 1;
  gLive.frame[kLiveInt] = 1500;
  Update2DView();
  double x, y;
  ui::GetGraphCursor(DataTab(kPage2D), TAB2D_GRAPH_INT, 1, x, y);
  EXPECT_EQ(x, 1200);
  EXPECT_EQ(y, 50);
  gParameterBlock.head[kCalculationMode] = 0;
  Update2DView();
  ui::GetGraphCursor(DataTab(kPage2D), TAB2D_GRAPH_INT, 1, x, y);
  EXPECT_EQ(x, 1500);
}

TEST_F(LiveGraphs, ThreeDViewFollowsTheModeAndTheHistory) {
  ui::SetCtrlVal(MainTab(kPageParameters), TABPARA_RING_CALCMODE, 2);
  gTaughtRegionBounds = {1000, 2000, 1000, 2000, 1000, 2000};
  gLive.frame[kLiveX] = 1500;
  gLive.frame[kLiveY] = 1500;
  gLive.frame[kLiveInt] = 3000;
  UpdateLiveGraphs();
  int page = DataTab(kPage3D);
  // Intensity 3000 lies above the region's 1000 to 2000, so the axis runs from 1000-25 to 3000+25.
  EXPECT_EQ(Range(page, TAB3D_GRAPH_XINT, ui::VAL_LEFT_YAXIS), std::make_pair(975.0, 3025.0));
  double x, y;
  ui::GetGraphCursor(page, TAB3D_GRAPH_YINT, 1, x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(1500.0, 3000.0));
  EXPECT_EQ(ui::GetStripChartTraces(page, TAB3D_STRIP_RGB).size(), 3u);
}

TEST_F(LiveGraphs, StripChartZoom) {
  int intPage = DataTab(kPageInt);
  ui::SetCtrlVal(MainTab(kPageParameters), TABPARA_RING_CALCMODE, 3);
  // In calculation mode 3 a left click fixes the intensity strip chart to a manual range that tops
  // out at 1200.
  ui::FireCtrlEvent(intPage, TABINT_STRIP_INT, ui::EVENT_LEFT_CLICK);
  ui::AxisScaling mode;
  double lo, hi;
  ui::GetAxisScalingMode(intPage, TABINT_STRIP_INT, ui::VAL_LEFT_YAXIS, mode, lo, hi);
  EXPECT_EQ(mode, ui::VAL_MANUAL);
  EXPECT_EQ(hi, 1200);
  // A double click returns the chart to autoscale.
  ui::FireCtrlEvent(intPage, TABINT_STRIP_INT, ui::EVENT_LEFT_DOUBLE_CLICK);
  ui::GetAxisScalingMode(intPage, TABINT_STRIP_INT, ui::VAL_LEFT_YAXIS, mode, lo, hi);
  EXPECT_EQ(mode, ui::VAL_AUTOSCALE);
  int rgbPage = DataTab(kPageRgb);
  ui::FireCtrlEvent(rgbPage, TABRGB_STRIP_RGB, ui::EVENT_LEFT_CLICK);
  ui::GetAxisScalingMode(rgbPage, TABRGB_STRIP_RGB, ui::VAL_LEFT_YAXIS, mode, lo, hi);
  // On the RGB strip chart a left click tops the range out at 4096.
  EXPECT_EQ(hi, 4096);
}

TEST_F(LiveGraphs, GraphPanelShowsOneSignal) {
  const int graphs[] = {GRAPHP_GRAPH_RED, GRAPHP_GRAPH_GREEN, GRAPHP_GRAPH_BLUE, GRAPHP_GRAPH_X,
                        GRAPHP_GRAPH_Y,   GRAPHP_GRAPH_INT,   GRAPHP_GRAPH_TEMP};
  auto visible = [&] {
    std::vector<int> v;
    for (int i = 0; i < 7; ++i)
      if (ui::GetCtrlAttribute(gShell.graphp, graphs[i], ui::ATTR_VISIBLE)) v.push_back(i);
    return v;
  };
  EXPECT_EQ(visible(), std::vector<int>{0});
  // Choosing signal 6 on the ring and committing it shows only the seventh graph, the temperature
  // one.
  ui::SetCtrlVal(gShell.graphp, GRAPHP_RING_SIGNAL, 6);
  ui::FireCtrlEvent(gShell.graphp, GRAPHP_RING_SIGNAL, ui::EVENT_COMMIT);
  EXPECT_EQ(visible(), std::vector<int>{6});
  // Selecting record graph 9 brings the graph panel back to its first graph.
  SelectRecordGraph(9);
  EXPECT_EQ(visible(), std::vector<int>{0});
  ui::FireCtrlEvent(gShell.datap, DATAP_BUTTON_SHOWGRAPH, ui::EVENT_COMMIT);
  EXPECT_EQ(ui::GetPanelAttribute(gShell.graphp, ui::ATTR_PANEL_VISIBLE), 1);
  ui::FireCtrlEvent(gShell.graphp, GRAPHP_BUTTON_CLOSE, ui::EVENT_COMMIT);
  EXPECT_EQ(ui::GetPanelAttribute(gShell.datap, ui::ATTR_PANEL_VISIBLE), 1);
}

TEST_F(LiveGraphs, OverlaysOfAResetTable) {
  ResetRows();
  Redraw(0);
  // A reset table, every cell 1, leaves the bounds at 0 to 10000 on all three axes.
  ExpectBounds({0, 10000, 0, 10000, 0, 10000});
  for (int g : {TAB3D_GRAPH_XY, TAB3D_GRAPH_XINT, TAB3D_GRAPH_YINT}) {
    auto plots = ui::GetGraphPlots(DataTab(kPage3D), g);
    ASSERT_EQ(plots.size(), 31u);
    EXPECT_EQ(plots[0].kind, ui::PlotShape::Oval);
    // Each of the 31 rows draws one transparent oval in its row colour; with every cell 1 it spans
    // 1±1, from 0 to 2.
    EXPECT_EQ(plots[0].x1, 0);
    EXPECT_EQ(plots[0].x2, 2);
    EXPECT_EQ(plots[15].color, gRowColors[15]);
    EXPECT_EQ(plots[15].fillColor, ui::VAL_TRANSPARENT);
  }
  EXPECT_EQ(ui::GetGraphPlots(DataTab(kPage2D), TAB2D_GRAPH_PLANE).size(), 31u);
}

TEST_F(LiveGraphs, OverlaysOfOneTaughtRow) {
  ResetRows();
  SetRow(0, {300, 400, 100, 2000, 200});
  Redraw(0);
  // In mode 0 cell 3 is the X and Y half-width and cells 4 and 5 are intensity and tolerance: X
  // 300±100, Y 400±100, intensity 2000±200.
  ExpectBounds({200, 400, 300, 500, 1800, 2200});
  auto xint = ui::GetGraphPlots(DataTab(kPage3D), TAB3D_GRAPH_XINT);
  EXPECT_EQ(std::vector<double>({xint[0].x1, xint[0].x2, xint[0].y1, xint[0].y2}),
            std::vector<double>({200, 400, 1800, 2200}));

  // In 3D column 3 is the intensity and column 4 (TOL) every half-width.
  SetRow(0, {300, 400, 2000, 150, 1});
  Redraw(2);
  // With 150 as every half-width: X 150 to 450, Y 250 to 550, intensity 1850 to 2150.
  ExpectBounds({150, 450, 250, 550, 1850, 2150});

  // X 5 / Y 11 counts for the bounds, X 10 / Y 10 does not.
  ResetRows();
  SetRow(1, {5, 11, 1000, 2, 1});
  SetRow(2, {10, 10, 3000, 2, 1});
  Redraw(2);
  // Only the X 5 / Y 11 row sets the bounds, each ±2: X 3 to 7, Y 9 to 13, intensity 998 to 1002.
  ExpectBounds({3, 7, 9, 13, 998, 1002});
}

TEST_F(LiveGraphs, IntensityBand) {
  struct Case {
    int intensity, tolerance;
    double lo, hi;
  };
  // 4000±200 is clamped to 3800 and 4096, and 50±200 to 0 and 250.
  for (Case c : {Case{4000, 200, 3800, 4096}, Case{50, 200, 0, 250}}) {
    SetRow(0, {500, 500, 10, c.intensity, c.tolerance});
    ui::SetCtrlVal(MainTab(kPageParameters), TABPARA_RING_CALCMODE, 0);
    ui::SetCtrlVal(MainTab(kPageTeachTable), TABTEACH_NUM_NO, 0);
    DrawIntensityBand();
    auto band = ui::GetGraphPlots(DataTab(kPage2D), TAB2D_GRAPH_INT);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(band[0].kind, ui::PlotShape::Rectangle);
    EXPECT_EQ(std::vector<double>({band[0].x1, band[0].x2, band[0].y1, band[0].y2}),
              std::vector<double>({c.lo, c.hi, 0, 100}));
    EXPECT_EQ(band[0].color, 0x408080);
    EXPECT_EQ(band[0].fillColor, 0x408080);
  }
}

// Calculation modes 0 and 1 keep a row's intensity and tolerance in cells 4
// and 5, modes 2 and 3 in cells 3 and 4; the graph's band and the strip
// chart's band both follow.
TEST_F(LiveGraphs, IntensityBandOfEveryCalculationMode) {
  struct Case {
    int calcMode;
    double lo, hi;
  };
  // Modes 0 and 1 read 2000±300, giving 1700 to 2300; modes 2 and 3 read 1000±2000, clamped to 0
  // and 3000.
  const Case cases[] = {{0, 1700, 2300}, {1, 1700, 2300}, {2, 0, 3000}, {3, 0, 3000}};
  SetRow(6, {500, 600, 1000, 2000, 300});
  ui::SetCtrlVal(MainTab(kPageTeachTable), TABTEACH_NUM_NO, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calcMode);
    ui::SetCtrlVal(MainTab(kPageParameters), TABPARA_RING_CALCMODE, c.calcMode);
    DrawIntensityBand();
    auto band = ui::GetGraphPlots(DataTab(kPage2D), TAB2D_GRAPH_INT);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(std::make_pair(band[0].x1, band[0].x2), std::make_pair(c.lo, c.hi));
    AppendHistories();
    // AppendHistories ends the intensity history with the band's upper edge and then its lower
    // edge.
    EXPECT_EQ(gLive.intensityHistory[kHistoryValues - 2], c.hi);
    EXPECT_EQ(gLive.intensityHistory[kHistoryValues - 1], c.lo);
  }
}

TEST_F(LiveGraphs, ChangingTheRowMovesOnlyTheBand) {
  ResetRows();
  SetRow(0, {300, 400, 100, 2000, 200});
  SetRow(4, {300, 400, 100, 3000, 100});
  Redraw(0);
  auto ellipses = ui::GetGraphPlots(DataTab(kPage2D), TAB2D_GRAPH_PLANE);
  ui::SetCtrlVal(MainTab(kPageTeachTable), TABTEACH_NUM_NO, 4);
  // Committing teach number 4 redraws only the band, now 3000±100, from 2900 to 3100.
  ui::FireCtrlEvent(MainTab(kPageTeachTable), TABTEACH_NUM_NO, ui::EVENT_COMMIT);
  auto band = ui::GetGraphPlots(DataTab(kPage2D), TAB2D_GRAPH_INT);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].x1, 2900);
  EXPECT_EQ(band[0].x2, 3100);
  auto after = ui::GetGraphPlots(DataTab(kPage2D), TAB2D_GRAPH_PLANE);
  // The ellipses keep their count and the first keeps its position, so the plane was not redrawn.
  ASSERT_EQ(after.size(), ellipses.size());
  EXPECT_EQ(after[0].x1, ellipses[0].x1);
}

}  // namespace
