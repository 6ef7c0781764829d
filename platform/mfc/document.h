#pragma once
// CDocument: the framework's document. Only its identity so far; views, templates and the
// modified flag come with the document/view classes.
#include "platform/core/object.h"

class CDocument : public CObject {
 public:
  CDocument() = default;
  ~CDocument() override = default;
};
