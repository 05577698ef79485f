// Graphs: ovals, rectangles, lines and curves under plot handles, and the
// services that graphs and strip charts share (axis modes, caption, cursors,
// redraw on demand).
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "qcustomplot.h"
#include "ui/plots.h"
#include "ui/point_cloud.h"
#include "ui/registry.h"

namespace ui {

namespace {

// Keeps only the low 24 bits and forces full opacity, so -1 becomes opaque white (0xFFFFFF) and
// 0x1FF0000 becomes opaque red.
QColor Rgb(int rgb) {
  return QColor(QRgb(0xFF000000u | (static_cast<unsigned>(rgb) & 0xFFFFFF)));
}
// A negative colour means no fill at all; any other value is drawn as an opaque solid brush.
QBrush Fill(int rgb) {
  return rgb < 0 ? QBrush(Qt::NoBrush) : QBrush(Rgb(rgb));
}

// Non-strict order: equal neighbouring x values still count as ascending, and a count of 0 or 1 is
// always ascending.
bool Ascending(const double* x, int count) {
  for (int i = 1; i < count; ++i)
    if (x[i] < x[i - 1]) return false;
  return true;
}

// Rewrites the points of a curve in place; storage is only touched when the
// count changes.
template <typename Container, typename MakePoint, typename SetPoint>
void PutPoints(Container& d, int count, MakePoint make, SetPoint set) {
  // Shrinking rebuilds the whole container in one set() call. The true argument tells the
  // container the vector is already sorted, so no sort is done here; PutCurvePoints sorts graph
  // data afterwards if needed.
  if (count < d.size()) {
    // The element type is taken from the container's iterator, so one template serves both curve
    // and graph data.
    QVector<typename std::decay_t<decltype(*d.begin())>> v;
    v.reserve(count);
    for (int i = 0; i < count; ++i) v.append(make(i));
    d.set(v, true);
    return;
  }
  // Growing or equal size: existing entries are overwritten in place and only the extra points are
  // added. In-place writes can leave keys out of order, which PutCurvePoints repairs with a sort.
  int have = d.size();
  auto it = d.begin();
  for (int i = 0; i < have; ++i, ++it) set(*it, i);
  for (int i = have; i < count; ++i) d.add(make(i));
}

// A curve whose points go back in x is drawn in the order given, which the
// faster key-sorted graph type cannot do.
bool NeedsParametricCurve(PlotStyle style, const double* x, int count) {
  // Only thin lines switch to a parametric curve; dots and steps stay on a graph, which keeps its
  // points ordered by x whatever order they came in.
  return style == VAL_THIN_LINE && !Ascending(x, count);
}

// The caller's style only shapes a graph; a parametric curve keeps its default line, which is why
// only thin lines are routed here.
QCPAbstractPlottable* NewCurve(QCustomPlot* plot, PlotStyle style, bool parametric,
                               const QPen& pen) {
  if (parametric) {
    auto* c = new QCPCurve(plot->xAxis, plot->yAxis);
    c->setPen(pen);
    return c;
  }
  auto* g = new QCPGraph(plot->xAxis, plot->yAxis);
  g->setPen(pen);
  switch (style) {
    // Dots: no connecting line, only a 2-pixel dot in the pen's colour at each point.
    case VAL_DOTS:
      g->setLineStyle(QCPGraph::lsNone);
      g->setScatterStyle(
          QCPScatterStyle(QCPScatterStyle::ssDot, QPen(pen.color(), 2), QBrush(Qt::NoBrush), 2));
      break;
    case VAL_STEPS:
      g->setLineStyle(QCPGraph::lsStepLeft);
      break;
    case VAL_THIN_LINE:
      g->setLineStyle(QCPGraph::lsLine);
      break;
  }
  return g;
}

// The dynamic_cast yields null for a control that is not a plot host, so every public wrapper
// below returns -1 both for an unknown control and for a control of the wrong kind.
PlotHost* HostOf(int panel, int ctrl) {
  Control* c = FindControl(panel, ctrl);
  return c ? dynamic_cast<PlotHost*>(c->widget.data()) : nullptr;
}
// Stricter than HostOf: drawing calls need a Graph, while caption, scaling and cursor calls accept
// any PlotHost.
Graph* GraphOf(int panel, int ctrl) {
  Control* c = FindControl(panel, ctrl);
  return c ? dynamic_cast<Graph*>(c->widget.data()) : nullptr;
}

}  // namespace

void Graph::Box::Add(const PlotShape& s) {
  // An empty curve has all-zero bounds (see PutCurvePoints); skipping it keeps the box from being
  // pulled to the origin.
  if (s.kind == PlotShape::Curve && s.points == 0) return;
  // Lines keep their endpoints unordered, so each shape is normalised here; a line from (5,1) to
  // (2,4) contributes x 2..5 and y 1..4.
  double lx = std::min(s.x1, s.x2), hx = std::max(s.x1, s.x2);
  double ly = std::min(s.y1, s.y2), hy = std::max(s.y1, s.y2);
  if (!any) {
    x1 = lx, x2 = hx, y1 = ly, y2 = hy;
    any = true;
    return;
  }
  x1 = std::min(x1, lx), x2 = std::max(x2, hx);
  y1 = std::min(y1, ly), y2 = std::max(y2, hy);
}

Graph::Graph(QWidget* parent) : PlotHost(parent) {}

void Graph::ApplyLayoutProperties() {
  ApplyCommonLayoutProperties(0, 100, 0, 100);
  // Snap mode: the plot's own mouse signals drive cursor 1 onto the nearest dot, while the event
  // filter below handles free dragging.
  if (property("cursorSnap").toBool()) {
    QCustomPlot* plot = Plot();
    QObject::connect(plot, &QCustomPlot::mousePress, this, [this](QMouseEvent* e) {
      if (e->button() != Qt::LeftButton) return;
      dragging_ = true;
      DragCursor(e, false);
    });
    QObject::connect(plot, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) {
      if (dragging_) DragCursor(e, false);
    });
    QObject::connect(plot, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* e) {
      if (!dragging_ || e->button() != Qt::LeftButton) return;
      dragging_ = false;
      DragCursor(e, true);
    });
  }
  movableCursors_ = property("movableCursors").toBool();
  if (property("ctrlDragZoom").toBool()) EnableCtrlDragZoom();
  ApplyTickLabels();
  // The filter is needed for free cursors and for ctrl-drag zoom, since it is the filter that lets
  // Ctrl presses through to the zoom rectangle.
  if (movableCursors_ || property("ctrlDragZoom").toBool()) Plot()->installEventFilter(this);
}

// Without any point clouds the cursor lands at the raw mouse position. Otherwise it goes to the
// dot nearest on screen, measured as squared pixel distance so the scale of each axis does not
// matter.
void Graph::DragCursor(QMouseEvent* e, bool done) {
  QPointF at = e->position();
  QCPAxis* xa = Plot()->xAxis;
  QCPAxis* ya = Plot()->yAxis;
  double x = xa->pixelToCoord(at.x()), y = ya->pixelToCoord(at.y());
  // -1 marks "no dot seen yet", since any real squared distance is at least 0.
  double best = -1;
  for (const auto& [handle, r] : plots_) {
    if (!r.cloud) continue;
    for (const QPointF& p : r.cloud->Points()) {
      double dx = xa->coordToPixel(p.x()) - at.x(), dy = ya->coordToPixel(p.y()) - at.y();
      double d = dx * dx + dy * dy;
      if (best < 0 || d < best) {
        best = d;
        x = p.x();
        y = p.y();
      }
    }
  }
  // Snapping always moves cursor 1, whichever cursor is active.
  SetCursor(1, x, y);
  if (onCursorMoved) onCursorMoved(done);
}

int Graph::AddPoint(double x, double y, int color) {
  // Masking first makes 0x1FF0000 and 0xFF0000 share one cloud. Each colour owns a single cloud
  // and handle, and every point of that colour returns the same handle.
  color &= 0xFFFFFF;
  auto found = clouds_.find(color);
  if (found == clouds_.end()) {
    Record r;
    r.shape.kind = PlotShape::Points;
    r.shape.color = color;
    r.cloud = new PointCloud(Plot()->xAxis, Plot()->yAxis, Rgb(color));
    found = clouds_.emplace(color, nextHandle_++).first;
    plots_.emplace(found->second, r);
  }
  Record& r = plots_[found->second];
  r.cloud->Add(x, y);
  PlotShape& s = r.shape;
  // The first point sets the box outright; later points only widen it.
  if (s.points == 0) {
    s.x1 = s.x2 = x;
    s.y1 = s.y2 = y;
  } else {
    s.x1 = std::min(s.x1, x), s.x2 = std::max(s.x2, x);
    s.y1 = std::min(s.y1, y), s.y2 = std::max(s.y2, y);
  }
  ++s.points;
  // The cached total only grows here; when it is already invalid, DataRange rebuilds it later.
  if (boundsValid_) bounds_.Add(s);
  MarkDirty();
  return found->second;
}

void Graph::EnableCtrlDragZoom() {
  QCustomPlot* plot = Plot();
  plot->setSelectionRectMode(QCP::srmZoom);
  QCPSelectionRect* rect = plot->selectionRect();
  // The zoom is done here rather than by the plot, so that the callback hears
  // of it after the axes have changed.
  QObject::disconnect(rect, SIGNAL(accepted(QRect, QMouseEvent*)), plot, nullptr);
  QObject::connect(rect, &QCPSelectionRect::accepted, this, [this](const QRect& r, QMouseEvent*) {
    // A rectangle under 3 pixels in either direction is taken as a click, not a zoom.
    if (r.width() < 3 || r.height() < 3) return;
    Plot()->axisRect()->zoom(QRectF(r));
    MarkDirty();
    if (onZoomed) onZoomed();
  });
}

// "value=text;value=text" puts text labels at fixed places of the y axis.
void Graph::ApplyTickLabels() {
  QString labels = property("yTickLabels").toString();
  if (labels.isEmpty()) return;
  QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
  // "0=Off;1=On" puts "Off" at 0 and "On" at 1. Items with no '=' or with nothing before it are
  // skipped, and a value that is not a number reads as 0.
  for (const QString& item : labels.split(';', Qt::SkipEmptyParts)) {
    int eq = item.indexOf('=');
    if (eq > 0) ticker->addTick(item.left(eq).toDouble(), item.mid(eq + 1));
  }
  Plot()->yAxis->setTicker(ticker);
}

int Graph::PickCursor(const QPointF& pixel) const {
  constexpr double kReach = 6.0;
  int best = 0;
  // Returns 0 when no cursor is within 6 pixels. The distance is the smaller of the horizontal and
  // vertical gaps, so being near either crosshair line is enough; with <=, a tie goes to the
  // higher cursor index.
  double bestDistance = kReach;
  for (int i = 1; i <= CursorCount(); ++i) {
    double x = 0, y = 0;
    GetCursor(i, x, y);
    double dx = std::abs(Plot()->xAxis->coordToPixel(x) - pixel.x());
    double dy = std::abs(Plot()->yAxis->coordToPixel(y) - pixel.y());
    double d = std::min(dx, dy);
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void Graph::DragCursorTo(const QPointF& pixel) {
  const QCPRange xr = Plot()->xAxis->range(), yr = Plot()->yAxis->range();
  // Clamping to the visible ranges keeps a dragged cursor inside the plot even when the mouse
  // leaves it.
  double x = std::clamp(Plot()->xAxis->pixelToCoord(pixel.x()), xr.lower, xr.upper);
  double y = std::clamp(Plot()->yAxis->pixelToCoord(pixel.y()), yr.lower, yr.upper);
  SetCursor(activeCursor_, x, y);
  if (onCursorMoved) onCursorMoved(false);
}

bool Graph::UserMovesCursors() const {
  return CursorCount() > 0 && (movableCursors_ || property("cursorSnap").toBool());
}

void Graph::TakeNextCursor() {
  // Cycles through 1..count: with 3 cursors, 1→2, 2→3, 3→1; an active cursor of 0 becomes 1.
  if (CursorCount() > 0) activeCursor_ = activeCursor_ % CursorCount() + 1;
}

std::vector<QPointF> Graph::DotsInOrder() const {
  std::vector<QPointF> dots;
  for (const auto& [handle, r] : plots_)
    if (r.cloud) dots.insert(dots.end(), r.cloud->Points().begin(), r.cloud->Points().end());
  // Orders dots by x, then by y, so stepping through them is deterministic even when several dots
  // share an x.
  std::stable_sort(dots.begin(), dots.end(), [](const QPointF& a, const QPointF& b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  return dots;
}

void Graph::CursorMovedBy(int cursor, double x, double y) {
  SetCursor(cursor, x, y);
  // A programmatic move is reported as a drag step followed by its end, so listeners treat it like
  // a finished mouse drag.
  if (onCursorMoved) {
    onCursorMoved(false);
    onCursorMoved(true);
  }
}

bool Graph::MoveCursorTo(double x) {
  if (!UserMovesCursors()) return false;
  double cx = 0, cy = 0;
  GetCursor(activeCursor_, cx, cy);
  // Snap mode: picks the dot closest in x alone; on a tie in x distance the first in sorted order
  // wins, which is the lower y.
  if (!movableCursors_) {
    std::vector<QPointF> dots = DotsInOrder();
    if (dots.empty()) return false;
    auto nearest =
        std::min_element(dots.begin(), dots.end(), [x](const QPointF& a, const QPointF& b) {
          return std::abs(a.x() - x) < std::abs(b.x() - x);
        });
    CursorMovedBy(activeCursor_, nearest->x(), nearest->y());
    return true;
  }
  const QCPRange xr = Plot()->xAxis->range();
  // Free mode moves only x, clamped to the visible range; y stays as it was.
  CursorMovedBy(activeCursor_, std::clamp(x, xr.lower, xr.upper), cy);
  return true;
}

bool Graph::StepCursor(int direction) {
  if (!UserMovesCursors() || direction == 0) return false;
  double cx = 0, cy = 0;
  GetCursor(activeCursor_, cx, cy);
  if (movableCursors_) {
    const QCPRange xr = Plot()->xAxis->range();
    // One axis unit per step. With an upper limit of 100, a cursor at 99.5 moves to 100, and the
    // step after that returns false because x no longer changes.
    double x = std::clamp(cx + (direction > 0 ? 1.0 : -1.0), xr.lower, xr.upper);
    if (x == cx) return false;
    CursorMovedBy(activeCursor_, x, cy);
    return true;
  }
  std::vector<QPointF> dots = DotsInOrder();
  // These use the same (x, y) order as DotsInOrder, so the first dot after the cursor in the
  // sorted list is the next one. Dots that coincide with the cursor are skipped.
  auto after = [cx, cy](const QPointF& p) { return p.x() > cx || (p.x() == cx && p.y() > cy); };
  auto before = [cx, cy](const QPointF& p) { return p.x() < cx || (p.x() == cx && p.y() < cy); };
  if (direction > 0) {
    auto next = std::find_if(dots.begin(), dots.end(), after);
    if (next == dots.end()) return false;
    CursorMovedBy(activeCursor_, next->x(), next->y());
  } else {
    auto prev = std::find_if(dots.rbegin(), dots.rend(), before);
    if (prev == dots.rend()) return false;
    CursorMovedBy(activeCursor_, prev->x(), prev->y());
  }
  return true;
}

bool Graph::eventFilter(QObject* watched, QEvent* event) {
  // Only events for the plot itself are handled; returning true stops the plot from seeing the
  // event.
  if (watched != Plot()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() != Qt::LeftButton) return false;
      // Ctrl + drag belongs to the zoom rectangle.
      if (me->modifiers() & Qt::ControlModifier) return false;
      // Left presses outside the axis rectangle, or whenever cursors are not free to move, are
      // swallowed rather than passed on.
      if (!movableCursors_ || !Plot()->axisRect()->rect().contains(me->pos())) return true;
      // A press near a cursor makes it active; a press elsewhere makes the active cursor jump to
      // the mouse.
      if (int picked = PickCursor(me->position())) activeCursor_ = picked;
      dragging_ = true;
      DragCursorTo(me->position());
      return true;
    }
    case QEvent::MouseMove:
      if (!dragging_) return false;
      DragCursorTo(static_cast<QMouseEvent*>(event)->position());
      return true;
    case QEvent::MouseButtonRelease:
      // Only the end of a drag that this filter started reports done, with no further move.
      if (!dragging_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      dragging_ = false;
      if (onCursorMoved) onCursorMoved(true);
      return true;
    default:
      return false;
  }
}

int Graph::AddShape(PlotShape::Kind kind, double x1, double y1, double x2, double y2, int color,
                    int fillColor) {
  Record r;
  r.shape.kind = kind;
  r.shape.color = color & 0xFFFFFF;
  QPen pen(Rgb(color), 1);
  if (kind == PlotShape::Line) {
    // A line keeps its endpoints as given, so its direction survives; Box::Add normalises it for
    // bounds.
    r.shape.x1 = x1, r.shape.y1 = y1, r.shape.x2 = x2, r.shape.y2 = y2;
    auto* line = new QCPItemLine(Plot());
    line->start->setCoords(x1, y1);
    line->end->setCoords(x2, y2);
    line->setPen(pen);
    r.item = line;
  } else {
    // Ovals and rectangles store normalised corners. Their top-left corner uses the larger y,
    // because y grows upward in plot coordinates.
    r.shape.x1 = std::min(x1, x2), r.shape.x2 = std::max(x1, x2);
    r.shape.y1 = std::min(y1, y2), r.shape.y2 = std::max(y1, y2);
    // Any negative fill is stored as VAL_TRANSPARENT, so callers reading Shapes() see one value
    // for "no fill".
    r.shape.fillColor = fillColor < 0 ? VAL_TRANSPARENT : fillColor & 0xFFFFFF;
    QPointF topLeft(r.shape.x1, r.shape.y2), bottomRight(r.shape.x2, r.shape.y1);
    if (kind == PlotShape::Oval) {
      auto* e = new QCPItemEllipse(Plot());
      e->topLeft->setCoords(topLeft);
      e->bottomRight->setCoords(bottomRight);
      e->setPen(pen);
      e->setBrush(Fill(fillColor));
      r.item = e;
    } else {
      auto* rect = new QCPItemRect(Plot());
      rect->topLeft->setCoords(topLeft);
      rect->bottomRight->setCoords(bottomRight);
      rect->setPen(pen);
      rect->setBrush(Fill(fillColor));
      rect->setAntialiased(false);
      r.item = rect;
    }
  }
  r.item->setSelectable(false);
  if (boundsValid_) bounds_.Add(r.shape);
  int handle = nextHandle_++;
  plots_.emplace(handle, r);
  MarkDirty();
  return handle;
}

int Graph::AddCurve(const double* x, const double* y, int count, int color, PlotStyle style) {
  // A count of 0 with null arrays is accepted and makes an empty curve; a negative count, or null
  // arrays with points, returns -1 before anything is created.
  if (count < 0 || (count > 0 && (!x || !y))) return -1;
  // Any other style returns -1 rather than falling through NewCurve's switch with no line style
  // set.
  if (style != VAL_THIN_LINE && style != VAL_DOTS && style != VAL_STEPS) return -1;
  Record r;
  r.shape.kind = PlotShape::Curve;
  r.shape.color = color & 0xFFFFFF;
  r.style = style;
  r.curve = NewCurve(Plot(), style, NeedsParametricCurve(style, x, count), QPen(Rgb(color), 1));
  r.curve->setSelectable(QCP::stNone);
  PutCurvePoints(r, x, y, count);
  if (boundsValid_) bounds_.Add(r.shape);
  int handle = nextHandle_++;
  plots_.emplace(handle, r);
  MarkDirty();
  return handle;
}

int Graph::SetCurvePoints(int plot, const double* x, const double* y, int count) {
  auto it = plots_.find(plot);
  if (it == plots_.end() || !it->second.curve) return -1;
  if (count < 0 || (count > 0 && (!x || !y))) return -1;
  Record& r = it->second;
  bool parametric = NeedsParametricCurve(r.style, x, count);
  // When the new data needs the other plottable type, the plottable is rebuilt with the old pen,
  // so its colour and width survive the swap.
  if (parametric != (qobject_cast<QCPCurve*>(r.curve) != nullptr)) {
    QPen pen = r.curve->pen();
    Plot()->removePlottable(r.curve);
    r.curve = NewCurve(Plot(), r.style, parametric, pen);
    r.curve->setSelectable(QCP::stNone);
  }
  PutCurvePoints(r, x, y, count);
  // New points can shrink the curve's extent, so the cached total cannot simply grow and must be
  // rebuilt.
  boundsValid_ = false;
  MarkDirty();
  return 0;
}

int Graph::AppendCurvePoints(int plot, const double* x, const double* y, int count) {
  auto it = plots_.find(plot);
  if (it == plots_.end() || !it->second.curve) return -1;
  if (count < 0 || (count > 0 && (!x || !y))) return -1;
  Record& r = it->second;
  auto* c = qobject_cast<QCPCurve*>(r.curve);
  auto* g = qobject_cast<QCPGraph*>(r.curve);
  // Dots and steps graphs accept appends in any order because the graph keeps its points ordered
  // by x. A thin line on a graph is refused as a whole before anything is added, e.g. appending
  // x=3 after a last key of 5.
  if (g && r.style == VAL_THIN_LINE && count > 0) {
    // A line drawn in key order cannot turn back; the caller starts a new plot.
    bool back =
        !Ascending(x, count) || (!g->data()->isEmpty() && x[0] < (g->data()->constEnd() - 1)->key);
    if (back) return -1;
  }
  for (int i = 0; i < count; ++i) {
    if (c) {
      // Each parametric point gets the next t after the last one, so appended points are drawn
      // after the existing ones in the order given.
      double t = c->data()->isEmpty() ? 0 : (c->data()->constEnd() - 1)->t + 1;
      c->data()->add(QCPCurveData(t, x[i], y[i]));
    } else {
      g->data()->add(QCPGraphData(x[i], y[i]));
    }
  }
  if (count > 0) {
    auto [x1, x2] = std::minmax_element(x, x + count);
    auto [y1, y2] = std::minmax_element(y, y + count);
    PlotShape& s = r.shape;
    if (s.points == 0) {
      s.x1 = *x1, s.x2 = *x2, s.y1 = *y1, s.y2 = *y2;
    } else {
      s.x1 = std::min(s.x1, *x1), s.x2 = std::max(s.x2, *x2);
      s.y1 = std::min(s.y1, *y1), s.y2 = std::max(s.y2, *y2);
    }
    s.points += count;
    // Appending only widens a curve's extent, so the cached total can grow in place.
    if (boundsValid_) bounds_.Add(s);
  }
  MarkDirty();
  return 0;
}

void Graph::PutCurvePoints(Record& r, const double* x, const double* y, int count) {
  if (auto* c = qobject_cast<QCPCurve*>(r.curve)) {
    PutPoints(
        *c->data(), count, [&](int i) { return QCPCurveData(i, x[i], y[i]); },
        [&](QCPCurveData& p, int i) {
          // t follows the array index, so a parametric curve draws points exactly in the order
          // given.
          p.t = i;
          p.key = x[i];
          p.value = y[i];
        });
  } else {
    auto& d = *static_cast<QCPGraph*>(r.curve)->data();
    PutPoints(
        d, count, [&](int i) { return QCPGraphData(x[i], y[i]); },
        [&](QCPGraphData& p, int i) {
          p.key = x[i];
          p.value = y[i];
        });
    // In-place overwrites may leave graph keys unsorted; sorting restores the order the graph
    // draws in.
    if (!Ascending(x, count)) d.sort();
  }
  r.shape.points = count;
  if (count > 0) {
    auto [x1, x2] = std::minmax_element(x, x + count);
    auto [y1, y2] = std::minmax_element(y, y + count);
    r.shape.x1 = *x1, r.shape.x2 = *x2, r.shape.y1 = *y1, r.shape.y2 = *y2;
  } else {
    // An empty curve gets zero bounds, which Box::Add then ignores.
    r.shape.x1 = r.shape.x2 = r.shape.y1 = r.shape.y2 = 0;
  }
}

void Graph::Remove(Record& r) {
  if (r.item) Plot()->removeItem(r.item);
  if (r.curve) Plot()->removePlottable(r.curve);
  if (r.cloud) Plot()->removePlottable(r.cloud);
  // Nulling the pointers keeps a Record from naming objects already taken off the plot.
  r.item = nullptr;
  r.curve = nullptr;
  r.cloud = nullptr;
}

int Graph::Delete(int plot) {
  if (plot == kAllPlots) {
    // Newest first: the plot's own lists then shrink from their ends.
    for (auto it = plots_.rbegin(); it != plots_.rend(); ++it) Remove(it->second);
    plots_.clear();
    clouds_.clear();
    bounds_ = Box{};
    // An empty box is the true extent of nothing, so it can be marked valid without a rebuild.
    boundsValid_ = true;
  } else {
    auto it = plots_.find(plot);
    if (it == plots_.end()) return -1;
    // Forgetting the colour means a later PlotPoint in that colour starts a new cloud with a new
    // handle.
    if (it->second.cloud) clouds_.erase(it->second.shape.color);
    Remove(it->second);
    plots_.erase(it);
    boundsValid_ = false;
  }
  MarkDirty();
  return 0;
}

std::vector<PlotShape> Graph::Shapes() const {
  std::vector<PlotShape> out;
  out.reserve(plots_.size());
  for (const auto& [handle, r] : plots_) out.push_back(r.shape);
  return out;
}

bool Graph::DataRange(Axis axis, double& lo, double& hi) const {
  if (!boundsValid_) {
    // Rebuilt lazily from every shape after any delete or reset; this const method changes the
    // cache, so bounds_ and boundsValid_ must be writable from const code.
    bounds_ = Box{};
    for (const auto& [handle, r] : plots_) bounds_.Add(r.shape);
    boundsValid_ = true;
  }
  // False when nothing has extent, for example when the only plots are empty curves.
  if (!bounds_.any) return false;
  lo = axis == VAL_XAXIS ? bounds_.x1 : bounds_.y1;
  hi = axis == VAL_XAXIS ? bounds_.x2 : bounds_.y2;
  return true;
}

// Scaling, caption and cursor wrappers accept any PlotHost and return -1 when the control is
// missing or not a plot host.
int SetAxisScalingMode(int panel, int ctrl, Axis axis, AxisScaling mode, double min, double max) {
  PlotHost* h = HostOf(panel, ctrl);
  return h ? h->SetScaling(axis, mode, min, max) : -1;
}

int GetAxisScalingMode(int panel, int ctrl, Axis axis, AxisScaling& mode, double& min,
                       double& max) {
  PlotHost* h = HostOf(panel, ctrl);
  return h ? h->GetScaling(axis, mode, min, max) : -1;
}

int SetGraphCaption(int panel, int ctrl, const std::string& caption) {
  PlotHost* h = HostOf(panel, ctrl);
  if (!h) return -1;
  h->SetCaption(QString::fromStdString(caption));
  return 0;
}

std::string GetGraphCaption(int panel, int ctrl) {
  PlotHost* h = HostOf(panel, ctrl);
  return h ? h->Caption().toStdString() : std::string();
}

int PlotOval(int panel, int ctrl, double x1, double y1, double x2, double y2, int color,
             int fillColor) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->AddShape(PlotShape::Oval, x1, y1, x2, y2, color, fillColor) : -1;
}

int PlotRectangle(int panel, int ctrl, double x1, double y1, double x2, double y2, int color,
                  int fillColor) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->AddShape(PlotShape::Rectangle, x1, y1, x2, y2, color, fillColor) : -1;
}

// Lines have no fill; VAL_TRANSPARENT only fills the unused argument.
int PlotLine(int panel, int ctrl, double x1, double y1, double x2, double y2, int color) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->AddShape(PlotShape::Line, x1, y1, x2, y2, color, VAL_TRANSPARENT) : -1;
}

int PlotXY(int panel, int ctrl, const double* x, const double* y, int count, int color,
           PlotStyle style) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->AddCurve(x, y, count, color, style) : -1;
}

int PlotPoint(int panel, int ctrl, double x, double y, int color) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->AddPoint(x, y, color) : -1;
}

int SetPlotPoints(int panel, int ctrl, int plot, const double* x, const double* y, int count) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->SetCurvePoints(plot, x, y, count) : -1;
}

int AppendPlotPoints(int panel, int ctrl, int plot, const double* x, const double* y, int count) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->AppendCurvePoints(plot, x, y, count) : -1;
}

int DeleteGraphPlot(int panel, int ctrl, int plot) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->Delete(plot) : -1;
}

std::vector<PlotShape> GetGraphPlots(int panel, int ctrl) {
  Graph* g = GraphOf(panel, ctrl);
  return g ? g->Shapes() : std::vector<PlotShape>{};
}

int SetGraphCursor(int panel, int ctrl, int cursor, double x, double y) {
  PlotHost* h = HostOf(panel, ctrl);
  return h ? h->SetCursor(cursor, x, y) : -1;
}

int GetGraphCursor(int panel, int ctrl, int cursor, double& x, double& y) {
  PlotHost* h = HostOf(panel, ctrl);
  return h ? h->GetCursor(cursor, x, y) : -1;
}

void RefreshGraphs() {
  // The drawing calls above only mark their host dirty; the redraw itself happens here.
  PlotHost::RedrawMarked(false);
}

}  // namespace ui
