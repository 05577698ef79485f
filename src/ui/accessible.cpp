// What assistive tools (a screen reader, a test robot driving the desktop's
// accessibility interface) see of the controls, and how their actions reach
// the program: as a click, a key or an edit by the user would. Qt's own
// interfaces serve push buttons, spin boxes, text fields, tables and tab bars;
// the controls below need more than those give.
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>

#include "ui/plots.h"
#include "ui/registry.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// Radio buttons and check boxes. The program keeps its radio buttons apart
// itself, so Qt would present them as check boxes whose toggle action flips the
// mark without a click: the program would never hear of it. Both actions click.
class CheckableAccessible : public QAccessibleWidget {
 public:
  CheckableAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return Button()->text().remove(QLatin1Char('&'));
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) names << pressAction() << toggleAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() || action == toggleAction()) {
      // The click comes a moment later, as for a push button: the tool's call
      // returns before any popup that the program may show.
      if (widget()->isEnabled()) Button()->animateClick();
      return;
    }
    QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Rings: the current item is the value, and picking another commits as a pick
// from the list does. Qt offers only opening the list, whose items an
// assistive tool can select but not pick.
class RingAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit RingAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The list of items, for reading them.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return c && c->object() == Box()->view() ? 0 : -1;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Box()->view()->isVisible();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled())
      names << showMenuAction() << pressAction() << increaseAction() << decreaseAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    QComboBox* box = Box();
    if (action == showMenuAction() || action == pressAction()) {
      if (!box->isEnabled()) return;
      if (box->view()->isVisible())
        box->hidePopup();
      else
        box->showPopup();
    } else if (action == increaseAction()) {
      Pick(box->currentIndex() + 1);
    } else if (action == decreaseAction()) {
      Pick(box->currentIndex() - 1);
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  QVariant currentValue() const override { return Box()->currentIndex(); }
  void setCurrentValue(const QVariant& value) override { Pick(value.toInt()); }
  QVariant maximumValue() const override { return qMax(0, Box()->count() - 1); }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // As the arrow keys pick: the item becomes current, then the ring commits
  // (a moment later, so that the tool's call returns first).
  void Pick(int index) const {
    QComboBox* box = Box();
    if (!box->isEnabled() || index < 0 || index >= box->count()) return;
    box->setCurrentIndex(index);
    QTimer::singleShot(0, box, [box, index] {
      if (box->currentIndex() == index) emit box->activated(index);
    });
  }
};

// Numeric displays paint their value themselves; the tool reads it here.
class DisplayAccessible : public QAccessibleWidget {
 public:
  explicit DisplayAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Value)
      return static_cast<NumDisplay*>(widget())->Shown();
    return QAccessibleWidget::text(t);
  }
};

// LEDs: lit or dark, named by their caption.
class LedAccessible : public QAccessibleWidget {
 public:
  explicit LedAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Indicator) {}
  Led* Lamp() const { return static_cast<Led*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return Lamp()->IsOn() ? QStringLiteral("ON") : QStringLiteral("OFF");
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checked = Lamp()->IsOn();
    return s;
  }
};

// Colour fields: the colour as #RRGGBB; an input opens its chooser as a click does.
class ColorAccessible : public QAccessibleWidget {
 public:
  explicit ColorAccessible(QWidget* w)
      : QAccessibleWidget(w, static_cast<ColorNumeric*>(w)->IsIndicator()
                                 ? QAccessible::Indicator
                                 : QAccessible::ColorChooser) {}
  ColorNumeric* Field() const { return static_cast<ColorNumeric*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return QColor(QRgb(0xFF000000u | static_cast<unsigned>(Field()->Color()))).name().toUpper();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    QStringList names;
    if (!Field()->IsIndicator() && widget()->isEnabled()) names << pressAction();
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) {
      ColorNumeric* field = Field();
      QTimer::singleShot(0, field, [field] { field->Choose(); });
      return;
    }
    QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Graphs and strip charts, named by their caption. Where the user moves a
// graph's cursors, the x of the cursor in hand is the value: setting it or
// stepping it moves the cursor as a drag does (to the next dot, or one unit of
// x), and "Next cursor" takes the other cursor in hand.
class GraphAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  static QString NextCursorAction() { return QStringLiteral("Next cursor"); }

  explicit GraphAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Chart) {}
  PlotHost* Host() const { return static_cast<PlotHost*>(widget()); }
  Graph* Movable() const {
    auto* g = dynamic_cast<Graph*>(widget());
    return g && g->UserMovesCursors() ? g : nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface && Movable())
      return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() &&
        !Host()->Caption().isEmpty())
      return Host()->Caption();
    if (t == QAccessible::Value && Movable()) {
      double x = 0, y = 0;
      Host()->GetCursor(Movable()->CursorInHand(), x, y);
      return QStringLiteral("cursor %1 at %2, %3").arg(Movable()->CursorInHand()).arg(x).arg(y);
    }
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    QStringList names;
    if (Graph* g = Movable(); g && widget()->isEnabled()) {
      names << increaseAction() << decreaseAction();
      if (g->CursorCount() > 1) names << NextCursorAction();
    }
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    Graph* g = Movable();
    if (g && (action == increaseAction() || action == decreaseAction())) {
      int step = action == increaseAction() ? 1 : -1;
      QTimer::singleShot(0, g, [g, step] { g->StepCursor(step); });
    } else if (g && action == NextCursorAction()) {
      g->TakeNextCursor();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  QVariant currentValue() const override {
    double x = 0, y = 0;
    if (Graph* g = Movable()) g->GetCursor(g->CursorInHand(), x, y);
    return x;
  }
  void setCurrentValue(const QVariant& value) override {
    if (Graph* g = Movable()) {
      double x = value.toDouble();
      QTimer::singleShot(0, g, [g, x] { g->MoveCursorTo(x); });
    }
  }
  QVariant maximumValue() const override { return XRange().second; }
  QVariant minimumValue() const override { return XRange().first; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  std::pair<double, double> XRange() const {
    AxisScaling mode = VAL_MANUAL;
    double lo = 0, hi = 0;
    Host()->GetScaling(VAL_XAXIS, mode, lo, hi);
    return {lo, hi};
  }
};

QAccessibleInterface* ControlAccessible(const QString&, QObject* o) {
  if (!o || !o->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(o);
  if (auto* d = dynamic_cast<NumDisplay*>(w)) return new DisplayAccessible(d);
  if (auto* l = dynamic_cast<Led*>(w)) return new LedAccessible(l);
  if (auto* c = dynamic_cast<ColorNumeric*>(w)) return new ColorAccessible(c);
  if (auto* h = dynamic_cast<PlotHost*>(w)) return new GraphAccessible(h);
  if (!o->property("uiControl").toBool()) return nullptr;
  if (qobject_cast<QRadioButton*>(w)) return new CheckableAccessible(w, QAccessible::RadioButton);
  if (qobject_cast<QCheckBox*>(w)) return new CheckableAccessible(w, QAccessible::CheckBox);
  if (auto* box = qobject_cast<QComboBox*>(w); box && !box->isEditable())
    return new RingAccessible(w);
  return nullptr;
}

bool WantsOwnInterface(QWidget* w) {
  auto* box = qobject_cast<QComboBox*>(w);
  return qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w) ||
         (box && !box->isEditable());
}

}  // namespace

void RenewAccessible(QWidget* control) {
  // Loading the layout sets texts and states, and each change asks for the
  // widget's interface: Qt's own was made before the widget was known as a
  // control. It goes, and the control's own takes its place when next asked for.
  if (!WantsOwnInterface(control)) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (iface && !dynamic_cast<CheckableAccessible*>(iface) && !dynamic_cast<RingAccessible*>(iface))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(ControlAccessible);
}

}  // namespace ui
