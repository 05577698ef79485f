/*
 * Implements the custom controls: a number display with digits of equal width, a round lamp, a
 * slider paired with a spin box, a colour swatch, and a helper that shrinks a text field's font to
 * fit its text. Each control reads its layout settings from dynamic properties in
 * ApplyLayoutProperties, so that call takes effect only once the properties are set. Value setters
 * return early when nothing changes and leave the repaint to RepaintSoon, while colour setters
 * call update directly.
 */
#include "ui/widgets.h"

#include <QColorDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "ui/screen_refresh.h"

namespace ui {

namespace {
// Reads a dynamic property first as a QColor value, then as a colour name string; an absent
// property, or a string that names no colour, gives the fallback.
QColor ColorProperty(const QObject* o, const char* name, QColor fallback) {
  QVariant v = o->property(name);
  if (!v.isValid()) return fallback;
  QColor c = v.value<QColor>();
  if (!c.isValid()) c = QColor(v.toString());
  return c.isValid() ? c : fallback;
}

// Watches one text field and sizes its font to its text and width.
class TextFitter : public QObject {
 public:
  // Parented to the field, so it lives as long as the field does; base_ and height_ keep the font
  // and height the field had when the fitter was attached, and every fit starts again from that
  // base.
  explicit TextFitter(QLineEdit* edit)
      : QObject(edit), edit_(edit), base_(edit->font()), height_(edit->sizeHint().height()) {
    // What the field takes beside its text: frame, margins and the cursor's room.
    QFontMetricsF fm(base_);
    // overhead_ is the size hint's width beyond 17 advances of 'x', plus 2 pixels; Fit takes it
    // off the field's width to get the room left for the text.
    overhead_ = edit->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) + 2;
    // A fixed height keeps the field from shrinking when its font gets smaller.
    edit->setFixedHeight(height_);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this] { Fit(); });
    Fit();
  }

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) Fit();
    // Returning false lets the field handle its Resize as usual.
    return false;
  }

 private:
  static constexpr double kFloorPoints = 6.5;

  // Example: base 12 pt, room 120 px, text 180 px wide gives 12 × 120 / 180 = 8 pt, then steps of
  // 0.25 pt down until the text fits or the size reaches 6.5 pt. Text that fits, or a room of zero
  // or less, keeps the base size, so a shorter text grows back.
  void Fit() {
    double room = edit_->width() - overhead_;
    double points = base_.pointSizeF();
    QFont f = base_;
    double wide = QFontMetricsF(f).horizontalAdvance(edit_->text());
    if (wide > room && room > 0) {
      points = std::max(kFloorPoints, points * room / wide);
      // The width does not scale exactly with the size: step down until it fits.
      for (;;) {
        f.setPointSizeF(points);
        if (points <= kFloorPoints || QFontMetricsF(f).horizontalAdvance(edit_->text()) <= room)
          break;
        points = std::max(kFloorPoints, points - 0.25);
      }
    }
    f.setPointSizeF(points);
    // Only a real change is set, so the field is not restyled on every keystroke.
    if (f != edit_->font()) edit_->setFont(f);
  }

  QLineEdit* edit_;
  QFont base_;
  int height_;
  double overhead_ = 0;
};
}  // namespace

void FitTextToWidth(QLineEdit* edit) {
  // The fitter is owned by the field as its Qt parent, so no pointer is kept.
  new TextFitter(edit);
}

NumDisplay::NumDisplay(QWidget* parent) : QLabel(parent) {
  // Digits of equal width keep the numbers still while values stream in.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Keeps the label's current point size and changes only the family.
  f.setPointSizeF(font().pointSizeF());
  setFont(f);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NumDisplay::SetValue(double value) {
  // Render compares the formatted text as well, so a change that rounds away at the current
  // precision costs no repaint.
  if (value == value_) return;
  value_ = value;
  Render();
}

void NumDisplay::SetPrecision(int precision) {
  // A negative precision is clamped to 0.
  precision_ = precision < 0 ? 0 : precision;
  Render();
}

void NumDisplay::SetBackground(QColor c) {
  background_ = c;
  update();
}
void NumDisplay::SetFrameColor(QColor c) {
  frame_ = c;
  update();
}
void NumDisplay::SetTextColor(QColor c) {
  text_ = c;
  update();
}

void NumDisplay::ApplyLayoutProperties() {
  QVariant p = property("precision");
  if (p.isValid()) precision_ = p.toInt();
  // A background given in the layout's palette becomes the display's own.
  if (autoFillBackground()) background_ = palette().color(QPalette::Window);
  // With auto-fill off, paintEvent alone paints the background, using background_.
  setAutoFillBackground(false);
  if (property("frameColor").isValid()) frame_ = ColorProperty(this, "frameColor", frame_);
  // The layout's text is the start value.
  bool ok = false;
  double start = text().toDouble(&ok);
  if (ok) value_ = start;
  // Clearing shown_ makes Render repaint even when the text comes out the same as before.
  shown_.clear();
  Render();
}

QSize NumDisplay::sizeHint() const {
  QFontMetrics fm(font());
  // Room for seven zeros plus 10 px across and 8 px of height; minimumSizeHint allows three zeros.
  return {fm.horizontalAdvance(QString(7, '0')) + 10, fm.height() + 8};
}

QSize NumDisplay::minimumSizeHint() const {
  QFontMetrics fm(font());
  return {fm.horizontalAdvance(QString(3, '0')) + 10, fm.height() + 8};
}

void NumDisplay::Render() {
  // Fixed notation, for example 3.14159 at precision 2 gives "3.14".
  QString t = QString::number(value_, 'f', precision_);
  if (t == shown_) return;
  shown_ = t;
  RepaintSoon(this);
}

void NumDisplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  // When disabled, the window colour replaces background_ and the text takes the disabled text
  // colour.
  p.fillRect(r, isEnabled() ? background_ : palette().color(QPalette::Window));
  p.setPen(QPen(frame_, 2));
  // A 2-px pen on the rectangle inset by 1 px keeps the whole frame line inside the widget.
  p.drawRect(r.adjusted(1, 1, -1, -1));
  p.setPen(isEnabled() ? text_ : palette().color(QPalette::Disabled, QPalette::Text));
  p.drawText(r.adjusted(4, 0, -5, 0), Qt::AlignRight | Qt::AlignVCenter, shown_);
}

Led::Led(QWidget* parent) : QWidget(parent) {
  setMinimumSize(14, 14);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Led::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  RepaintSoon(this);
}
void Led::SetOnColor(QColor c) {
  onColor_ = c;
  update();
}
void Led::SetOffColor(QColor c) {
  offColor_ = c;
  update();
}

void Led::ApplyLayoutProperties() {
  onColor_ = ColorProperty(this, "onColor", onColor_);
  offColor_ = ColorProperty(this, "offColor", offColor_);
}

void Led::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The diameter is the shorter side less 2, centred; at 18×18 this gives 16 at (1, 1).
  int d = qMin(width(), height()) - 2;
  QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
  QColor c = on_ ? onColor_ : offColor_;
  if (!isEnabled()) c = c.lighter(160);
  // The highlight centre sits up and to the left by d/5; a lit lamp gets a brighter centre (170
  // against 130).
  QRadialGradient g(r.center() - QPointF(d / 5.0, d / 5.0), d / 1.4);
  g.setColorAt(0, c.lighter(on_ ? 170 : 130));
  g.setColorAt(1, c);
  p.setBrush(g);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.drawEllipse(r);
}

Slide::Slide(QWidget* parent) : QWidget(parent) {
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  slider_ = new QSlider(Qt::Horizontal, this);
  box_ = new QSpinBox(this);
  box_->setAlignment(Qt::AlignRight);
  // With keyboard tracking off, typed digits emit valueChanged only on Enter or loss of focus.
  box_->setKeyboardTracking(false);
  box_->setMinimumWidth(64);
  lay->addWidget(slider_, 1);
  lay->addWidget(box_);
  // Each side sets the other with the other's signals blocked, so a change does not bounce back.
  QObject::connect(slider_, &QSlider::valueChanged, box_, [this](int v) {
    QSignalBlocker b(box_);
    box_->setValue(v);
  });
  QObject::connect(box_, qOverload<int>(&QSpinBox::valueChanged), slider_, [this](int v) {
    QSignalBlocker b(slider_);
    slider_->setValue(v);
  });
}

void Slide::SetValue(int v) {
  // Both widgets are blocked, so a value set by code emits no valueChanged from either.
  QSignalBlocker a(slider_), b(box_);
  slider_->setValue(v);
  box_->setValue(v);
}
int Slide::Value() const {
  return box_->value();
}
void Slide::SetRange(int lo, int hi) {
  QSignalBlocker a(slider_), b(box_);
  slider_->setRange(lo, hi);
  // Qt clamps each widget's current value into the new range.
  box_->setRange(lo, hi);
}
void Slide::ApplyLayoutProperties() {
  int lo = property("minimum").isValid() ? property("minimum").toInt() : 0;
  // The range defaults to 0 to 100; the value changes only when the layout gives one.
  int hi = property("maximum").isValid() ? property("maximum").toInt() : 100;
  SetRange(lo, hi);
  if (property("value").isValid()) SetValue(property("value").toInt());
}

ColorNumeric::ColorNumeric(QWidget* parent) : QWidget(parent) {
  setMinimumSize(24, 18);
}

void ColorNumeric::SetColor(int rgb) {
  // Only the low 24 bits are kept; for example 0x12345678 is stored as 0x345678.
  if ((rgb & 0xFFFFFF) == rgb_) return;
  rgb_ = rgb & 0xFFFFFF;
  RepaintSoon(this);
}

void ColorNumeric::ApplyLayoutProperties() {
  QVariant v = property("indicator");
  if (v.isValid()) indicator_ = v.toBool();
}

void ColorNumeric::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect().adjusted(0, 0, -1, -1);
  // The alpha is forced opaque, since rgb_ holds no alpha.
  p.fillRect(r, QColor(QRgb(0xFF000000u | static_cast<unsigned>(rgb_))));
  p.setPen(isEnabled() ? QColor(80, 80, 80) : QColor(170, 170, 170));
  p.drawRect(r);
}

void ColorNumeric::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Choose();
}

void ColorNumeric::Choose() {
  // An indicator or a disabled swatch opens no dialog.
  if (indicator_ || !isEnabled()) return;
  QColor c = QColorDialog::getColor(QColor(QRgb(0xFF000000u | static_cast<unsigned>(rgb_))), this);
  // A cancelled dialog returns an invalid colour, and nothing changes.
  if (!c.isValid()) return;
  SetColor(static_cast<int>(c.rgb() & 0xFFFFFF));
  // onCommit runs after any accepted pick, even one that leaves the colour as it was.
  if (onCommit) onCommit();
}

}  // namespace ui
