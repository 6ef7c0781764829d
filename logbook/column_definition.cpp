/*
 * Builds a tree of report columns from the split fields and reads cells, headings, totals and
 * width samples out of it. The whole tree is made in the constructor from the values the owner
 * lists, before any entry is looked up. FindCellFor then follows one entry down a single path,
 * while the text and sample methods visit the children in their stored order, which keeps
 * headings, totals and samples lined up. The owner is a plain pointer still used after
 * construction, so it must outlive the tree.
 */
#include "logbook/column_definition.h"

#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "logbook/logbook_entry.h"
#include "logbook/logbook_field_ids.h"
#include "logbook/logbook_query_result.h"
#include "logbook/report_cell.h"
#include "logbook/string_ids.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// The rest of the list after its first value.
FIntegerList FieldsAfterFirst(const FIntegerList& fields) {
  // A list of one value or none gives an empty list, which is what ends the recursion of the
  // constructor.
  FIntegerList rest;
  for (int k = 1; k < fields.GetCount(); ++k) rest.AddValue(fields.GetValueAt(k));
  return rest;
}

// The cast is unchecked: it holds because the constructor adds only FColumnDefinition nodes.
// Anything added through GetChildren must be one too.
FColumnDefinition* ColumnChildAt(const FObjectList& children, int k) {
  return static_cast<FColumnDefinition*>(children.GetAtOrNull(k));
}

}  // namespace

// Each node takes the first split field for its children and passes the rest down. With two split
// fields of 2 and 3 values the root gets 2 children and each of those 3, so there are 6 leaves and
// 9 nodes, each asking the owner for a cell.
FColumnDefinition::FColumnDefinition(FLogbookQueryResult* owner, int field, const CString& name,
                                     const FIntegerList& splitFields)
    : owner_(owner), field_(field), name_(name), cell_(owner ? owner->CreateCell() : nullptr) {
  // Without an owner there is no cell, so this test also guards the uses of owner_ below.
  if (!cell_ || splitFields.IsEmpty()) return;
  const int next = splitFields.GetValueAt(0);
  const FIntegerList rest = FieldsAfterFirst(splitFields);
  const FStringList values = owner_->GetColumnValues(next);
  for (int k = 0; k < values.GetCount(); ++k)
    children_.Add(new FColumnDefinition(owner_, next, values.GetAt(k), rest));
}

// Defined here because the header only declares FReportCell, and unique_ptr needs the complete
// type to delete it.
FColumnDefinition::~FColumnDefinition() = default;

CString FColumnDefinition::Describe() const {
  return StrAngleBracket(StrJoin(StrTraceInt(field_), StrQuoted(name_, false)), CString());
}

// A node's own line comes before those of its children, so the trace reads from the root down. The
// detail is handed back unchanged.
CString FColumnDefinition::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(Describe(), cell_ ? cell_->Describe() : StrDescribeNull()));
  for (int k = 0; k < children_.GetCount(); ++k) ColumnChildAt(children_, k)->Dump(CString());
  return detail;
}

// The fields must be in the order the tree was split by, since position first belongs to this
// depth. For the root and one split field, the root passes at position 0, then the child whose
// name equals the entry's text passes at 1 and, being last, returns its cell.
FReportCell* FColumnDefinition::FindCellFor(const FLogbookEntry* entry, const FIntegerList& fields, int first) {
  const int field = fields.GetValueAt(first);
  // The root field is tested first, so a row accepts the entry without asking for a text or
  // comparing its own name.
  if (field != LogbookFieldId::kRoot && entry->GetTextById(field) != name_) return nullptr;
  if (first + 1 >= fields.GetCount()) return cell_.get();
  for (int k = 0; k < children_.GetCount(); ++k)
    if (FReportCell* cell = ColumnChildAt(children_, k)->FindCellFor(entry, fields, first + 1)) return cell;
  return nullptr;
}

CString FColumnDefinition::GetRowText() const {
  CString text = name_;
  AppendCellTexts(text);
  return text;
}

// Only childless nodes write totals. The cells of inner nodes are passed over, as entries are
// counted in the leaves.
void FColumnDefinition::AppendCellTexts(CString& text) const {
  if (children_.IsEmpty()) {
    if (cell_) cell_->AppendTexts(text);
    return;
  }
  for (int k = 0; k < children_.GetCount(); ++k) ColumnChildAt(children_, k)->AppendCellTexts(text);
}

// The level counts down on the way. Level 2 asked of a row reaches its grandchildren, which each
// give a tab and their name; a branch that ends sooner adds nothing.
CString FColumnDefinition::GetHeadingText(int level) const {
  if (level <= 0) return "\t" + name_;
  CString text;
  for (int k = 0; k < children_.GetCount(); ++k) text += ColumnChildAt(children_, k)->GetHeadingText(level - 1);
  return text;
}

// Takes the same path to the leaves as AppendCellTexts, so each value heading stands over its
// totals.
void FColumnDefinition::AppendValueHeadings(CString& text) const {
  if (children_.IsEmpty()) {
    if (cell_) cell_->AppendValueHeadings(text);
    return;
  }
  for (int k = 0; k < children_.GetCount(); ++k) ColumnChildAt(children_, k)->AppendValueHeadings(text);
}

// The leaf samples are joined without a separator, so a heading that spans several columns gets
// the width of all of them.
CString FColumnDefinition::GetSample() const {
  if (children_.IsEmpty()) return cell_ ? cell_->GetSampleText() : CString();
  CString sample;
  for (int k = 0; k < children_.GetCount(); ++k) sample += ColumnChildAt(children_, k)->GetSample();
  return sample;
}

FStringList FColumnDefinition::GetSampleTexts() const {
  FStringList samples;
  if (owner_) samples.Append(owner_->GetGroupSample());
  CollectValueSamples(samples);
  return samples;
}

void FColumnDefinition::CollectValueSamples(FStringList& list) const {
  if (children_.IsEmpty()) {
    if (cell_) cell_->AppendValueSamples(list);
    return;
  }
  for (int k = 0; k < children_.GetCount(); ++k) ColumnChildAt(children_, k)->CollectValueSamples(list);
}

// Stops at the given level and adds one joined sample per node there, matching the names
// GetHeadingText gives for that level.
void FColumnDefinition::CollectLevelSamples(FStringList& list, int level) const {
  if (level <= 0) {
    list.Append(GetSample());
    return;
  }
  for (int k = 0; k < children_.GetCount(); ++k) ColumnChildAt(children_, k)->CollectLevelSamples(list, level - 1);
}

FStringList FColumnDefinition::GetLevelSamples(int level) const {
  FStringList samples;
  if (owner_) samples.Append(owner_->GetGroupSample());
  CollectLevelSamples(samples, level);
  return samples;
}

FStringList FColumnDefinition::GetHeadingLine(int level) const { return FStringList::Of(GetHeadingText(level)); }

FStringList FColumnDefinition::GetValueHeadingLine() const {
  CString line = owner_ ? owner_->GetGroupHeading() : CString();
  AppendValueHeadings(line);
  return FStringList::Of(line);
}

// The root field makes FindCellFor accept any entry here. Without an owner the split list is empty
// and the row is a single node with no cell.
CRowDefinition::CRowDefinition(FLogbookQueryResult* owner, const CString& name)
    : FColumnDefinition(owner, LogbookFieldId::kRoot, name, owner ? owner->GetSplitFieldList() : FIntegerList()) {}

// The root field is put in front because FindCellFor expects this node's own field first. With no
// split fields the list holds just the root and the row's own cell is returned.
FReportCell* CRowDefinition::FindCell(const FLogbookEntry* entry, const FIntegerList& splitFields) {
  if (!entry) {
    ReportLogic("RowDef:FndCell:E001", CString());
    return nullptr;
  }
  FIntegerList fields;
  fields.AddValue(LogbookFieldId::kRoot);
  for (int k = 0; k < splitFields.GetCount(); ++k) fields.AddValue(splitFields.GetValueAt(k));
  return FindCellFor(entry, fields, 0);
}

CReportHeadings::CReportHeadings(FLogbookQueryResult* owner)
    : CRowDefinition(owner, StrTitleCaseFromId(kIdsTotalsWord, CString(), CString())) {}
