#pragma once
// FPrintJob: one print run of a text document on the printer the user picks. Pages are laid out
// in tenths of a millimetre (MM_LOMETRIC) on an A4-sized area, each with a boxed header (job name
// and date) and a ruled footer (footer text and page label); the document fills the body one
// page at a time, and wide documents are cut at their column boundaries into sheets side by side.
#include "foundation/object.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"

class FPrintStatus;
class FTextDocument;

class FPrintJob : public FObject {
 public:
  explicit FPrintJob(FTextDocument* document);
  // Deletes the printer DC whatever happened.
  ~FPrintJob() override;
  FPrintJob(const FPrintJob&) = delete;
  FPrintJob& operator=(const FPrintJob&) = delete;

  void Run();
  // The print dialog and the body rectangle: 1 when a printer was chosen.
  int EstimateLayout();
  int CreateGDIObjects();
  int StartJob();
  FPrintStatus PrintPageRow(const FPrintStatus& in, int pageNumber);
  FPrintStatus PrintPage(const FPrintStatus& in, int xStart, int xEnd, int pageNumber, int subPage);
  int PrintHeader();
  FPrintStatus PrintBody(const FPrintStatus& status, int xStart, int xEnd);
  int PrintFooter(const FPrintStatus& status, int pageNumber, int subPage);
  int PrintLeft(int y, const CString& text);
  int PrintRight(int y, const CString& text);
  int DrawBorder(int y);
  int DrawBox(const RECT& rect);
  CString MakePageLabel(int pageNumber, int subPage) const;

  int GetFontHeight() const;
  const RECT& GetBodyRect() const { return body_; }
  SIZE GetPageSize() const { return SIZE{pageWidth_, pageHeight_}; }
  const CString& GetJobName() const { return jobName_; }

 private:
  // The body from the page size, margins, header and footer.
  void ComputeBody();
  int BodyWidth() const { return body_.right - body_.left; }

  FTextDocument* document_;  // not owned
  CDC printer_;              // empty until the print dialog gives a DC
  CPen pen_;
  CFont font_;
  CString jobName_;
  int pageWidth_ = 2030;
  int pageHeight_ = 2920;
  int leftMargin_ = 100;
  int rightMargin_ = 50;
  int topMargin_ = 90;
  int bottomMargin_ = 90;
  int headerHeight_ = 100;
  int footerHeight_;
  RECT body_;
};
