#include "walk.h"

#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "ui/ui.h"

namespace {

// Time a dialog or a repainted graph is given to reach the screen.
constexpr double kSettleSeconds = 0.5;

// Everything the picture should hold: the main window and whatever window or
// popup of the program is open over it.
QRect PictureArea() {
  QRect area;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::ToolTip) area |= w->frameGeometry();
  if (QScreen* s = QGuiApplication::primaryScreen()) area &= s->geometry();
  return area;
}

}  // namespace

Walk::Walk(ShotDialogs& dialogs, std::string outDir, std::vector<std::string> only)
    : dialogs_(dialogs), outDir_(std::move(outDir)), only_(std::move(only)) {
  timer_.setInterval(25);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void Walk::Do(const std::string& what, std::function<void()> action) {
  Add({what, std::move(action), {}, 0, 30, {}});
}

void Walk::WaitFor(const std::string& what, std::function<bool()> until, double timeout) {
  Add({what, {}, std::move(until), 0, timeout, {}});
}

void Walk::Pause(double seconds) {
  Add({"pause", {}, {}, seconds, seconds + 30, {}});
}

void Walk::Shot(const std::string& name) {
  Add({"picture " + name, {}, {}, 0, 30, name});
}

void Walk::Start() {
  timer_.start();
}

bool Walk::Wanted(const std::string& shot) const {
  return only_.empty() || std::find(only_.begin(), only_.end(), shot) != only_.end();
}

void Walk::Grab(const std::string& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect area = PictureArea();
  if (!screen || area.isEmpty()) return Fail("nothing on screen for " + name);
  QPixmap pixmap = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  std::string path = outDir_ + "/" + name + ".png";
  if (!pixmap.save(QString::fromStdString(path), "PNG")) return Fail("cannot write " + path);
  std::printf("picture %s (%dx%d)\n", path.c_str(), area.width(), area.height());
  std::fflush(stdout);
}

void Walk::Fail(const std::string& why) {
  ++failures_;
  std::fprintf(stderr, "guide_shots: step %zu (%s): %s\n", current_ + 1,
               current_ < steps_.size() ? steps_[current_].what.c_str() : "end", why.c_str());
  // A walk that went astray cannot be trusted to end its loops: leave at once.
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(1);
}

void Walk::Tick() {
  double now = ui::Timer();
  // A real dialog waits on screen for its picture, then gets its answer.
  if (auto& waiting = dialogs_.Pending()) {
    if (pendingSince_ < 0) {
      pendingSince_ = now;
      if (waiting->prepare) waiting->prepare();
    }
    if (now - pendingSince_ < kSettleSeconds) return;
    if (Wanted(waiting->shot)) Grab(waiting->shot);
    auto answer = waiting->answer;
    waiting.reset();
    pendingSince_ = -1;
    answer();
    return;
  }
  if (current_ >= steps_.size()) {
    timer_.stop();
    for (const std::string& p : dialogs_.Problems()) {
      ++failures_;
      std::fprintf(stderr, "guide_shots: %s\n", p.c_str());
    }
    ui::QuitUserInterface(failures_ ? 1 : 0);
    return;
  }
  Step& step = steps_[current_];
  if (!dispatched_) {
    dispatched_ = true;
    std::printf("step %zu: %s\n", current_ + 1, step.what.c_str());
    std::fflush(stdout);
    if (step.action) {
      // On a turn of its own: the action may run a loop that processes events,
      // and this timer must go on firing inside it.
      QTimer::singleShot(0, this, [this, action = step.action] {
        started_ = true;
        startedAt_ = ui::Timer();
        action();
      });
    } else {
      started_ = true;
      startedAt_ = now;
    }
    return;
  }
  if (!started_) return;
  double elapsed = now - startedAt_;
  if (elapsed < step.minSeconds) return;
  if (step.until && !step.until()) {
    if (elapsed > step.timeout) Fail("the program did not get there in time");
    return;
  }
  if (!step.shot.empty() && Wanted(step.shot)) {
    if (refreshedAt_ < 0) {
      ui::RefreshGraphs();
      refreshedAt_ = now;
      return;
    }
    if (now - refreshedAt_ < kSettleSeconds) return;
    Grab(step.shot);
  }
  refreshedAt_ = -1;
  dispatched_ = false;
  started_ = false;
  ++current_;
}
