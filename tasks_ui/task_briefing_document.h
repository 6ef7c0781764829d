#pragma once
// FTaskbriefingDocument: the printed task briefing, map pages around the task by the
// "PRINT,TaskMap" layout, then the dialog's column headings and one paragraph per row its list
// shows.
#include "map/briefing_document.h"

class FTask;
class FTaskbriefingDialog;

class FTaskbriefingDocument : public FBriefingDocument {
 public:
  explicit FTaskbriefingDocument(FTaskbriefingDialog* dialog);
  CString GetHeading() const override;
  void Prepare(CDC* dc, const SIZE& body) override;

 private:
  FTaskbriefingDialog* dialog_;
  FTask* task_;
};
