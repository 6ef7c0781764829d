#pragma once
// Printing: a printer DC over Qt's print support, and the document and page calls on it. The DC
// works in device pixels of the printer's resolution (254 per inch when printing to a PDF file,
// so a pixel is 0.1 mm) with its origin at the paper's top-left corner plus 3.5 mm across and
// 2.5 mm down (swapped in landscape). Shapes are drawn on a page image at that resolution; text
// goes to the page as text, so a PDF carries it with its font embedded.
#include <string>

#include "platform/core/types.h"
#include "platform/gdi/gdi_types.h"

// The device mode's fields: what the printer was set up with.
inline constexpr DWORD DM_ORIENTATION = 0x1;
inline constexpr DWORD DM_PAPERSIZE = 0x2;
inline constexpr short DMORIENT_PORTRAIT = 1;
inline constexpr short DMORIENT_LANDSCAPE = 2;
inline constexpr short DMPAPER_LETTER = 1;
inline constexpr short DMPAPER_A4 = 9;
inline constexpr int CCHDEVICENAME = 32;
inline constexpr int SP_ERROR = -1;

struct DEVMODE {
  char dmDeviceName[CCHDEVICENAME] = {};  // not always terminated when the name fills it
  DWORD dmFields = 0;
  short dmOrientation = 0;
  short dmPaperSize = 0;
};

struct DOCINFO {
  int cbSize = 0;
  LPCSTR lpszDocName = nullptr;
  LPCSTR lpszOutput = nullptr;
  LPCSTR lpszDatatype = nullptr;
  DWORD fwType = 0;
};

// The job's pages are opened and closed in pairs between StartDoc and EndDoc; each returns a
// value above 0 on success. StartPage fails when the output cannot be written (a PDF file in a
// folder that does not exist); EndDoc then fails too.
int StartDoc(HDC dc, const DOCINFO* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);

namespace platform::gdi {

// What the print dialog chose: a printer by name, or a PDF file; the paper and orientation.
struct PrinterChoice {
  std::string deviceName;  // the printer, or the name shown for a PDF file
  std::string outputFile;  // a PDF file; empty prints on the named printer
  short paperSize = DMPAPER_A4;
  short orientation = DMORIENT_PORTRAIT;
};

// A printer DC for the choice (delete it with DeleteDC), or null when Qt has no such printer.
HDC CreatePrinterDC(const PrinterChoice& choice);

// What the last StartDoc on a printer DC was given (name and cbSize), for tests.
struct PrinterDocument {
  std::string name;
  int infoSize = 0;
  int pagesStarted = 0;
};
PrinterDocument GetPrinterDocument(HDC dc);

}  // namespace platform::gdi
