/*
 * Gets a print choice from Qt's dialog, or from a hook when one is set, and turns it into a
 * printer DC, a device name and a DEVMODE. DoModal does this in one pass and stores the results
 * only after an accepted choice, so the getters are meant to be read after IDOK. The DC belongs to
 * the dialog object until GetPrinterDC hands it over.
 */
#include "platform/mfc/print_dialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/gdi/gdi.h"

namespace platform {
namespace {

std::mutex hookMutex;
// A local static is built on first use, so the hook can be set at any time during start-up.
// Callers hold hookMutex.
PrintDialogHook& Hook() {
  static PrintDialogHook hook;
  return hook;
}

// The desktop's dialog: a printer or a PDF file, the paper and the orientation.
PrintDialogChoice ShowPrintDialog(const PrintDialogRequest& request) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer);
  QPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
  // The request's flags forbid and Qt's options allow, so each test is negated.
  if (!(request.flags & PD_NOSELECTION)) options |= QAbstractPrintDialog::PrintSelection;
  if (!(request.flags & PD_NOPAGENUMS)) options |= QAbstractPrintDialog::PrintPageRange;
  dialog.setOptions(options);
  PrintDialogChoice choice;
  // A fresh choice holds IDCANCEL, so returning it untouched reports a cancel.
  if (dialog.exec() != QDialog::Accepted) return choice;
  choice.result = IDOK;
  // An output file name means printing to a file; an empty one means a real printer, whose own
  // name is then used.
  choice.printer.outputFile = printer.outputFileName().toStdString();
  choice.printer.deviceName =
      choice.printer.outputFile.empty() ? printer.printerName().toStdString() : std::string("Print to File (PDF)");
  const QPageSize::PageSizeId id = printer.pageLayout().pageSize().id();
  // Paper other than A4 and Letter is reported as 0.
  choice.printer.paperSize = id == QPageSize::A4 ? DMPAPER_A4 : id == QPageSize::Letter ? DMPAPER_LETTER : 0;
  choice.printer.orientation =
      printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  return choice;
}

}  // namespace

void SetPrintDialogHook(PrintDialogHook hook) {
  std::lock_guard lock(hookMutex);
  // An empty hook brings back Qt's dialog.
  Hook() = std::move(hook);
}

}  // namespace platform

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : CDialog(0, parent), setupOnly_(printSetupOnly), flags_(flags) {}

CPrintDialog::~CPrintDialog() {
  if (dc_) DeleteDC(dc_);
}

INT_PTR CPrintDialog::DoModal() {
  platform::PrintDialogRequest request;
  request.setupOnly = setupOnly_ != FALSE;
  request.flags = flags_ | (setupOnly_ ? PD_PRINTSETUP : 0);
  request.owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
  platform::PrintDialogHook hook;
  {
    // The hook is copied under the lock and called after it is released, so a hook may set another
    // one without a deadlock.
    std::lock_guard lock(platform::hookMutex);
    hook = platform::Hook();
  }
  const platform::PrintDialogChoice choice = hook ? hook(request) : platform::ShowPrintDialog(request);
  if (choice.result != IDOK) return choice.result;

  // A second accepted run replaces a DC that nobody has taken over.
  if (dc_) DeleteDC(dc_);
  dc_ = platform::gdi::CreatePrinterDC(choice.printer);
  // A DC that can't be made counts as a cancel; name and device mode keep their earlier values.
  if (!dc_) return IDCANCEL;
  deviceName_ = CString(choice.printer.deviceName.c_str());
  devMode_.reset();
  if (choice.deviceMode) {
    devMode_ = std::make_unique<DEVMODE>();
    // A name of 40 characters is cut to 32 and fills the field without a terminating zero, so
    // readers must limit the length to CCHDEVICENAME.
    std::memcpy(devMode_->dmDeviceName, choice.printer.deviceName.data(),
                std::min<std::size_t>(choice.printer.deviceName.size(), CCHDEVICENAME));
    devMode_->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
    devMode_->dmOrientation = choice.printer.orientation;
    devMode_->dmPaperSize = choice.printer.paperSize;
  }
  return IDOK;
}

HDC CPrintDialog::GetPrinterDC() {
  HDC dc = dc_;
  // Forgetting the handle keeps the destructor from deleting a DC the caller now owns, and makes a
  // second call return null.
  dc_ = nullptr;
  return dc;
}

DEVMODE* CPrintDialog::GetDevMode() { return devMode_.get(); }

CString CPrintDialog::GetDeviceName() const { return deviceName_; }
