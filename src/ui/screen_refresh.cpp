#include "ui/screen_refresh.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "ui/plots.h"
#include "ui/ui.h"

namespace ui {

namespace {

constexpr qint64 kRefreshMs = 33;
// Refresh points further apart than this belong to no running link loop.
constexpr qint64 kLoopGapMs = 250;

class Refresher : public QObject {
 public:
  Refresher() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { OnTimer(); });
    sinceFlush_.start();
  }

  // The lists keep their memory from one refresh to the next; a refresh marks
  // a few dozen widgets at most, so a look along the list is quick.
  void MarkWidget(QWidget* w) {
    for (const auto& m : widgets_)
      if (m.data() == w) return;
    widgets_.push_back(w);
    Soon();
  }

  // Bars wait for the refresh with their new value beside them.
  void MarkBar(QProgressBar* bar, int value) {
    for (PendingBar& b : bars_)
      if (b.bar == bar) {
        b.value = value;
        return;
      }
    bars_.push_back({bar, value});
    MarkWidget(bar);
  }

  const int* PendingBarValue(const QProgressBar* bar) const {
    for (const PendingBar& b : bars_)
      if (b.bar == bar) return &b.value;
    return nullptr;
  }

  // The next refresh comes one refresh period after the last one, or at once
  // after a quiet spell: marks made together are still painted together, as
  // the timer's turn comes after the work that made them.
  void Soon() {
    pending_ = true;
    if (!timer_.isActive()) Arm(kRefreshMs - sinceFlush_.elapsed());
  }

  void Point() {
    if (sincePoint_.isValid()) pointGapMs_ = sincePoint_.elapsed();
    sincePoint_.start();
    if (pending_ && sinceFlush_.elapsed() >= kRefreshMs) Flush();
  }

 private:
  void Arm(qint64 ms) { timer_.start(static_cast<int>(std::clamp<qint64>(ms, 0, kRefreshMs))); }

  // While a link loop runs, its requests come at a steady pace, and the refresh
  // waits for the next one: painting right after a request went out never holds
  // back the exchange. When the next request is overdue by half a gap, the loop
  // has ended (a connect or a GET is done) and the refresh comes at once.
  void OnTimer() {
    if (!pending_) return;
    qint64 sinceFlush = sinceFlush_.elapsed();
    if (sinceFlush < kRefreshMs) {
      Arm(kRefreshMs - sinceFlush);
      return;
    }
    if (sincePoint_.isValid() && pointGapMs_ < kLoopGapMs) {
      qint64 loopEnds = pointGapMs_ + pointGapMs_ / 2 + 1;
      qint64 sincePoint = sincePoint_.elapsed();
      if (sincePoint < loopEnds) {
        Arm(loopEnds - sincePoint);
        return;
      }
    }
    Flush();
  }

  void Flush() {
    pending_ = false;
    sinceFlush_.restart();
    flushing_.swap(widgets_);
    for (auto& w : flushing_)
      if (w && !qobject_cast<QProgressBar*>(w.data())) w->update();
    flushing_.clear();
    for (PendingBar& b : bars_)
      if (b.bar) b.bar->setValue(b.value);
    bars_.clear();
    PlotHost::RedrawMarked(true);
    // Painted now, in one pass: at a refresh point the line is busy with the
    // request and its reply, while the next turn of the event loop may come only
    // once the reply is complete, and the paint would then hold it back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  }

  QTimer timer_;
  QElapsedTimer sinceFlush_;
  QElapsedTimer sincePoint_;
  qint64 pointGapMs_ = kLoopGapMs;  // between the last two refresh points
  bool pending_ = false;
  struct PendingBar {
    QPointer<QProgressBar> bar;
    int value = 0;
  };
  std::vector<QPointer<QWidget>> widgets_;
  std::vector<QPointer<QWidget>> flushing_;
  std::vector<PendingBar> bars_;
};

Refresher& TheRefresher() {
  static Refresher* r = new Refresher;
  return *r;
}

}  // namespace

void RepaintSoon(QWidget* w) {
  TheRefresher().MarkWidget(w);
}

void ScreenRefreshSoon() {
  TheRefresher().Soon();
}

void ScreenRefreshPoint() {
  TheRefresher().Point();
}

void SetBarValueSoon(QProgressBar* bar, int value) {
  if (value == BarValue(bar)) return;
  TheRefresher().MarkBar(bar, value);
}

int BarValue(const QProgressBar* bar) {
  const int* pending = TheRefresher().PendingBarValue(bar);
  return pending ? *pending : bar->value();
}

}  // namespace ui
