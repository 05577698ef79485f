// The controls as an assistive tool drives them (the actions and values that the
// desktop's accessibility interface passes on): each does what a click, a key or
// an edit by the user does, and the program, not only the widget, follows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <vector>

#include "Colmira3V42_uir.h"
#include "gui/params/parameter_block.h"
#include "gui/params/parameter_transfer.h"
#include "gui/shell/shell.h"
#include "gui/teach/recorded_teach.h"
#include "support/app_fixture.h"
#include "ui/ui.h"

namespace {

// A null widget returns nullptr without asking Qt, so a missing widget name reaches the callers'
// null checks as nullptr.
QAccessibleInterface* Accessible(QWidget* w) {
  return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}
// Looks the widget up by its object name; an unknown name ends as nullptr through the overload
// above.
QAccessibleInterface* Accessible(const char* name) {
  return Accessible(FindWidget(name));
}

// Lets the program answer a tool's call: a pressed button clicks a moment
// later (as it does for the tool), other calls once the event loop turns.
void Settle(QAccessibleInterface* iface) {
  // Bounds the wait for a held-down button to 5000 ms, so a button that never comes up cannot hang
  // the test.
  QElapsedTimer t;
  t.start();
  // Only a button is waited on; any other interface, or a null one, goes straight to the event
  // passes below.
  auto* button = qobject_cast<QAbstractButton*>(iface ? iface->object() : nullptr);
  while (button && button->isDown() && t.elapsed() < 5000) ui::WaitForSystemEvents(0.01);
  // Five passes let events posted by the handlers, and events those post in turn, be delivered
  // before the caller checks the program's state.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Runs an action as the tool would.
void Act(QAccessibleInterface* iface, const QString& action) {
  // An ASSERT_ inside a void helper only returns from the helper, so the calling test goes on and
  // its later expectations fail on the unchanged state.
  ASSERT_NE(iface, nullptr);
  ASSERT_NE(iface->actionInterface(), nullptr);
  // Checking the offered names first makes an action the widget does not offer fail with its name,
  // instead of doAction doing nothing.
  ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action))
      << action.toStdString() << " not offered by " << iface->text(QAccessible::Name).toStdString();
  iface->actionInterface()->doAction(action);
  Settle(iface);
}

void SetValue(QAccessibleInterface* iface, const QVariant& value) {
  ASSERT_NE(iface, nullptr);
  // A control without a value interface fails here rather than crashing on the call.
  ASSERT_NE(iface->valueInterface(), nullptr);
  iface->valueInterface()->setCurrentValue(value);
  Settle(iface);
}

void SetText(QAccessibleInterface* iface, const QString& text) {
  ASSERT_NE(iface, nullptr);
  // Writes the Value text, the way a tool edits a text field or a table cell, then settles like
  // the other helpers.
  iface->setText(QAccessible::Value, text);
  Settle(iface);
}

bool Shown(const char* name) {
  QWidget* w = FindWidget(name);
  // isHidden only looks at the widget itself, so a widget that was not hidden on its own counts as
  // shown even inside a hidden parent.
  return w && !w->isHidden();
}

// Event codes in the order the slider's callback received them; nothing clears it, and only the
// slider test installs the callback that fills it.
std::vector<int> gEvents;
// Has the shape of a ui control callback; every argument but the event code is ignored.
int RecordEvents(int, int, int event, void*, int, int) {
  gEvents.push_back(event);
  return 0;
}

class AccessibleControls : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Without a running program there is nothing to drive, so the fixture stops the test here.
    ASSERT_TRUE(StartApp());
    ClearLog();
    Popups();
  }
};

TEST_F(AccessibleControls, RadioButtonsSetTheTargetAsAClickDoes) {
  // The target starts at RAM, so each later value proves that the action moved it.
  ASSERT_EQ(gTransfer.target, kTargetRam);
  QAccessibleInterface* eeprom = Accessible("MAINP_RADIO_EEPROM");
  ASSERT_NE(eeprom, nullptr);
  EXPECT_EQ(eeprom->role(), QAccessible::RadioButton);
  EXPECT_FALSE(eeprom->state().checked);

  // The toggle action stands for a click: the target variable changes, not only the check mark.
  Act(eeprom, QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(gTransfer.target, kTargetEeprom);
  EXPECT_TRUE(eeprom->state().checked);
  // Reading both radios back through the ui layer shows the group stays exclusive: RAM drops to 0
  // as EEPROM becomes 1.
  EXPECT_EQ(ui::GetCtrlInt(gShell.mainp, MAINP_RADIO_RAM), 0);
  EXPECT_EQ(ui::GetCtrlInt(gShell.mainp, MAINP_RADIO_EEPROM), 1);

  // Press works like toggle on a radio button, and the group moves again, from EEPROM to FILE.
  Act(Accessible("MAINP_RADIO_FILE"), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(gTransfer.target, kTargetFile);
  EXPECT_EQ(ui::GetCtrlInt(gShell.mainp, MAINP_RADIO_EEPROM), 0);
  EXPECT_EQ(ui::GetCtrlInt(gShell.mainp, MAINP_RADIO_FILE), 1);

  // A dimmed button offers nothing to press.
  QStringList dimmed = Accessible("MAINP_RADIO_PARASET1")->actionInterface()->actionNames();
  EXPECT_FALSE(dimmed.contains(QAccessibleActionInterface::toggleAction()));
}

TEST_F(AccessibleControls, ButtonsCheckBoxesAndTabsActAsClicks) {
  // The button swaps panels: the graph panel becomes visible and the data panel is hidden.
  Act(Accessible("DATAP_BUTTON_SHOWGRAPH"), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(ui::GetPanelAttribute(gShell.graphp, ui::ATTR_PANEL_VISIBLE), 1);
  EXPECT_EQ(ui::GetPanelAttribute(gShell.datap, ui::ATTR_PANEL_VISIBLE), 0);

  QAccessibleInterface* groups = Accessible("TABGRPHOLD_SWITCH_COLORGROUP");
  EXPECT_EQ(groups->role(), QAccessible::CheckBox);
  EXPECT_FALSE(Shown("DATAP_DISP_GROUP"));
  Act(groups, QAccessibleActionInterface::toggleAction());
  // The group display only appears if the switch's callback ran the parameter rules, not just
  // flipped the widget.
  EXPECT_TRUE(Shown("DATAP_DISP_GROUP")) << "the parameter rules did not run";
  Act(groups, QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(Shown("DATAP_DISP_GROUP"));

  auto* tabs = qobject_cast<QTabWidget*>(FindWidget("MAINP_TAB"));
  QAccessibleInterface* bar = Accessible(tabs->tabBar());
  ASSERT_NE(bar, nullptr);
  // The tab bar's accessible children are taken in tab order, so the page constant serves directly
  // as the child index.
  Act(bar->child(kPageScope), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(ActiveMainPage(), kPageScope);
  EXPECT_EQ(ui::GetPanelAttribute(gShell.scopep, ui::ATTR_PANEL_VISIBLE), 1);

  // The offset page stays locked behind its password, whatever presses its tab.
  Act(bar->child(kPageOffset), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(ActiveMainPage(), kPageScope);
  // Neither the active page nor the offset tab's visibility changes.
  EXPECT_FALSE(ui::IsTabPageVisible(gShell.mainp, MAINP_TAB, kPageOffset));
}

TEST_F(AccessibleControls, RingsTakeAValueAndCommit) {
  ShowChildPanel(gShell.graphp);
  QAccessibleInterface* signal = Accessible("GRAPHP_RING_SIGNAL");
  ASSERT_NE(signal, nullptr);
  EXPECT_EQ(signal->role(), QAccessible::ComboBox);
  // Value 6 selects the item at index 6, whose text reads TEMP, and the graph panel switches to
  // the temperature graph.
  SetValue(signal, 6);
  EXPECT_EQ(signal->text(QAccessible::Value), "TEMP");
  EXPECT_TRUE(Shown("GRAPHP_GRAPH_TEMP"));
  EXPECT_FALSE(Shown("GRAPHP_GRAPH_RED"));

  // Decrease steps from index 6 to 5, whose graph is INT.
  Act(signal, QAccessibleActionInterface::decreaseAction());
  EXPECT_TRUE(Shown("GRAPHP_GRAPH_INT"));
  EXPECT_FALSE(Shown("GRAPHP_GRAPH_TEMP"));
  SetValue(signal, 7);  // no such item: nothing changes
  // Index 5, left by the decrease, is still the control's value.
  EXPECT_EQ(ui::GetCtrlInt(gShell.graphp, GRAPHP_RING_SIGNAL), 5);
}

TEST_F(AccessibleControls, NumbersSlidesAndTextsCommit) {
  int rec = MainTab(kPageRecorder);
  // The 1000 seconds split into minutes and seconds: 1000 / 60 = 16 minutes, remainder 40 seconds.
  SetValue(Accessible("TABREC_NUM_NUMBER"), 1000);  // 1000 frames of 1 s
  EXPECT_EQ(ui::GetCtrlInt(rec, TABREC_DISP_MINUTES), 16);
  EXPECT_EQ(ui::GetCtrlInt(rec, TABREC_DISP_SECONDS), 40);

  int para = MainTab(kPageParameters);
  // The callback is installed before the slider moves, so both events of the change are recorded.
  ui::InstallCtrlCallback(para, TABPARA_SLIDE_POWER, RecordEvents, nullptr);
  // The named widget hosts the slider as a child; the interface of the QSlider itself carries the
  // value.
  QSlider* slider = FindWidget("TABPARA_SLIDE_POWER")->findChild<QSlider*>();
  SetValue(Accessible(slider), 700);
  EXPECT_EQ(ui::GetCtrlInt(para, TABPARA_SLIDE_POWER), 700);
  // One accessible value change yields a value-changed event followed by a commit, in that order,
  // as a finished drag would.
  EXPECT_EQ(gEvents, (std::vector<int>{ui::EVENT_VAL_CHANGED, ui::EVENT_COMMIT}));

  // Typing waits for Enter; a text set from outside is complete as it stands.
  QWidget* id = FindWidget("TABCOMM_STR_ID");
  QTest::keyClicks(id, "typed");
  // With no interface Settle only runs the event passes.
  Settle(nullptr);
  // The ID typed on the comm page shows up on the recorder page, so an empty recorder ID proves no
  // commit happened yet.
  EXPECT_EQ(ui::GetCtrlString(rec, TABREC_STR_ID), "");
  SetText(Accessible(id), QString::fromUtf8("LINE 7 \xC3\x98"));
  // The same bytes arrive on the recorder page and in the big colour panel's message, so the text
  // is passed on as UTF-8 unchanged.
  EXPECT_EQ(ui::GetCtrlString(rec, TABREC_STR_ID), "LINE 7 \xC3\x98");
  EXPECT_EQ(ui::GetCtrlString(gShell.colbigp, COLBIGP_TEXTMSG_ID), "LINE 7 \xC3\x98");

  // The host ring is editable, so its text lives in a child line edit; setting that text makes it
  // the ring's first item label.
  QWidget* hostText = FindWidget("TABCOMM_COMBO_HOST")->findChild<QLineEdit*>();
  SetText(Accessible(hostText), "10.0.0.7");
  EXPECT_EQ(ui::GetLabelFromIndex(MainTab(kPageComm), TABCOMM_COMBO_HOST, 0), "10.0.0.7");
}

TEST_F(AccessibleControls, TableCellsHoldWordsWhateverTheToolWrites) {
  int teach = MainTab(kPageTeachTable);
  QAccessibleInterface* table = Accessible("TABTEACH_TABLE_TEACH");
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->tableInterface(), nullptr);
  // Accessible cells count from 0 while the ui layer counts from 1, so cell (0, 0) is read back as
  // (1, 1) below.
  QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 0);
  struct Case {
    const char* text;
    int word;
  };
  // Each case pairs the written text with the word stored: a plain number stays, 70000 reads back
  // as 65535, and text that is not a number reads as 0.
  for (const Case& c : {Case{"123", 123}, Case{"70000", 65535}, Case{"abc", 0}}) {
    SCOPED_TRACE(c.text);
    SetText(cell, c.text);
    EXPECT_EQ(ui::GetTableCellString(teach, TABTEACH_TABLE_TEACH, 1, 1), std::to_string(c.word));
    // The parameter block only holds the new word if the table's own callback ran on the edit.
    EXPECT_EQ(gParameterBlock.Row(0, 0), c.word) << "the teach table's callback did not run";
  }
}

TEST_F(AccessibleControls, ColourFieldOpensItsChooserAndDisplaysReadTheirValues) {
  ui::SetActiveTabPage(gShell.mainp, MAINP_TAB, kPageTableAttributes);
  int attr = MainTab(kPageTableAttributes);
  QTimer answer;
  // The press blocks inside the modal chooser, so this timer, firing inside the dialog's event
  // loop, plays the user: it picks green, accepts and stops itself.
  QObject::connect(&answer, &QTimer::timeout, [&answer] {
    if (auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      chooser->setCurrentColor(QColor(0x00, 0xFF, 0x00));
      chooser->accept();
      answer.stop();
    }
  });
  // Started before the press, so it is already running when the modal dialog takes over.
  answer.start(10);
  QAccessibleInterface* colour = Accessible("TABATTR_COLORNUM_COLOR");
  EXPECT_EQ(colour->role(), QAccessible::ColorChooser);
  Act(colour, QAccessibleActionInterface::pressAction());
  // A timer still running means it never saw a QColorDialog as the active modal widget.
  EXPECT_FALSE(answer.isActive()) << "no colour chooser opened";
  // The control stores the colour as one 0xRRGGBB integer, here 0x00FF00 for QColor(0x00, 0xFF,
  // 0x00), and its Value text spells it as #RRGGBB.
  EXPECT_EQ(ui::GetCtrlInt(attr, TABATTR_COLORNUM_COLOR), 0x00FF00);
  EXPECT_EQ(colour->text(QAccessible::Value), "#00FF00");
  // Pressing Set copies the chosen colour into the teach table, read at column 6 of row 1.
  Act(Accessible("TABATTR_BUTTON_SET"), QAccessibleActionInterface::pressAction());
  EXPECT_EQ(ui::GetTableCellColor(MainTab(kPageTeachTable), TABTEACH_TABLE_TEACH, 6, 1), 0x00FF00);

  // Display-only controls are read, not driven: values the program sets appear as Value text, a
  // lit LED as ON, with its label as Name.
  ui::SetCtrlVal(gShell.datap, DATAP_DISP_RED, 1234);
  EXPECT_EQ(Accessible("DATAP_DISP_RED")->text(QAccessible::Value), "1234");
  ui::SetCtrlVal(gShell.datap, DATAP_LED_OUT2, 1);
  EXPECT_EQ(Accessible("DATAP_LED_OUT2")->text(QAccessible::Value), "ON");
  EXPECT_EQ(Accessible("DATAP_LED_OUT2")->text(QAccessible::Name), "OUT2");
}

TEST_F(AccessibleControls, GraphCursorsMoveAsADragDoes) {
  ShowChildPanel(gShell.scopep);
  QAccessibleInterface* analog = Accessible("SCOPEP_GRAPH_ANALOG");
  ASSERT_NE(analog, nullptr);
  EXPECT_EQ(analog->role(), QAccessible::Chart);
  // Reads only the x of a cursor; y is fetched and dropped.
  auto cursorX = [](int graph, int cursor) {
    double x = 0, y = 0;
    ui::GetGraphCursor(gShell.scopep, graph, cursor, x, y);
    return x;
  };
  // Kept for the end: cursor 2 has not moved by then, so one decrease leaves it exactly one unit
  // lower.
  double second = cursorX(SCOPEP_GRAPH_ANALOG, 2);
  // Setting the value moves cursor 1 of the analog graph, and the digital graph's cursor 1 follows
  // it.
  SetValue(analog, 40);
  EXPECT_EQ(cursorX(SCOPEP_GRAPH_ANALOG, 1), 40);
  EXPECT_EQ(cursorX(SCOPEP_GRAPH_DIGITAL, 1), 40) << "the scope did not follow the cursor";
  Act(analog, QAccessibleActionInterface::increaseAction());
  EXPECT_EQ(cursorX(SCOPEP_GRAPH_DIGITAL, 1), 41);
  // The custom action switches the cursor that values and steps move, from cursor 1 to cursor 2.
  Act(analog, "Next cursor");
  Act(analog, QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(cursorX(SCOPEP_GRAPH_DIGITAL, 2), second - 1);

  // The recorded-value teach panel: the cursor lands on recorded points only,
  // and the panel shows the point it landed on.
  ShowChildPanel(gShell.teachp2);
  // The points are out of x order, so the steps below show the cursor moves by x, not by array
  // index.
  const RecordedPoint points[] = {{100, 200, 1000}, {300, 150, 2000}, {200, 400, 1500}};
  for (int i = 0; i < 3; ++i) {
    gRecordedPoints[i] = points[i];
    ui::PlotPoint(gShell.teachp2, TEACHP2_GRAPH_XY, points[i].x, points[i].y, 0xFF0000);
  }
  // The counter tells the panel how many recorded points there are; all three are used.
  ui::SetCtrlVal(gShell.teachp2, TEACHP2_DISP_COUNTER, 3);
  QAccessibleInterface* plane = Accessible("TEACHP2_GRAPH_XY");
  // 290 lies 10 from x 300, 90 from 200 and 190 from 100, so the cursor lands on the second point
  // and the panel shows its y 150 and its value 2000.
  SetValue(plane, 290);
  EXPECT_EQ(ui::GetCtrlInt(gShell.teachp2, TEACHP2_DISP_X), 300);
  EXPECT_EQ(ui::GetCtrlInt(gShell.teachp2, TEACHP2_DISP_Y), 150);
  EXPECT_EQ(ui::GetCtrlInt(gShell.teachp2, TEACHP2_DISP_INT), 2000);
  // Decrease moves to the next lower x, 200 (the third point), not to the point before it in the
  // array, whose x is 100.
  Act(plane, QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(ui::GetCtrlInt(gShell.teachp2, TEACHP2_DISP_X), 200);
  EXPECT_EQ(ui::GetCtrlInt(gShell.teachp2, TEACHP2_DISP_INT), 1500);
  // Graphs that only show data have nothing to move.
  EXPECT_EQ(Accessible("TAB3D_GRAPH_XY")->valueInterface(), nullptr);
}

}  // namespace
