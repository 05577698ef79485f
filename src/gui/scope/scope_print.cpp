/*
 * Builds and prints a one-page scope report. BuildPage fills a report with date, time and
 * page-number headers, a large title, the program title, the panel ID and comment when present,
 * and the image of the scope panel. PrintScopeGraph creates the report, prints only when the
 * printer dialog returns 1 with a named device, and discards the report on every path after it was
 * created.
 */
#include "gui/scope/scope_print.h"

#include "Colmira3V42.h"
#include "Colmira3V42_uir.h"
#include "gui/shell/shell.h"
#include "ui/dialogs.h"
#include "ui/report.h"
#include "ui/ui.h"
#include "ui/utf8.h"

namespace {

void BuildPage(int report) {
  ui::SetReportAttribute(report, ui::REPORT_ATTR_HEADER_LEFT, "<shortdate>");
  ui::SetReportAttribute(report, ui::REPORT_ATTR_HEADER_RIGHT, "<time>");
  ui::SetReportAttribute(report, ui::REPORT_ATTR_FOOTER_CENTRE, "<pagenofm>");
  // These are set before the appends that should use them: 20 points for the title, then 10 for
  // everything after it.
  ui::SetReportTextAttribute(report, ui::REPORT_TEXT_COLOR, 0.0);
  ui::SetReportTextAttribute(report, ui::REPORT_TEXT_FONT_NAME, "Arial");
  ui::SetReportTextAttribute(report, ui::REPORT_TEXT_POINT_SIZE, 20.0);
  ui::AppendReportLine(report, "Rarev Screen Shot");
  ui::SetReportTextAttribute(report, ui::REPORT_TEXT_POINT_SIZE, 10.0);
  ui::AppendReportLine(report, kProgramTitle);
  std::string id = ui::GetCtrlString(MainTab(kPageComm), TABCOMM_STR_ID);
  if (!id.empty()) ui::AppendReportLine(report, "PANEL ID: " + id);
  ui::AppendReportNewLine(report);
  // The comment is cut to kScopeCommentChars characters. An empty comment leaves out the COMMENT
  // block and its blank line.
  std::string comment = ui::CutToChars(
      ui::GetCtrlString(MainTab(kPageScope), TABSCOPE_TEXTBOX_COMMENT), kScopeCommentChars);
  if (!comment.empty()) {
    ui::AppendReportLine(report, "COMMENT:");
    ui::AppendReportLine(report, comment);
    ui::AppendReportNewLine(report);
  }
  ui::AppendReportPanelImage(report, gShell.scopep, "Panel");
}

}  // namespace

void PrintScopeGraph() {
  int report = ui::NewReport();
  if (report < 0) {
    ui::MessagePopup("ERROR", "Could not prepare the printout...");
    return;
  }
  BuildPage(report);
  ui::PrinterChoice printer;
  // Cancel, or a choice with no device name, prints nothing and shows no message.
  if (ui::PrintDialogPopup(printer) == 1 && !printer.DeviceName().empty()) {
    int result = ui::PrintReport(report, printer);
    // Only a result of 0 counts as success.
    ui::MessagePopup("Info!", result == 0 ? "Print successful!" : "Print error ");
  }
  ui::DiscardReport(report);
}
