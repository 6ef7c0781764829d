#pragma once
// FThermalsDocument: the Thermal List's table as a printable document: the column headings,
// then one row per list row with its symbol and figures.
#include "ui/text_document.h"

class FThermalAnalysis;
class FThermalAnalysisDialog;

class FThermalsDocument : public FTextDocument {
 public:
  static constexpr LONG kKind = 3;
  static constexpr int kLayoutValue = 32;

  explicit FThermalsDocument(FThermalAnalysisDialog* dialog);

  // The title, ": " and the flight's file name.
  CString GetHeading() const override;
  int GetFontHeight() const override { return kLayoutValue; }
  // Every paragraph prepared for the page.
  void Prepare(CDC* dc, const SIZE& body) override;

 private:
  FThermalAnalysisDialog* dialog_;
  const FThermalAnalysis* analysis_;
};
