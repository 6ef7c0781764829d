#pragma once
// FBoldPrintFont: a bold "Arial" of a height in the context's logical units, selected for one
// drawing step; the destructor selects the previous font back and deletes its own.
#include "platform/gdi/gdi_object_classes.h"

class CDC;

class FBoldPrintFont : public CFont {
 public:
  // A font that cannot be made is reported ("BldPrtFnt:Cstr:E001"); the current font stays.
  FBoldPrintFont(CDC* dc, int height);
  ~FBoldPrintFont() override;
  FBoldPrintFont(const FBoldPrintFont&) = delete;
  FBoldPrintFont& operator=(const FBoldPrintFont&) = delete;

 private:
  CDC* dc_ = nullptr;
  CFont* previous_ = nullptr;
};
