#pragma once
// The column trees of a statistics report. FColumnDefinition is one node: the field it tests,
// the value it stands for, one child per value of the next split field and the cell that totals
// the entries reaching it (only leaves receive entries). CRowDefinition is a row (the root, field
// 1148, matching every entry, named by its group value); CReportHeadings is the totals row, named
// Totals, whose tree also gives the report its column headings and width samples.
#include <memory>

#include "foundation/list_cursor.h"
#include "foundation/pointer_list.h"
#include "foundation/string_list.h"

class FIntegerList;
class FLogbookEntry;
class FLogbookQueryResult;
class FReportCell;

class FColumnDefinition : public FObject {
 public:
  // The node, its cell made by the owner (none without one) and, while there are split fields,
  // one child per value of the first.
  FColumnDefinition(FLogbookQueryResult* owner, int field, const CString& name, const FIntegerList& splitFields);
  ~FColumnDefinition() override;

  CString GetDisplayName() const override { return name_; }
  // The field and the quoted name.
  CString Describe() const override;
  // Trace lines of the node, its children and its cell.
  CString Dump(const CString& detail) override;

  int GetField() const { return field_; }
  const CString& GetName() const { return name_; }
  FObjectList& GetChildren() { return children_; }
  FReportCell* GetCell() const { return cell_.get(); }

  // The cell of the leaf the entry reaches by the fields (the first is this node's); null when
  // a text matches no node.
  FReportCell* FindCellFor(const FLogbookEntry* entry, const FIntegerList& fields, int first);

  // Texts for the report document.
  // The name, then a tab and a total per leaf and value field.
  CString GetRowText() const;
  void AppendCellTexts(CString& text) const;
  // Level 0: a tab and the name; higher levels: the children's texts a level lower.
  CString GetHeadingText(int level) const;
  void AppendValueHeadings(CString& text) const;
  // The widest text the node's columns need: its value samples run together.
  CString GetSample() const;
  // The group sample, then one sample per column of a data line.
  FStringList GetSampleTexts() const;
  void CollectValueSamples(FStringList& list) const;
  void CollectLevelSamples(FStringList& list, int level) const;
  // The group sample, then one sample per column group of the level.
  FStringList GetLevelSamples(int level) const;

  FStringList GetHeadingLine(int level) const;
  FStringList GetValueHeadingLine() const;

 protected:
  FLogbookQueryResult* owner_;  // not owned
  int field_;
  CString name_;
  FObjectList children_;
  std::unique_ptr<FReportCell> cell_;
};

class CRowDefinition : public FColumnDefinition {
 public:
  // A row named by the group value, split by the owner's split fields.
  CRowDefinition(FLogbookQueryResult* owner, const CString& name);

  // No entry is a logic error ("RowDef:FndCell:E001").
  FReportCell* FindCell(const FLogbookEntry* entry, const FIntegerList& splitFields);
};

class CReportHeadings : public CRowDefinition {
 public:
  explicit CReportHeadings(FLogbookQueryResult* owner);
};

class FColumnDefinitionCursor : public FConstantCursor {
 public:
  using FConstantCursor::FConstantCursor;
};
