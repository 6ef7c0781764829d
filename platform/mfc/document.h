#pragma once
// CDocument: the framework's document. Its identity and the update of its views so far; views,
// templates and the modified flag come with the document/view classes.
#include "platform/core/object.h"
#include "platform/core/types.h"

class CView;

class CDocument : public CObject {
 public:
  CDocument() = default;
  ~CDocument() override = default;

  // Tells every view but the sender of a change (hint, hint object). The system's document
  // makes it virtual; the base has no views to tell.
  virtual void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr) {
    (void)sender;
    (void)hint;
    (void)hintObject;
  }
};
