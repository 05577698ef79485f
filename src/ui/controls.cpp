// Values, attributes and list items of controls, tab pages, text boxes.
// Changes made by the program raise no events.
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <cmath>

#include "ui/registry.h"
#include "ui/screen_refresh.h"
#include "ui/widgets.h"

namespace ui {

namespace {

// A nesting counter rather than a flag: an inner Quiet, for example in the string SetCtrlVal
// called from the numeric one, does not end the outer scope's quiet when it is destroyed.
struct Quiet {
  Quiet() { ++gQuiet; }
  ~Quiet() { --gQuiet; }
};

// The colour is made fully opaque and anything above 24 bits is dropped, so -1 gives white rather
// than a transparent colour.
QColor Rgb(int rgb) {
  return QColor(QRgb(0xFF000000u | (static_cast<unsigned>(rgb) & 0xFFFFFF)));
}
// The alpha byte is dropped, so a value read back compares equal to the 24-bit value that was set.
int ToRgb(const QColor& c) {
  return static_cast<int>(c.rgb() & 0xFFFFFF);
}

// The length is passed explicitly, so the whole std::string is converted, including any embedded
// NUL.
QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Returns the first item with that value, so with duplicate values the later items can never be
// found this way; -1 when there is no such item.
int RingIndexOfValue(QComboBox* box, int value) {
  for (int i = 0; i < box->count(); ++i)
    if (box->itemData(i).toInt() == value) return i;
  return -1;
}

// Rings carry their item values as item data; the layout may give them in a
// property "itemValues", else each item's value is its index.
void EnsureRingValues(QComboBox* box) {
  // Runs only once per box: items added later by InsertListItem bring their own value, and the
  // itemValues property is not read again.
  if (box->property("uiValuesSet").toBool()) return;
  box->setProperty("uiValuesSet", true);
  QStringList given = box->property("itemValues").toString().split(',', Qt::SkipEmptyParts);
  // For example, itemValues "5,10" on a three-item ring gives the values 5, 10 and 2; a missing
  // part falls back to the index, and a part that is not a number becomes 0.
  for (int i = 0; i < box->count(); ++i)
    box->setItemData(i, i < given.size() ? given[i].trimmed().toInt() : i);
}

// Labels placed by hand (not by a layout) take the size of their text.
void FitFreeLabel(QWidget* w) {
  // A label inside a layout is sized by that layout, and adjusting it would fight the layout.
  if (qobject_cast<QLabel*>(w) && (!w->parentWidget() || !w->parentWidget()->layout()))
    w->adjustSize();
}

void SetColorRole(QWidget* w, QPalette::ColorRole role, int rgb) {
  // The palette is copied and one role is changed, so colours set earlier in other roles survive.
  QPalette pal = w->palette();
  pal.setColor(role, Rgb(rgb));
  w->setPalette(pal);
}

}  // namespace

int SetCtrlVal(int panel, int ctrl, double value) {
  Control* c = FindControl(panel, ctrl);
  if (!c) return -1;
  Quiet q;
  QWidget* w = c->widget;
  // std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. All integer kinds
  // below see this rounded value.
  int iv = static_cast<int>(std::lround(value));
  switch (c->kind) {
    case Kind::Numeric:
      static_cast<QSpinBox*>(w)->setValue(iv);
      return 0;
    case Kind::NumericDouble:
      static_cast<QDoubleSpinBox*>(w)->setValue(value);
      return 0;
    case Kind::NumDisplay:
      static_cast<NumDisplay*>(w)->SetValue(value);
      return 0;
    case Kind::Ring: {
      auto* box = static_cast<QComboBox*>(w);
      EnsureRingValues(box);
      // A value no item carries returns -1 and leaves the current item as it was.
      int idx = RingIndexOfValue(box, iv);
      if (idx < 0) return -1;
      box->setCurrentIndex(idx);
      return 0;
    }
    case Kind::Switch:
    case Kind::Radio:
      static_cast<QAbstractButton*>(w)->setChecked(iv != 0);
      return 0;
    case Kind::Led:
      static_cast<Led*>(w)->SetOn(iv != 0);
      return 0;
    case Kind::Slide:
      static_cast<Slide*>(w)->SetValue(iv);
      return 0;
    case Kind::ColorNum:
      static_cast<ColorNumeric*>(w)->SetColor(iv);
      return 0;
    case Kind::Bar:
      SetBarValueSoon(static_cast<QProgressBar*>(w), iv);
      return 0;
    case Kind::String:
    case Kind::TextMsg:
    case Kind::Combo:
    case Kind::TextBox:
      // Text kinds receive the number in Qt's default format of six significant digits: 3.14159265
      // is shown as "3.14159". The nested call opens a second Quiet, which the counter handles.
      return SetCtrlVal(panel, ctrl, QString::number(value).toStdString());
    default:
      return -1;
  }
}

int SetCtrlVal(int panel, int ctrl, int value) {
  // Every int is exact in a double, so this path loses nothing.
  return SetCtrlVal(panel, ctrl, static_cast<double>(value));
}

int SetCtrlVal(int panel, int ctrl, const char* value) {
  // A null pointer counts as an empty string.
  return SetCtrlVal(panel, ctrl, std::string(value ? value : ""));
}

int SetCtrlVal(int panel, int ctrl, const std::string& value) {
  Control* c = FindControl(panel, ctrl);
  if (!c) return -1;
  Quiet q;
  QWidget* w = c->widget;
  switch (c->kind) {
    case Kind::String: {
      auto* le = static_cast<QLineEdit*>(w);
      le->setText(Text(value));
      // The caret is put at the start so that a text longer than the field shows its beginning.
      le->setCursorPosition(0);
      // A display too narrow for its text shows the whole of it on hover.
      if (le->isReadOnly()) le->setToolTip(le->text());
      // Clears the modified flag, so it reports only the user's edits made after this call.
      le->setModified(false);
      return 0;
    }
    case Kind::TextMsg:
      static_cast<QLabel*>(w)->setText(Text(value));
      FitFreeLabel(w);
      return 0;
    case Kind::Combo:
      static_cast<QComboBox*>(w)->setEditText(Text(value));
      return 0;
    case Kind::TextBox:
      static_cast<QPlainTextEdit*>(w)->setPlainText(Text(value));
      return 0;
    // Numeric kinds reject a string with -1; they take numbers only through the double overload.
    default:
      return -1;
  }
}

double GetCtrlDouble(int panel, int ctrl) {
  Control* c = FindControl(panel, ctrl);
  // A missing control gives 0, the same as a real value of 0.
  if (!c) return 0;
  QWidget* w = c->widget;
  switch (c->kind) {
    case Kind::Numeric:
      return static_cast<QSpinBox*>(w)->value();
    case Kind::NumericDouble:
      return static_cast<QDoubleSpinBox*>(w)->value();
    case Kind::NumDisplay:
      return static_cast<NumDisplay*>(w)->Value();
    case Kind::Ring: {
      auto* box = static_cast<QComboBox*>(w);
      EnsureRingValues(box);
      // Gives the item's value, not its index, and 0 when no item is current.
      return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
    }
    case Kind::Switch:
    case Kind::Radio:
      return static_cast<QAbstractButton*>(w)->isChecked() ? 1 : 0;
    case Kind::Led:
      return static_cast<Led*>(w)->IsOn() ? 1 : 0;
    case Kind::Slide:
      return static_cast<Slide*>(w)->Value();
    case Kind::ColorNum:
      return static_cast<ColorNumeric*>(w)->Color();
    case Kind::Bar:
      return BarValue(static_cast<QProgressBar*>(w));
    case Kind::String:
    case Kind::TextMsg:
    case Kind::Combo:
      // Text that does not parse as a number gives 0. TextBox is not among these kinds and falls
      // to the default.
      return QString::fromStdString(GetCtrlString(panel, ctrl)).toDouble();
    default:
      return 0;
  }
}

int GetCtrlInt(int panel, int ctrl) {
  return static_cast<int>(std::lround(GetCtrlDouble(panel, ctrl)));
}

std::string GetCtrlString(int panel, int ctrl) {
  Control* c = FindControl(panel, ctrl);
  if (!c) return {};
  QWidget* w = c->widget;
  switch (c->kind) {
    case Kind::String:
      return static_cast<QLineEdit*>(w)->text().toStdString();
    case Kind::TextMsg:
      return static_cast<QLabel*>(w)->text().toStdString();
    case Kind::Combo:
      return static_cast<QComboBox*>(w)->currentText().toStdString();
    case Kind::TextBox:
      return static_cast<QPlainTextEdit*>(w)->toPlainText().toStdString();
    case Kind::Ring:
      // Gives the item's label, not its value; GetCtrlDouble gives the value.
      return static_cast<QComboBox*>(w)->currentText().toStdString();
    default:
      // Numeric kinds are formatted like this, for example 0.1 as "0.1". This goes back through
      // GetCtrlDouble, which looks the control up again.
      return QString::number(GetCtrlDouble(panel, ctrl)).toStdString();
  }
}

int SetCtrlAttribute(int panel, int ctrl, CtrlAttr attr, double value) {
  Control* c = FindControl(panel, ctrl);
  if (!c) return -1;
  QWidget* w = c->widget;
  // Limits are handled in this overload so that a double spin box keeps fractional limits; other
  // kinds truncate the value toward zero.
  if (attr == ATTR_MIN_VALUE || attr == ATTR_MAX_VALUE) {
    bool min = attr == ATTR_MIN_VALUE;
    Quiet q;
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
      min ? s->setMinimum(static_cast<int>(value)) : s->setMaximum(static_cast<int>(value));
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
      min ? d->setMinimum(value) : d->setMaximum(value);
    } else if (auto* b = qobject_cast<QProgressBar*>(w)) {
      min ? b->setMinimum(static_cast<int>(value)) : b->setMaximum(static_cast<int>(value));
    } else if (c->kind == Kind::Slide) {
      auto* s = static_cast<Slide*>(w);
      // A slide has its range set in a single call, so the bound that is not being changed is read
      // back from the slide and kept.
      int lo = min ? static_cast<int>(value) : s->Box()->minimum();
      int hi = min ? s->Box()->maximum() : static_cast<int>(value);
      s->SetRange(lo, hi);
    } else {
      return -1;
    }
    return 0;
  }
  // Other attributes are truncated: 2.9 becomes 2. This does not loop back, because the int
  // overload sends only the limit attributes here, and those are handled above.
  return SetCtrlAttribute(panel, ctrl, attr, static_cast<int>(value));
}

int SetCtrlAttribute(int panel, int ctrl, CtrlAttr attr, int value) {
  Control* c = FindControl(panel, ctrl);
  if (!c) return -1;
  QWidget* w = c->widget;
  switch (attr) {
    case ATTR_DIMMED:
      // Any nonzero value dims the control. The control's label follows it, so a dimmed control
      // does not keep a live caption.
      w->setEnabled(value == 0);
      if (c->label) c->label->setEnabled(value == 0);
      return 0;
    case ATTR_VISIBLE:
      w->setVisible(value != 0);
      if (c->label) c->label->setVisible(value != 0);
      return 0;
    case ATTR_TEXT_COLOR:
      if (c->kind == Kind::NumDisplay) {
        static_cast<NumDisplay*>(w)->SetTextColor(Rgb(value));
        return 0;
      }
      // The role depends on the kind: ButtonText for buttons, WindowText for labels and Text for
      // input fields. GetCtrlAttribute picks roles the same way.
      SetColorRole(w,
                   c->kind == Kind::Button                                   ? QPalette::ButtonText
                   : c->kind == Kind::TextMsg || c->kind == Kind::NumDisplay ? QPalette::WindowText
                                                                             : QPalette::Text,
                   value);
      return 0;
    case ATTR_TEXT_BGCOLOR:
      if (c->kind == Kind::NumDisplay) {
        static_cast<NumDisplay*>(w)->SetBackground(Rgb(value));
        return 0;
      }
      // Without auto-fill a label does not paint its Window role, and the background colour would
      // not show.
      w->setAutoFillBackground(true);
      SetColorRole(w, c->kind == Kind::TextMsg ? QPalette::Window : QPalette::Base, value);
      return 0;
    case ATTR_FRAME_COLOR:
      if (c->kind == Kind::NumDisplay) {
        static_cast<NumDisplay*>(w)->SetFrameColor(Rgb(value));
        return 0;
      }
      if (c->kind == Kind::Deco || c->kind == Kind::TextMsg) {
        w->setAutoFillBackground(true);
        SetColorRole(w, QPalette::Window, value);
      } else {
        // Other controls get both roles, so those that draw from either one show the frame colour.
        SetColorRole(w, QPalette::Window, value);
        SetColorRole(w, QPalette::Button, value);
      }
      return 0;
    case ATTR_CMD_BUTTON_COLOR:
      SetColorRole(w, QPalette::Button, value);
      return 0;
    case ATTR_ON_COLOR:
      if (c->kind != Kind::Led) return -1;
      static_cast<Led*>(w)->SetOnColor(Rgb(value));
      return 0;
    case ATTR_OFF_COLOR:
      if (c->kind != Kind::Led) return -1;
      static_cast<Led*>(w)->SetOffColor(Rgb(value));
      return 0;
    case ATTR_CTRL_MODE: {
      // Only VAL_INDICATOR makes the control an indicator; any other value makes it an input.
      bool indicator = value == VAL_INDICATOR;
      if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        s->setReadOnly(indicator);
        s->setButtonSymbols(indicator ? QAbstractSpinBox::NoButtons
                                      : QAbstractSpinBox::UpDownArrows);
      } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
        le->setReadOnly(indicator);
      } else if (c->kind == Kind::ColorNum) {
        static_cast<ColorNumeric*>(w)->SetIndicator(indicator);
      } else {
        // A control with no read-only mode is made an indicator by letting mouse clicks pass
        // through it and taking away its focus.
        w->setAttribute(Qt::WA_TransparentForMouseEvents, indicator);
        w->setFocusPolicy(indicator ? Qt::NoFocus : Qt::StrongFocus);
      }
      // The mode is recorded for every kind, so GetCtrlAttribute can report it for widgets that
      // have no read-only state of their own.
      w->setProperty("uiIndicator", indicator);
      return 0;
    }
    case ATTR_PRECISION:
      if (c->kind == Kind::NumDisplay)
        static_cast<NumDisplay*>(w)->SetPrecision(value);
      else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        d->setDecimals(value);
      else
        return -1;
      return 0;
    case ATTR_TEXT_POINT_SIZE: {
      QFont f = w->font();
      f.setPointSize(value);
      w->setFont(f);
      // A larger font would otherwise clip a hand-placed label's text.
      FitFreeLabel(w);
      return 0;
    }
    case ATTR_TEXT_BOLD: {
      QFont f = w->font();
      f.setBold(value != 0);
      w->setFont(f);
      return 0;
    }
    case ATTR_MAX_ENTRY_LENGTH: {
      // A text cut to the new length is the program's change, not the user's.
      Quiet q;
      // For an editable combo box the limit goes to its line edit; a non-editable one has none and
      // returns -1.
      if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setMaxLength(value);
      else if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        cb->lineEdit()->setMaxLength(value);
      else
        return -1;
      return 0;
    }
    case ATTR_TOP_POS:
    case ATTR_LEFT_POS:
    case ATTR_WIDTH_SIZE:
    case ATTR_HEIGHT_SIZE: {
      // Each call changes one edge or size: moveTop keeps the height and setWidth keeps the left
      // edge, so a position change does not resize the control.
      QRect g = w->geometry();
      if (attr == ATTR_TOP_POS) g.moveTop(value);
      if (attr == ATTR_LEFT_POS) g.moveLeft(value);
      if (attr == ATTR_WIDTH_SIZE) g.setWidth(value);
      if (attr == ATTR_HEIGHT_SIZE) g.setHeight(value);
      w->setGeometry(g);
      return 0;
    }
    case ATTR_MIN_VALUE:
    case ATTR_MAX_VALUE:
      // Passed back to the double overload, which handles the limits.
      return SetCtrlAttribute(panel, ctrl, attr, static_cast<double>(value));
    default:
      return -1;
  }
}

int SetCtrlAttribute(int panel, int ctrl, CtrlAttr attr, const char* value) {
  return SetCtrlAttribute(panel, ctrl, attr, std::string(value ? value : ""));
}

int SetCtrlAttribute(int panel, int ctrl, CtrlAttr attr, const std::string& value) {
  Control* c = FindControl(panel, ctrl);
  if (!c) return -1;
  QWidget* w = c->widget;
  switch (attr) {
    case ATTR_LABEL_TEXT:
      // The caption goes to the attached label if there is one, otherwise to a button's own text,
      // otherwise into the uiLabel property, which GetCtrlAttributeString reads in the same order.
      if (c->label)
        c->label->setText(Text(value));
      else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(Text(value));
      else
        w->setProperty("uiLabel", Text(value));
      return 0;
    case ATTR_XNAME:
    case ATTR_YNAME:
      if (auto* host = dynamic_cast<PlotHost*>(w)) {
        // A Y name always goes to the left y-axis.
        host->SetAxisName(attr == ATTR_XNAME ? VAL_XAXIS : VAL_LEFT_YAXIS,
                          QString::fromStdString(value));
        return 0;
      }
      return -1;
    case ATTR_TEXT_FONT:
      // Named dialog fonts of other platforms map onto the system font.
      w->setFont(QFont());
      return 0;
    case ATTR_PASSWORD_MASK:
      if (auto* le = qobject_cast<QLineEdit*>(w)) {
        // Any non-empty string turns masking on, and only its first character is used; for example
        // "*" puts 42 into the style sheet.
        le->setEchoMode(value.empty() ? QLineEdit::Normal : QLineEdit::Password);
        // The style's own mask character (often a dot) gives way to the one asked for.
        le->setStyleSheet(value.empty() ? QString()
                                        : QString("QLineEdit { lineedit-password-character: %1; }")
                                              .arg(QString::fromStdString(value).at(0).unicode()));
        return 0;
      }
      return -1;
    default:
      return -1;
  }
}

int GetCtrlAttribute(int panel, int ctrl, CtrlAttr attr) {
  Control* c = FindControl(panel, ctrl);
  // -1 means no such control or an unsupported attribute. For the colour attributes it also cannot
  // be told apart from a colour, because ToRgb never returns a negative number.
  if (!c) return -1;
  QWidget* w = c->widget;
  switch (attr) {
    case ATTR_DIMMED:
      return w->isEnabled() ? 0 : 1;
    case ATTR_VISIBLE:
      // The control's own setting, whether or not its panel is shown now.
      return ExplicitlyHidden(w) ? 0 : 1;
    case ATTR_CTRL_MODE:
      if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->isReadOnly() ? 1 : 0;
      if (auto* le = qobject_cast<QLineEdit*>(w)) return le->isReadOnly() ? 1 : 0;
      // Reports 1 or 0, not the VAL_INDICATOR constant that the setter compares with.
      return w->property("uiIndicator").toBool() ? 1 : 0;
    case ATTR_TEXT_COLOR:
      if (c->kind == Kind::NumDisplay) return ToRgb(static_cast<NumDisplay*>(w)->TextColor());
      return ToRgb(w->palette().color(c->kind == Kind::Button ? QPalette::ButtonText
                                      : c->kind == Kind::TextMsg || c->kind == Kind::NumDisplay
                                          ? QPalette::WindowText
                                          : QPalette::Text));
    case ATTR_TEXT_BGCOLOR:
      if (c->kind == Kind::NumDisplay) return ToRgb(static_cast<NumDisplay*>(w)->Background());
      return ToRgb(
          w->palette().color(c->kind == Kind::TextMsg ? QPalette::Window : QPalette::Base));
    case ATTR_FRAME_COLOR:
      if (c->kind == Kind::NumDisplay) return ToRgb(static_cast<NumDisplay*>(w)->FrameColor());
      // Reads the Window role only, which the setter writes for every kind other than numeric
      // displays.
      return ToRgb(w->palette().color(QPalette::Window));
    case ATTR_CMD_BUTTON_COLOR:
      return ToRgb(w->palette().color(QPalette::Button));
    case ATTR_ON_COLOR:
      return c->kind == Kind::Led ? ToRgb(static_cast<Led*>(w)->OnColor()) : -1;
    case ATTR_OFF_COLOR:
      return c->kind == Kind::Led ? ToRgb(static_cast<Led*>(w)->OffColor()) : -1;
    case ATTR_PRECISION:
      if (c->kind == Kind::NumDisplay) return static_cast<NumDisplay*>(w)->Precision();
      if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) return d->decimals();
      return 0;
    case ATTR_MIN_VALUE:
      if (auto* s = qobject_cast<QSpinBox*>(w)) return s->minimum();
      // A double limit is truncated toward zero here: 2.7 is reported as 2.
      if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) return static_cast<int>(d->minimum());
      if (c->kind == Kind::Slide) return static_cast<Slide*>(w)->Box()->minimum();
      return 0;
    case ATTR_MAX_VALUE:
      if (auto* s = qobject_cast<QSpinBox*>(w)) return s->maximum();
      if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) return static_cast<int>(d->maximum());
      if (c->kind == Kind::Slide) return static_cast<Slide*>(w)->Box()->maximum();
      return 0;
    case ATTR_TEXT_POINT_SIZE:
      return w->font().pointSize();
    case ATTR_MAX_ENTRY_LENGTH:
      if (auto* le = qobject_cast<QLineEdit*>(w)) return le->maxLength();
      if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        return cb->lineEdit()->maxLength();
      return -1;
    case ATTR_TOP_POS:
      return w->geometry().top();
    case ATTR_LEFT_POS:
      return w->geometry().left();
    case ATTR_WIDTH_SIZE:
      return w->geometry().width();
    case ATTR_HEIGHT_SIZE:
      return w->geometry().height();
    default:
      return -1;
  }
}

std::string GetCtrlAttributeString(int panel, int ctrl, CtrlAttr attr) {
  Control* c = FindControl(panel, ctrl);
  // Axis names are checked first, and only for plot hosts; any attribute other than these and the
  // label text gives an empty string.
  if (c && (attr == ATTR_XNAME || attr == ATTR_YNAME))
    if (auto* host = dynamic_cast<PlotHost*>(c->widget.data()))
      return host->AxisName(attr == ATTR_XNAME ? VAL_XAXIS : VAL_LEFT_YAXIS).toStdString();
  if (!c || attr != ATTR_LABEL_TEXT) return {};
  if (c->label) return c->label->text().toStdString();
  if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data())) return b->text().toStdString();
  return c->widget->property("uiLabel").toString().toStdString();
}

int AppendTextBox(int panel, int ctrl, const std::string& text) {
  Control* c = FindControl(panel, ctrl);
  if (!c || c->kind != Kind::TextBox) return -1;
  auto* box = static_cast<QPlainTextEdit*>(c->widget.data());
  // A separate cursor on the document inserts at the end without moving the user's caret or
  // selection. No newline is added, so the caller must supply one.
  QTextCursor cur(box->document());
  cur.movePosition(QTextCursor::End);
  cur.insertText(Text(text));
  // Scrolls to the end so that the newest text is in view.
  box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
  return 0;
}

int ResetTextBox(int panel, int ctrl, const std::string& text) {
  // Replaces the whole content, and works for any text kind that the string SetCtrlVal accepts.
  return SetCtrlVal(panel, ctrl, text);
}

// ---- list items -----------------------------------------------------------

namespace {
QComboBox* ListBox(int panel, int ctrl) {
  Control* c = FindControl(panel, ctrl);
  if (!c || (c->kind != Kind::Ring && c->kind != Kind::Combo)) return nullptr;
  auto* box = static_cast<QComboBox*>(c->widget.data());
  // Ring values are fixed before any item operation, so the existing items get their index-based
  // values before an insert or delete shifts the indexes.
  if (c->kind == Kind::Ring) EnsureRingValues(box);
  return box;
}
}  // namespace

int InsertListItem(int panel, int ctrl, int index, const std::string& label, int value) {
  QComboBox* box = ListBox(panel, ctrl);
  if (!box) return -1;
  Quiet q;
  // Changing the items can change an editable box's text, so that text is saved here and put back
  // afterwards.
  QString keep = box->isEditable() ? box->currentText() : QString();
  // An index out of range appends: with 3 items, index 7 becomes 3.
  if (index < 0 || index > box->count()) index = box->count();
  box->insertItem(index, Text(label), value);
  if (box->isEditable()) box->setEditText(keep);
  return 0;
}

int DeleteListItem(int panel, int ctrl, int index, int count) {
  QComboBox* box = ListBox(panel, ctrl);
  if (!box || index < 0 || index >= box->count()) return -1;
  Quiet q;
  QString keep = box->isEditable() ? box->currentText() : QString();
  // A negative count removes through to the end. For example, with 5 items, index 1 and count 2
  // give last = min(4, 2) = 2. A count of 0 gives last below index, so nothing is removed and 0 is
  // still returned.
  int last = count < 0 ? box->count() - 1 : std::min(box->count() - 1, index + count - 1);
  // Removing from the back keeps the lower indexes in place while the loop runs.
  for (int i = last; i >= index; --i) box->removeItem(i);
  if (box->isEditable()) box->setEditText(keep);
  return 0;
}

int ClearListCtrl(int panel, int ctrl) {
  QComboBox* box = ListBox(panel, ctrl);
  if (!box) return -1;
  Quiet q;
  QString keep = box->isEditable() ? box->currentText() : QString();
  box->clear();
  if (box->isEditable()) box->setEditText(keep);
  return 0;
}

int ReplaceListItem(int panel, int ctrl, int index, const std::string& label, int value) {
  QComboBox* box = ListBox(panel, ctrl);
  if (!box || index < 0 || index >= box->count()) return -1;
  Quiet q;
  box->setItemText(index, Text(label));
  box->setItemData(index, value);
  return 0;
}

int GetNumListItems(int panel, int ctrl) {
  QComboBox* box = ListBox(panel, ctrl);
  return box ? box->count() : -1;
}

std::string GetLabelFromIndex(int panel, int ctrl, int index) {
  QComboBox* box = ListBox(panel, ctrl);
  if (!box || index < 0 || index >= box->count()) return {};
  return box->itemText(index).toStdString();
}

int GetValueFromIndex(int panel, int ctrl, int index) {
  QComboBox* box = ListBox(panel, ctrl);
  if (!box || index < 0 || index >= box->count()) return -1;
  return box->itemData(index).toInt();
}

int GetIndexFromValue(int panel, int ctrl, int value) {
  QComboBox* box = ListBox(panel, ctrl);
  return box ? RingIndexOfValue(box, value) : -1;
}

int GetCtrlIndex(int panel, int ctrl) {
  QComboBox* box = ListBox(panel, ctrl);
  return box ? box->currentIndex() : -1;
}

int SetCtrlIndex(int panel, int ctrl, int index) {
  QComboBox* box = ListBox(panel, ctrl);
  if (!box || index < 0 || index >= box->count()) return -1;
  Quiet q;
  box->setCurrentIndex(index);
  return 0;
}

// ---- tab pages ------------------------------------------------------------

namespace {
QTabWidget* TabOf(int panel, int ctrl) {
  Control* c = FindControl(panel, ctrl);
  return c && c->kind == Kind::Tab ? static_cast<QTabWidget*>(c->widget.data()) : nullptr;
}
}  // namespace

int SetActiveTabPage(int panel, int ctrl, int page) {
  QTabWidget* tab = TabOf(panel, ctrl);
  if (!tab || page < 0 || page >= tab->count()) return -1;
  // A hidden page cannot be made current.
  if (!tab->isTabVisible(page)) return -1;
  Quiet q;
  tab->setCurrentIndex(page);
  return 0;
}

int GetActiveTabPage(int panel, int ctrl) {
  QTabWidget* tab = TabOf(panel, ctrl);
  return tab ? tab->currentIndex() : -1;
}

int SetTabPageVisible(int panel, int ctrl, int page, bool visible) {
  QTabWidget* tab = TabOf(panel, ctrl);
  if (!tab || page < 0 || page >= tab->count()) return -1;
  Quiet q;
  tab->setTabVisible(page, visible);
  // Another tab may make the window's least size larger.
  Panel* owner = FindPanel(panel);
  while (owner && owner->isPage) owner = FindPanel(owner->parent);
  if (owner) FitMinimumSize(*owner);
  return 0;
}

bool IsTabPageVisible(int panel, int ctrl, int page) {
  QTabWidget* tab = TabOf(panel, ctrl);
  return tab && page >= 0 && page < tab->count() && tab->isTabVisible(page);
}

int GetPanelHandleFromTabPage(int panel, int ctrl, int page) {
  Panel* owner = FindPanel(panel);
  if (!owner) return -1;
  QTabWidget* tab = TabOf(panel, ctrl);
  if (!tab || page < 0 || page >= tab->count()) return -1;
  QWidget* pw = tab->widget(page);
  // Only handles 1 through 4095 are searched, and the first page panel whose widget is this tab
  // page wins.
  for (int h = 1; h < 4096; ++h) {
    Panel* p = FindPanel(h);
    if (p && p->isPage && p->widget == pw) return h;
  }
  return -1;
}

int NewTextLabel(int panel, const std::string& label, int top, int left) {
  Panel* p = FindPanel(panel);
  if (!p) return -1;
  auto* l = new QLabel(p->widget);
  l->setText(Text(label));
  l->move(left, top);
  l->show();
  Control c;
  c.widget = l;
  c.kind = Kind::TextMsg;
  c.panel = panel;
  c.id = NextRuntimeCtrlId(*p);
  // The control is stored in the panel's map first, and ConnectControl is given the stored entry,
  // not the local copy.
  p->controls[c.id] = c;
  ConnectControl(p->controls[c.id]);
  return c.id;
}

}  // namespace ui
