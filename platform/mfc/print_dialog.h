#pragma once
// CPrintDialog: the framework's print dialog over Qt's, offering the desktop's printers and
// printing to a PDF file. After OK it holds a printer DC for the choice and the device mode that
// describes it (paper 9 exactly when the page is A4; orientation with its field flag; the
// device name). Tests answer it through the hook below; no dialog is shown then.
#include <functional>
#include <memory>

#include "platform/core/cstring.h"
#include "platform/gdi/printer.h"
#include "platform/mfc/dialog.h"
#include "platform/win/command_ids.h"

inline constexpr DWORD PD_ALLPAGES = 0x0;
inline constexpr DWORD PD_NOSELECTION = 0x4;
inline constexpr DWORD PD_NOPAGENUMS = 0x8;
inline constexpr DWORD PD_PRINTSETUP = 0x40;
inline constexpr DWORD PD_RETURNDC = 0x100;
inline constexpr DWORD PD_USEDEVMODECOPIES = 0x40000;
inline constexpr DWORD PD_HIDEPRINTTOFILE = 0x100000;

namespace platform {

struct PrintDialogRequest {
  bool setupOnly = false;
  DWORD flags = 0;
  HWND owner = nullptr;
};

struct PrintDialogChoice {
  INT_PTR result = IDCANCEL;
  gdi::PrinterChoice printer;
  bool deviceMode = true;  // false: the dialog gives no device mode
};

using PrintDialogHook = std::function<PrintDialogChoice(const PrintDialogRequest&)>;
void SetPrintDialogHook(PrintDialogHook hook);

}  // namespace platform

class CPrintDialog : public CDialog {
 public:
  explicit CPrintDialog(BOOL printSetupOnly,
                        DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                      PD_NOSELECTION,
                        CWnd* parent = nullptr);
  ~CPrintDialog() override;

  // IDOK when a printer was chosen and its DC made.
  INT_PTR DoModal() override;
  // The printer DC, handed over: the caller deletes it.
  HDC GetPrinterDC();
  // The device mode of the choice; null when the dialog gave none.
  DEVMODE* GetDevMode();
  CString GetDeviceName() const;

 private:
  BOOL setupOnly_;
  DWORD flags_;
  HDC dc_ = nullptr;
  std::unique_ptr<DEVMODE> devMode_;
  CString deviceName_;
};
