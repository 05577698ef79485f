// Strip charts: each trace keeps a ring of the newest points-per-screen
// samples. A feed writes into the rings; the redraw rewrites the values of the
// shown points in place, so a full chart takes new data without allocating.
#include <algorithm>
#include <limits>

#include "qcustomplot.h"
#include "ui/plots.h"
#include "ui/registry.h"

namespace ui {

namespace {

// Null both when no control has these numbers and when the control there is not a strip chart;
// every public call below returns -1 (or an empty list) in either case.
StripChart* StripOf(int panel, int ctrl) {
  Control* c = FindControl(panel, ctrl);
  return c ? dynamic_cast<StripChart*>(c->widget.data()) : nullptr;
}

}  // namespace

StripChart::StripChart(QWidget* parent) : PlotHost(parent) {}

void StripChart::ApplyLayoutProperties() {
  QVariant pps = property("pointsPerScreen");
  if (pps.isValid()) pointsPerScreen_ = pps.toInt();
  // Any value below 2, or a missing property read as 0, falls back to 101 points.
  if (pointsPerScreen_ < 2) pointsPerScreen_ = 101;
  ApplyCommonLayoutProperties(0, pointsPerScreen_ - 1, 0, 4096);
  QStringList colors = property("traceColors").toString().split(',', Qt::SkipEmptyParts);
  QStringList names = property("traceNames").toString().split(',', Qt::SkipEmptyParts);
  // One trace per listed colour or name, whichever list is longer; a trace without a colour, or
  // with one QColor cannot parse, is drawn black.
  int n = static_cast<int>(std::max(colors.size(), names.size()));
  for (int i = 0; i < n; ++i) {
    QCPGraph* g = Plot()->addGraph();
    QColor c = i < colors.size() ? QColor(colors[i].trimmed()) : QColor(Qt::black);
    g->setPen(QPen(c.isValid() ? c : QColor(Qt::black), 1));
    if (i < names.size()) g->setName(names[i].trimmed());
    g->setSelectable(QCP::stNone);
    graphs_.push_back(g);
  }
  rings_.assign(graphs_.size(), std::vector<double>(static_cast<size_t>(pointsPerScreen_)));
  head_ = filled_ = 0;
}

// Age 0 is the oldest sample kept. With 5 points, head 2 and the ring full, the oldest sits at
// index 2 and age 4 at index 1; with 3 filled and head 3, the oldest is at index 0.
double StripChart::Sample(size_t trace, int age) const {
  int oldest = (head_ - filled_ + pointsPerScreen_) % pointsPerScreen_;
  return rings_[trace][static_cast<size_t>((oldest + age) % pointsPerScreen_)];
}

int StripChart::Append(const double* values, int count) {
  int n = static_cast<int>(rings_.size());
  if (n == 0 || count < 0 || (count > 0 && !values)) return -1;
  // Values come interleaved, one per trace for each sample. With 2 traces a count of 7 gives 3
  // samples, and the odd last value is ignored.
  int samples = count / n;
  // Only the newest screenful can be shown.
  for (int s = std::max(0, samples - pointsPerScreen_); s < samples; ++s) {
    const double* v = values + static_cast<ptrdiff_t>(s) * n;
    for (int t = 0; t < n; ++t) rings_[static_cast<size_t>(t)][static_cast<size_t>(head_)] = v[t];
    head_ = (head_ + 1) % pointsPerScreen_;
    filled_ = std::min(filled_ + 1, pointsPerScreen_);
  }
  // A live loop feeds a chart far more often than the screen shows it.
  graphsBehind_ = true;
  MarkDirty();
  return 0;
}

// Syncing here rather than in Append lets many feeds between two refreshes cost one rewrite of the
// graph data.
void StripChart::PrepareRedraw() {
  if (!graphsBehind_) return;
  graphsBehind_ = false;
  SyncGraphs();
}

void StripChart::SyncGraphs() {
  for (size_t t = 0; t < graphs_.size(); ++t) {
    QCPGraphDataContainer& d = *graphs_[t]->data();
    // The container is emptied and rebuilt only when it holds more points than the rings.
    // Otherwise it grows to at most pointsPerScreen_ keys, 0 upwards, and stays that size once the
    // rings are full.
    if (d.size() > filled_) d.clear();
    while (d.size() < filled_) d.add(QCPGraphData(d.size(), 0));
    int age = 0;
    // Key 0 gets the oldest sample, so the newest is drawn on the right.
    for (auto it = d.begin(); it != d.end(); ++it) it->value = Sample(t, age++);
  }
}

void StripChart::Clear() {
  head_ = filled_ = 0;
  // The graphs are already empty, so there is nothing left to sync.
  graphsBehind_ = false;
  for (QCPGraph* g : graphs_) g->data()->clear();
  MarkDirty();
}

int StripChart::SetPointsPerScreen(int points) {
  if (points < 2) return -1;
  if (points != pointsPerScreen_) {
    // The newest samples that fit stay, oldest first from the left.
    std::vector<std::vector<double>> kept = Traces();
    int keep = std::min(filled_, points);
    pointsPerScreen_ = points;
    for (size_t t = 0; t < rings_.size(); ++t) {
      rings_[t].assign(static_cast<size_t>(points), 0.0);
      std::copy(kept[t].end() - keep, kept[t].end(), rings_[t].begin());
    }
    filled_ = keep;
    // When the screen is full, head wraps to 0, the oldest slot, which the next sample replaces.
    head_ = keep % points;
    graphsBehind_ = false;
    // Synced at once because the graph data may hold more points than the new screen.
    SyncGraphs();
  }
  if (ScalingMode(VAL_XAXIS) == VAL_MANUAL) Plot()->xAxis->setRange(0, points - 1);
  MarkDirty();
  return 0;
}

std::vector<std::vector<double>> StripChart::Traces() const {
  std::vector<std::vector<double>> out(rings_.size());
  for (size_t t = 0; t < rings_.size(); ++t) {
    out[t].reserve(static_cast<size_t>(filled_));
    for (int age = 0; age < filled_; ++age) out[t].push_back(Sample(t, age));
  }
  return out;
}

// The x range covers the whole screen even while it is only partly filled.
bool StripChart::DataRange(Axis axis, double& lo, double& hi) const {
  if (filled_ == 0) return false;
  if (axis == VAL_XAXIS) {
    lo = 0;
    hi = pointsPerScreen_ - 1;
    return true;
  }
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  for (size_t t = 0; t < rings_.size(); ++t)
    for (int age = 0; age < filled_; ++age) {
      double v = Sample(t, age);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  return true;
}

int PlotStripChart(int panel, int ctrl, const double* values, int count) {
  StripChart* s = StripOf(panel, ctrl);
  return s ? s->Append(values, count) : -1;
}

int ClearStripChart(int panel, int ctrl) {
  StripChart* s = StripOf(panel, ctrl);
  if (!s) return -1;
  s->Clear();
  return 0;
}

int SetPointsPerScreen(int panel, int ctrl, int points) {
  StripChart* s = StripOf(panel, ctrl);
  return s ? s->SetPointsPerScreen(points) : -1;
}

std::vector<std::vector<double>> GetStripChartTraces(int panel, int ctrl) {
  StripChart* s = StripOf(panel, ctrl);
  return s ? s->Traces() : std::vector<std::vector<double>>{};
}

}  // namespace ui
