/*
 * Puts every modal popup behind one DialogProvider: QtDialogs shows real Qt dialogs, while
 * ScriptedDialogs answers from a queue and records what was asked. Dialogs, SetDialogProvider and
 * the *Popup wrappers send each call to the installed provider, or to the one shared Qt instance
 * when none is installed. Scripted answers are used strictly in queue order, and each must match
 * the kind of popup that asks for it. A mismatch or an empty queue records the popup as unexpected
 * and declines it.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/ui.h"
#include "ui/utf8.h"

namespace ui {

namespace {

// Converts with an explicit length, so embedded null bytes survive and the string need not be
// terminated.
QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

const QString kAllFiles = QStringLiteral("All files (*)");

// Parents each dialog to the focused window so it is modal to it; with no active window this is
// null and the dialog stands alone.
QWidget* ActiveParent() {
  return QApplication::activeWindow();
}

class QtDialogs : public DialogProvider {
 public:
  void Message(const std::string& title, const std::string& text) override {
    QMessageBox box(QMessageBox::NoIcon, Text(title), Text(text), QMessageBox::Ok, ActiveParent());
    box.exec();
  }

  int Confirm(const std::string& title, const std::string& text) override {
    QMessageBox box(QMessageBox::Question, Text(title), Text(text),
                    QMessageBox::Yes | QMessageBox::No, ActiveParent());
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box gives something other than Yes, so it counts as no.
    return box.exec() == QMessageBox::Yes ? 1 : 0;
  }

  int Prompt(const std::string& title, const std::string& text, std::string& answer,
             int maxLength) override {
    QInputDialog dlg(ActiveParent());
    dlg.setWindowTitle(Text(title));
    dlg.setLabelText(Text(text));
    dlg.setTextValue(Text(answer));
    // The field itself refuses what the program would cut off.
    if (maxLength > 0)
      if (auto* field = dlg.findChild<QLineEdit*>()) field->setMaxLength(maxLength);
    // A cancelled prompt leaves answer as it was.
    if (dlg.exec() != QDialog::Accepted) return 0;
    answer = dlg.textValue().toStdString();
    // Cut again after the dialog, since the field is only limited when findChild found the line
    // edit.
    if (maxLength > 0) answer = CutToChars(answer, static_cast<size_t>(maxLength));
    return 1;
  }

  int FileSelect(const FileSelectRequest& r, std::string& path) override {
    QFileDialog dlg(ActiveParent());
    // Qt's own dialog everywhere: a desktop's dialog may drop the proposed
    // name when it opens a file, and would differ from what is tested.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setWindowTitle(Text(r.title));
    if (!r.defaultDirectory.empty()) dlg.setDirectory(Text(r.defaultDirectory));
    QStringList filters;
    // Example: "*.ini;*.*" gives "*.ini" and "*.*"; empty pieces from ";;" or a trailing ";" are
    // dropped.
    for (const QString& f : Text(r.filterList).split(';', Qt::SkipEmptyParts))
      filters << f.trimmed();
    // A proposed name with wildcards is a filter of its own; a plain name is
    // only proposed, so the list still shows every file the filter admits.
    bool pattern = r.defaultFileSpec.find_first_of("*?") != std::string::npos;
    // With defaultFileSpec "*.ini" and filterList "*.txt", the list becomes "*.ini", "*.txt", All
    // files, and "*.ini" is selected first.
    if (pattern && !filters.contains(Text(r.defaultFileSpec)))
      filters.prepend(Text(r.defaultFileSpec));
    // The extension is never restricted: any file can be shown and chosen.
    if (!filters.contains("*") && !filters.contains(kAllFiles)) filters << kAllFiles;
    dlg.setNameFilters(filters);
    // filters holds at least one entry here, because All files is appended when neither "*" nor it
    // is present, so first() has an element.
    dlg.selectNameFilter(filters.first());
    bool save = r.mode == VAL_SAVE_BUTTON;
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Without permission to make directories the dialog's model is read-only, which keeps the user
    // from creating or renaming folders in it.
    dlg.setOption(QFileDialog::ReadOnly, !r.allowMakeDirectory);
    // The program asks itself before it overwrites.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!r.defaultFileSpec.empty() && !pattern) dlg.selectFile(Text(r.defaultFileSpec));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
      return VAL_NO_FILE_SELECTED;
    QString chosen = dlg.selectedFiles().first();
    path = chosen.toStdString();
    // Tells an existing file from a new name typed in save mode; since overwrite confirmation is
    // off, the caller decides what to do with an existing file.
    return QFileInfo::exists(chosen) ? VAL_EXISTING_FILE_SELECTED : VAL_NEW_FILE_SELECTED;
  }

  int Menu(const std::vector<MenuEntry>& entries) override {
    QMenu menu(ActiveParent());
    std::vector<QAction*> actions;
    for (const MenuEntry& e : entries) {
      // Separators take a slot too, so the index returned counts them and lines up one to one with
      // entries.
      QAction* a = e.separator ? menu.addSeparator() : menu.addAction(Text(e.label));
      a->setEnabled(!e.separator && !e.dimmed);
      actions.push_back(a);
    }
    // exec returns null when the menu is dismissed; null matches no action, giving -1.
    QAction* chosen = menu.exec(QCursor::pos());
    for (size_t i = 0; i < actions.size(); ++i)
      if (actions[i] == chosen) return static_cast<int>(i);
    return -1;
  }

  int PrintSetup(PrinterChoice& choice) override {
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer the dialog offers the PDF file at once, with a name.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(Text(GetProjectDir() + "/RarevScreenShot.pdf"));
    }
    QPrintDialog dlg(&printer, ActiveParent());
    dlg.setWindowTitle("Print");
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dlg.exec() != QDialog::Accepted) return 0;
    // Reset first so nothing from an earlier use lingers; only one of outputFile and printerName
    // is filled.
    choice = PrinterChoice{};
    if (printer.outputFormat() == QPrinter::PdfFormat)
      choice.outputFile = printer.outputFileName().toStdString();
    else
      choice.printerName = printer.printerName().toStdString();
    choice.copies = printer.copyCount();
    choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return 1;
  }
};

// Created on first call and shared by Dialogs and PlatformDialogs, so both reach the same
// instance.
QtDialogs& QtProvider() {
  static QtDialogs d;
  return d;
}

// Null selects the Qt dialogs; the provider is not owned, so it must outlive its installation.
DialogProvider* gProvider = nullptr;

}  // namespace

DialogProvider& Dialogs() {
  return gProvider ? *gProvider : QtProvider();
}
DialogProvider& PlatformDialogs() {
  return QtProvider();
}
void SetDialogProvider(DialogProvider* provider) {
  gProvider = provider;
}

// Returns 0 whatever the dialog does.
int MessagePopup(const std::string& title, const std::string& text) {
  Dialogs().Message(title, text);
  return 0;
}
int ConfirmPopup(const std::string& title, const std::string& text) {
  return Dialogs().Confirm(title, text);
}
int PromptPopup(const std::string& title, const std::string& text, std::string& answer,
                int maxLength) {
  return Dialogs().Prompt(title, text, answer, maxLength);
}
int FileSelectPopup(const FileSelectRequest& request, std::string& path) {
  return Dialogs().FileSelect(request, path);
}

// ---- scripted ---------------------------------------------------------------

void ScriptedDialogs::QueueConfirm(int answer) {
  // Each queued answer carries the popup kind it may answer, which NextAnswer checks.
  answers_.push_back({"confirm", answer, {}});
}
void ScriptedDialogs::QueuePrompt(int result, const std::string& answer) {
  answers_.push_back({"prompt", result, answer});
}
void ScriptedDialogs::QueueFile(int result, const std::string& path) {
  answers_.push_back({"file", result, path});
}
void ScriptedDialogs::QueuePrint(int result, const std::string& pdfPath) {
  answers_.push_back({"print", result, pdfPath});
}

void ScriptedDialogs::QueueMenu(const std::string& label) {
  // A menu answer names the label to pick, not an index; its result is unused.
  answers_.push_back({"menu", 0, label});
}

bool ScriptedDialogs::NextAnswer(const std::string& kind, Answer& out, const Popup& popup) {
  // Only the front answer is checked: a wrong kind is not skipped but stays queued, so every later
  // answer waits behind it.
  if (answers_.empty() || answers_.front().kind != kind) {
    unexpected_.push_back(popup);
    return false;
  }
  out = answers_.front();
  answers_.pop_front();
  return true;
}

void ScriptedDialogs::Message(const std::string& title, const std::string& text) {
  // A message needs no answer, so it takes nothing from the queue and is never unexpected.
  seen_.push_back({"message", title, text});
}

int ScriptedDialogs::Confirm(const std::string& title, const std::string& text) {
  Popup p{"confirm", title, text};
  seen_.push_back(p);
  Answer a;
  // A declined confirm reads as no.
  return NextAnswer("confirm", a, p) ? a.result : 0;
}

int ScriptedDialogs::Prompt(const std::string& title, const std::string& text, std::string& answer,
                            int maxLength) {
  Popup p{"prompt", title, text};
  seen_.push_back(p);
  Answer a;
  if (!NextAnswer("prompt", a, p)) return 0;
  // A zero result leaves answer untouched, as a cancelled Qt prompt does.
  if (a.result)
    answer = maxLength > 0 ? CutToChars(a.text, static_cast<size_t>(maxLength)) : a.text;
  return a.result;
}

int ScriptedDialogs::FileSelect(const FileSelectRequest& request, std::string& path) {
  // The default directory is recorded in the popup's text field.
  Popup p{"file", request.title, request.defaultDirectory};
  seen_.push_back(p);
  fileRequests_.push_back(request);
  Answer a;
  if (!NextAnswer("file", a, p)) return VAL_NO_FILE_SELECTED;
  // A scripted cancel leaves path unchanged.
  if (a.result != VAL_NO_FILE_SELECTED) path = a.text;
  return a.result;
}

int ScriptedDialogs::Menu(const std::vector<MenuEntry>& entries) {
  // Menus go to menus_, not to seen_; when unanswered, the popup lands in unexpected_ with one
  // entry per line and "-" for each separator.
  menus_.push_back(entries);
  Popup p{"menu", "", {}};
  for (const MenuEntry& e : entries) p.text += (e.separator ? "-" : e.label) + "\n";
  Answer a;
  if (!NextAnswer("menu", a, p)) return -1;
  // A dimmed entry cannot be chosen: the menu closes with nothing done.
  for (size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].separator && entries[i].label == a.text)
      return entries[i].dimmed ? -1 : static_cast<int>(i);
  return -1;
}

int ScriptedDialogs::PrintSetup(PrinterChoice& choice) {
  Popup p{"print", "Print", ""};
  seen_.push_back(p);
  Answer a;
  // A declined or zero answer leaves choice untouched.
  if (!NextAnswer("print", a, p) || a.result == 0) return 0;
  choice = PrinterChoice{};
  // A scripted print always goes to a file; the other fields keep the defaults of PrinterChoice.
  choice.outputFile = a.text;
  return 1;
}

std::vector<ScriptedDialogs::Popup> ScriptedDialogs::Take() {
  std::vector<Popup> out;
  // Swapping empties seen_, while unexpected_, fileRequests_, menus_ and the queue stay as they
  // are.
  out.swap(seen_);
  return out;
}

}  // namespace ui
