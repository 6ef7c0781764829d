#pragma once
// Answers to the print dialog in tests: the next dialog prints to a PDF file on a paper in an
// orientation, or is cancelled, or gives no device mode. A dialog with nothing scripted is
// cancelled, so no test waits on a person; every dialog asked is recorded.
#include <string>
#include <vector>

#include "platform/mfc/print_dialog.h"

namespace platform::testing {

void PrintNextToPdf(std::string file, short paperSize = DMPAPER_A4, short orientation = DMORIENT_PORTRAIT,
                    std::string deviceName = "Print to File (PDF)");
// As PrintNextToPdf, but the dialog gives no device mode.
void PrintNextWithoutDeviceMode(std::string file);
void CancelNextPrintDialog();
std::vector<PrintDialogRequest> ShownPrintDialogs();

void InstallPrintDialogScript();
void ResetPrintDialogScript();

}  // namespace platform::testing
