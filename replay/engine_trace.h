#pragma once
// FEngineTrace: a flight's engine noise in the barograph's columns, drawn as a grey area up to
// each column's plotted level with a white bar over the column's range of noise; the threshold
// being tried is a line that whitens the area above it, and a strip along the bottom shows the
// engine runs found at that threshold.
#include <vector>

#include "replay/barograph_trace.h"

class FEngineNoise;
class FStringList;

class FEngineTrace : public FBarographTrace {
 public:
  static constexpr COLORREF kShading = RGB(128, 128, 128);

  FEngineTrace(FBarographWindow* window, FFlightHandle flight, double base, double switchLevel, double scale);
  ~FEngineTrace() override;

  void PrepareShading(const FRect& rect) override;
  void Draw(CDC* dc, BOOL fill, BOOL line) override;
  void SetThreshold(LONG threshold) override;
  void DrawThreshold(CDC* dc, const FPoint& origin) override;
  void DrawTrialRuns(CDC* dc) override;
  FIntegerRange GetVerticalRange(const FPoint& origin) const override;

  LONG GetThreshold() const { return threshold_; }
  // The engine graph report: its heading and width, and the report of the rows into the
  // application's report file.
  static CString GetReportHeading();
  static int GetReportWidth() { return GetReportHeading().GetLength(); }
  void WriteReport(const FStringList& rows) const;
  struct Bar {
    FPoint low;
    FPoint high;
  };
  const std::vector<Bar>& GetBars() const { return bars_; }
  const std::vector<FPoint>& GetShadingPolygon() const { return polygon_; }

 protected:
  std::unique_ptr<FBarographStep> MakeStep(double base, double switchLevel, double scale) const override;
  const char* BuildSite(int number) const override;
  void OnColumnStored(LONG column, const FBarographStep& step) override;

 private:
  LONG ToPixels(double value) const;
  void FillShading(CDC* dc, COLORREF colour) const;

  LONG threshold_ = -1;
  double base_;
  double switch_;
  double scale_;
  std::vector<Bar> bars_;
  std::vector<FPoint> polygon_;
  std::unique_ptr<FStringList> reportRows_;  // only while a report is asked for
};
