// The popups of a picture run: every popup the walk through the program
// expects is answered from a queue; the ones the guide shows appear as the real
// dialogs and wait on screen until their picture has been taken.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs.h"

class ShotDialogs : public ui::DialogProvider {
 public:
  // `real` shows the dialogs on screen (the program's own).
  explicit ShotDialogs(ui::DialogProvider& real) : real_(real) {}

  // The next popup of this kind ("message", "confirm", "prompt", "file", "menu",
  // "print") gets this answer. With `shot` the real dialog is shown and waits
  // until the picture of that name is taken. A message with a `title` matches
  // only a message of that title; messages nobody expects are logged, not shown.
  void Expect(const std::string& kind, int result, const std::string& text = {},
              const std::string& shot = {}, const std::string& title = {});

  // A real dialog on screen that waits for its picture.
  struct Waiting {
    std::string shot;
    std::function<void()> answer;        // closes the dialog with the queued answer
    std::function<void()> prepare = {};  // fills the dialog in before the picture, as a user would
  };
  std::optional<Waiting>& Pending() { return pending_; }

  // Popups that came although none was expected, or answers never asked for.
  std::vector<std::string> Problems() const;

  void Message(const std::string& title, const std::string& text) override;
  int Confirm(const std::string& title, const std::string& text) override;
  int Prompt(const std::string& title, const std::string& text, std::string& answer,
             int maxLength) override;
  int FileSelect(const ui::FileSelectRequest& request, std::string& path) override;
  int Menu(const std::vector<ui::MenuEntry>& entries) override;
  int PrintSetup(ui::PrinterChoice& choice) override;

 private:
  struct Answer {
    std::string kind;
    int result = 0;
    std::string text;
    std::string shot;
    std::string title;
  };
  std::optional<Answer> Next(const std::string& kind, const std::string& title,
                             const std::string& text);

  ui::DialogProvider& real_;
  std::deque<Answer> answers_;
  std::optional<Waiting> pending_;
  std::vector<std::string> unexpected_;
};
