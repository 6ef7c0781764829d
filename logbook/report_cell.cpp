/*
 * Adds logbook entries into running totals and prints them as tab-separated report columns. The
 * owner's value field list drives both: entries add only to totals whose field is listed, and
 * headings, samples and column texts walk the same list in the same order, so they line up as long
 * as the list does not change between calls. GetTexts, and Describe through it, leaves the list
 * aside and gives each total of the class.
 */
#include "logbook/report_cell.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "analysis/engine_noise.h"
#include "foundation/decimal.h"
#include "foundation/integer_list.h"
#include "foundation/string_map.h"
#include "foundation/time_of_day.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/logbook_query_result.h"
#include "logbook/report_dictionary.h"
#include "messages/str_build.h"

namespace {

constexpr char kCountPicture[] = "9999999990";
constexpr char kDistancePicture[] = "99999999990.0999999999999999";

CString CellCountText(LONG count, const char* format) {
  return FDecimal::FromInt(count, 0, CString(), kCountPicture).GetString(format);
}

CString CellDurationText(LONG seconds, const char* format) {
  return FTime(seconds, 0, CString(), kDurationPicture).GetString(format);
}

// Totals are kept in metres: 303500.0 is printed from 303.5.
CString CellKilometresText(double metres) {
  return FDecimal(metres / 1000.0, 0, CString(), kDistancePicture).GetString("9999990.0");
}

// Static, so the reference handed out stays good after the return.
const FIntegerList& NoValueFields() {
  static const FIntegerList none;
  return none;
}

}  // namespace

// The owner is only tested for null, so it must outlive the cell. With none, the loops over the
// fields run zero times: nothing is added and no column text comes out.
const FIntegerList& FReportCell::ValueFields() const { return owner_ ? owner_->GetValueFieldList() : NoValueFields(); }

void FReportCell::AppendValueSamples(FStringList& list) const {
  const FIntegerList& fields = ValueFields();
  for (int k = 0; k < fields.GetCount(); ++k) list.Append(GetReportFieldSample(fields.GetValueAt(k)));
}

void FReportCell::AppendValueHeadings(CString& text) const {
  const FIntegerList& fields = ValueFields();
  for (int k = 0; k < fields.GetCount(); ++k) text += "\t" + GetReportFieldHeading(fields.GetValueAt(k));
}

CString FReportCell::GetSampleText() const {
  CString sample;
  const FIntegerList& fields = ValueFields();
  for (int k = 0; k < fields.GetCount(); ++k) sample += GetReportFieldSample(fields.GetValueAt(k));
  return sample;
}

CString FReportCell::Describe() const {
  const FStringList texts = GetTexts();
  CString joined;
  for (int k = 0; k < texts.GetCount(); ++k) joined = StrJoin(joined, texts.GetAt(k));
  // Trimmed before quoting, so no blank stands just inside the quotes.
  joined.Trim();
  return StrQuoted(joined, false);
}

void FFlightSeries::Accumulate(const FLogbookEntry* entry) {
  if (!entry) return;
  const FIntegerList& fields = ValueFields();
  for (int k = 0; k < fields.GetCount(); ++k) {
    const int field = fields.GetValueAt(k);
    if (field == LogbookFieldId::kFlightCount) {
      std::unique_ptr<FDecimal> count(entry->MakeValue(field));
      if (count) count_ += std::lround(count->GetValue());
    } else if (field == LogbookFieldId::kDuration) {
      // Rounded per entry, halves away from zero, so the total is a sum of whole minutes: two
      // flights of 90 seconds give 2 + 2 = 4, not 3.
      duration_ += std::lround(entry->GetTime(field).GetSeconds() / 60.0);
    } else if (field == LogbookFieldId::kDistance) {
      std::unique_ptr<FDecimal> metres(entry->MakeValue(field));
      if (metres) distance_ += metres->GetValue();
    }
  }
}

void FFlightSeries::AppendTexts(CString& text) const {
  const FIntegerList& fields = ValueFields();
  for (int k = 0; k < fields.GetCount(); ++k) {
    // The tab is written for every field, even one this cell has no total for, so later columns
    // stay under their headings.
    text += "\t";
    switch (fields.GetValueAt(k)) {
      case LogbookFieldId::kFlightCount: text += CellCountText(count_, "99990"); break;
      // Minutes to seconds, as CellDurationText takes them: 185 minutes go in as 11100.
      case LogbookFieldId::kDuration: text += CellDurationText(duration_ * 60, "99990:00"); break;
      case LogbookFieldId::kDistance: text += CellKilometresText(distance_); break;
      default: break;
    }
  }
}

FStringList FFlightSeries::GetTexts() const {
  FStringList texts;
  texts.Append(CellCountText(count_, "99990"));
  texts.Append(CellDurationText(duration_ * 60, "99990:00"));
  texts.Append(FDecimal(distance_, 0, CString(), kDistancePicture).GetString("9999990.0"));
  return texts;
}

// An entry without a flight file, or with an empty summary, adds nothing. The file is read for
// each entry, whatever fields are asked for.
void FEngineCell::Accumulate(const FLogbookEntry* entry) {
  if (!entry) return;
  const CString path = entry->GetTextById(LogbookFieldId::kFlightFile);
  if (path.IsEmpty()) return;
  const FStringMap summary = FEngineNoise::ReadFileSummary(path);
  // atol gives 0 for text that does not begin with a number.
  if (!summary.IsEmpty()) Add(std::atol(summary.GetValue("starts")), std::atol(summary.GetValue("duration")));
}

void FEngineCell::Add(LONG starts, LONG seconds) {
  const FIntegerList& fields = ValueFields();
  for (int k = 0; k < fields.GetCount(); ++k) {
    if (fields.GetValueAt(k) == LogbookFieldId::kEngineStarts) starts_ += starts;
    else if (fields.GetValueAt(k) == LogbookFieldId::kEngineDuration) engineTime_ += seconds;
  }
}

// Engine time is already in seconds, so unlike the flight minutes it goes in unscaled.
void FEngineCell::AppendTexts(CString& text) const {
  const FIntegerList& fields = ValueFields();
  for (int k = 0; k < fields.GetCount(); ++k) {
    text += "\t";
    if (fields.GetValueAt(k) == LogbookFieldId::kEngineStarts) text += CellCountText(starts_, kCountPicture);
    else if (fields.GetValueAt(k) == LogbookFieldId::kEngineDuration) text += CellDurationText(engineTime_, kDurationPicture);
  }
}

FStringList FEngineCell::GetTexts() const {
  FStringList texts;
  texts.Append(CellCountText(starts_, kCountPicture));
  texts.Append(CellDurationText(engineTime_, kDurationPicture));
  return texts;
}
