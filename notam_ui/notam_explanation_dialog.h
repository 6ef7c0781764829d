#pragma once
// FNotamExplanationDialog: why the briefing's current NOTAM is filtered out ("Explain": its
// hide reasons), or what its parsing warned about ("Warn": its messages, under the caption
// "NOTAM Alert Messages"). The NOTAM is looked for again first: a merge may have removed it
// since the briefing listed it.
#include "ui/dialog.h"
#include "ui/edit.h"

class FNotamEntity;

class FNotamExplanationDialog : public FDialog {
 public:
  static constexpr UINT kTemplate = 1317;
  static constexpr int kText = 1363;
  static constexpr UINT kAlertCaption = 438;

  // A caption id of 0 keeps the template's caption and shows the hide reasons.
  FNotamExplanationDialog(FNotamEntity* notam, UINT captionId, CWnd* parent = nullptr);
  ~FNotamExplanationDialog() override;

  BOOL OnInitDialog() override;

 private:
  FNotamEntity* notam_;  // not owned; maybe gone
  UINT captionId_;
  FEdit text_;
};
