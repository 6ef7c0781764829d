#pragma once
// FEngineSummaryDialog: the engine page of the Flight Summary: the noise figures, the noise
// drawn as a graph with the threshold as a line and the trial runs as a strip, and the
// threshold chosen with the slider beside the graph (which shares its scale), by typing or as
// the automatic one. Trial runs are found once per 100 ms burst of changes (timer 997); OK
// makes the threshold the flight's and the profile's and runs the analyses that depend on it.
#include <memory>

#include "ui/tabbed_dialog.h"

class CBarographButton;
class FBarographWindow;
class FEngineNoise;
class FFieldEdit;
class FSlider;
class FStringMap;
class QToggleButton;

class FEngineSummaryDialog : public FTabModeless {
 public:
  static constexpr UINT kTemplateId = 1256;
  static constexpr UINT kTimerId = 997;
  static constexpr UINT kTimerPeriod = 100;
  enum : UINT {
    kSliderId = 1325, kGraphTemplateId = 1326, kMedianId = 1329, kMaximumId = 130, kActiveId = 1327,
    kStartsId = 1328, kDurationId = 128, kAutoId = 3, kScrollLeftId = 116, kScrollRightId = 117
  };

  // "EngnSmryDlg:Cstr:E001" when the window cannot be made.
  explicit FEngineSummaryDialog(CWnd* owner);
  ~FEngineSummaryDialog() override;

  BOOL OnInitDialog() override;
  void CreateButtons();
  void ShowButtons();
  void EnableButtons();
  void ConfigureRange();
  // The map's values into the edits, the slider and the graph's line, with tracking off.
  void Fill(const FStringMap& map);
  void SetThresholdPosition(int value);
  void OnSliderMoved(int position);
  void OnActiveChanged();
  void OnTimer(UINT_PTR id);
  void OnAuto();
  void Apply();

  FEngineNoise* GetEngineNoise() const;
  FBarographWindow* GetGraph() const { return graph_.get(); }
  FSlider* GetSlider() const { return slider_.get(); }
  QToggleButton* GetAutoButton() const { return auto_.get(); }
  UINT_PTR GetTimerId() const { return timer_; }
  // The value a slider position stands for, and back: the slider runs from the top of the range.
  int ValueAtPosition(int position) const;
  int PositionOfValue(int value) const;

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int GetRangeSpan() const;

  std::unique_ptr<FSlider> slider_;
  std::unique_ptr<FFieldEdit> edits_[5];
  std::unique_ptr<QToggleButton> auto_;
  std::unique_ptr<FBarographWindow> graph_;
  std::unique_ptr<CBarographButton> scrollLeft_;
  std::unique_ptr<CBarographButton> scrollRight_;
  UINT_PTR timer_ = 0;
  CString activeText_;  // the active edit's text as last seen, trimmed
};
