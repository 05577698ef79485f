/*
 * Stands in for the program's dialog provider during a picture run: each popup request is matched
 * against the front of the queue that Expect fills. A matched popup without a shot is answered at
 * once and nothing appears on screen. A matched popup with a shot goes to the real provider, after
 * pending_ gets a Waiting whose closures the walk runs on its timer: prepare before the picture,
 * answer after it. Mismatches become problems unless they are messages, and Problems also reports
 * each queued answer that was never asked for.
 */
#include "shot_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <cstdio>

namespace {

// The closures below run later, while the real dialog is on screen, so they find it as the active
// modal widget.
QWidget* ModalOnScreen() {
  return QApplication::activeModalWidget();
}

// Does nothing when the modal widget is not a message box or has no such button.
void ClickBox(QMessageBox::StandardButton which) {
  if (auto* box = qobject_cast<QMessageBox*>(ModalOnScreen()))
    if (QAbstractButton* b = box->button(which)) b->click();
}

}  // namespace

void ShotDialogs::Expect(const std::string& kind, int result, const std::string& text,
                         const std::string& shot, const std::string& title) {
  answers_.push_back({kind, result, text, shot, title});
}

std::vector<std::string> ShotDialogs::Problems() const {
  std::vector<std::string> out = unexpected_;
  for (const Answer& a : answers_) out.push_back("never asked: " + a.kind + " " + a.title);
  return out;
}

std::optional<ShotDialogs::Answer> ShotDialogs::Next(const std::string& kind,
                                                     const std::string& title,
                                                     const std::string& text) {
  std::printf("popup %s: %s | %s\n", kind.c_str(), title.c_str(), text.c_str());
  std::fflush(stdout);
  // Kind must always match, title only when the queued one is non-empty: Expect("confirm", 1, {},
  // {}, "CALCULATE OFFSET") matches only a confirm of that title. A mismatch leaves the front in
  // place, so the queue is consumed strictly in order.
  if (answers_.empty() || answers_.front().kind != kind ||
      (!answers_.front().title.empty() && answers_.front().title != title)) {
    // A message needs no answer; any other popup nobody expected is a change
    // in the program that the walk does not know yet.
    if (kind != "message") unexpected_.push_back("unexpected " + kind + ": " + title);
    return std::nullopt;
  }
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

void ShotDialogs::Message(const std::string& title, const std::string& text) {
  auto a = Next("message", title, text);
  // A message without a matching shot answer is only logged by Next and never shown.
  if (!a || a->shot.empty()) return;
  pending_ = Waiting{a->shot, [] { ClickBox(QMessageBox::Ok); }};
  real_.Message(title, text);
}

int ShotDialogs::Confirm(const std::string& title, const std::string& text) {
  auto a = Next("confirm", title, text);
  if (!a) return 0;
  // The queued result is returned as if the user had answered, with no dialog.
  if (a->shot.empty()) return a->result;
  int yes = a->result;
  pending_ = Waiting{a->shot, [yes] { ClickBox(yes ? QMessageBox::Yes : QMessageBox::No); }};
  // The program sees the real dialog's result; the closure clicks Yes or No so that it equals the
  // queued one.
  return real_.Confirm(title, text);
}

int ShotDialogs::Prompt(const std::string& title, const std::string& text, std::string& answer,
                        int maxLength) {
  auto a = Next("prompt", title, text);
  if (!a) return 0;
  if (a->shot.empty()) {
    if (a->result) answer = a->text;
    return a->result;
  }
  Answer given = *a;
  pending_ = Waiting{a->shot, [given] {
                       auto* dlg = qobject_cast<QInputDialog*>(ModalOnScreen());
                       if (!dlg) return;
                       dlg->setTextValue(QString::fromStdString(given.text));
                       if (given.result)
                         dlg->accept();
                       else
                         dlg->reject();
                     }};
  return real_.Prompt(title, text, answer, maxLength);
}

int ShotDialogs::FileSelect(const ui::FileSelectRequest& request, std::string& path) {
  // The default directory is what gets logged as the popup's text.
  auto a = Next("file", request.title, request.defaultDirectory);
  if (!a) return ui::VAL_NO_FILE_SELECTED;
  if (a->shot.empty()) {
    if (a->result != ui::VAL_NO_FILE_SELECTED) path = a->text;
    return a->result;
  }
  Answer given = *a;
  // Runs before the picture: opens the folder of the queued path and types its file name, as a
  // user would.
  auto type = [given] {
    auto* dlg = qobject_cast<QFileDialog*>(ModalOnScreen());
    if (!dlg || given.result == ui::VAL_NO_FILE_SELECTED) return;
    QFileInfo chosen(QString::fromStdString(given.text));
    dlg->setDirectory(chosen.absolutePath());
    if (auto* name = dlg->findChild<QLineEdit*>("fileNameEdit"))
      name->setText(chosen.fileName());
    else
      dlg->selectFile(chosen.absoluteFilePath());
  };
  auto answer = [given] {
    auto* dlg = qobject_cast<QFileDialog*>(ModalOnScreen());
    if (!dlg) return;
    if (given.result == ui::VAL_NO_FILE_SELECTED)
      dlg->reject();
    else
      static_cast<QDialog*>(dlg)->accept();  // as the OK button does
  };
  pending_ = Waiting{a->shot, answer, type};
  return real_.FileSelect(request, path);
}

int ShotDialogs::Menu(const std::vector<ui::MenuEntry>& entries) {
  std::string items;
  // Builds the logged text, with separators as "-", e.g. "A; -; B; ".
  for (const auto& e : entries) items += (e.separator ? "-" : e.label) + "; ";
  auto a = Next("menu", "", items);
  if (!a) return -1;
  if (a->shot.empty()) {
    // The answer text names the entry: the first enabled, non-separator entry with that label is
    // chosen, else -1.
    for (size_t i = 0; i < entries.size(); ++i)
      if (!entries[i].separator && !entries[i].dimmed && entries[i].label == a->text)
        return static_cast<int>(i);
    return -1;
  }
  // A menu in a picture is closed unused afterwards.
  pending_ = Waiting{a->shot, [] {
                       if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                         m->close();
                     }};
  return real_.Menu(entries);
}

int ShotDialogs::PrintSetup(ui::PrinterChoice& choice) {
  // The title is always "Print", so an Expect with another title never matches here.
  auto a = Next("print", "Print", "");
  if (!a) return 0;
  if (a->shot.empty()) {
    if (!a->result) return 0;
    // Starts from a default choice and sets only the output file from the queued text.
    choice = ui::PrinterChoice{};
    choice.outputFile = a->text;
    return 1;
  }
  int print = a->result;
  pending_ = Waiting{a->shot, [print] {
                       auto* dlg = qobject_cast<QPrintDialog*>(ModalOnScreen());
                       if (!dlg) return;
                       if (print)
                         dlg->accept();
                       else
                         dlg->reject();
                     }};
  return real_.PrintSetup(choice);
}
