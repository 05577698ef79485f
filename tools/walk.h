// A walk through the program for its pictures: steps run one after the other
// from a timer inside the program's own event loop. A step fires what a click
// fires (possibly a loop that runs until a later step stops it), waits until
// the program shows the state it wants, and may take a picture of the window.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "shot_dialogs.h"

struct Step {
  std::string what;
  std::function<void()> action;  // runs on its own turn of the event loop; may block
  std::function<bool()> until;   // the step is done when this holds
  double minSeconds = 0;         // and at least this long after the action began
  double timeout = 30;
  std::string shot;  // a picture taken once the step is done
};

class Walk : public QObject {
 public:
  Walk(ShotDialogs& dialogs, std::string outDir, std::vector<std::string> only);

  void Add(Step step) { steps_.push_back(std::move(step)); }
  // Fires `action` (a step with nothing to wait for).
  void Do(const std::string& what, std::function<void()> action);
  void WaitFor(const std::string& what, std::function<bool()> until, double timeout = 30);
  void Pause(double seconds);
  void Shot(const std::string& name);

  // Runs the steps; the event loop is asked to quit after the last one.
  void Start();
  int Failures() const { return failures_; }

 private:
  void Tick();
  void Fail(const std::string& why);
  bool Wanted(const std::string& shot) const;
  void Grab(const std::string& name);

  ShotDialogs& dialogs_;
  std::string outDir_;
  std::vector<std::string> only_;
  std::vector<Step> steps_;
  size_t current_ = 0;
  bool dispatched_ = false;
  bool started_ = false;
  double startedAt_ = 0;
  double refreshedAt_ = -1;
  double pendingSince_ = -1;
  int failures_ = 0;
  QTimer timer_;
};
