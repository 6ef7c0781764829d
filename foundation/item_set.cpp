/*
 * Holds named items in one owning list and finds them through two indexes of bare pointers. Add
 * and AddItem put an item in the list first, then Index enters it under its id and name; SetItems
 * and TakeOver replace the contents and rebuild both indexes. Changing the id or name of a held
 * item does not move its index entries.
 */
#include "foundation/item_set.h"

#include <memory>
#include <new>

#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/trace.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

// A repeated key goes to the later item: after (5, "a") and (5, "b"), id 5 finds b while the name
// a still finds the first.
void FItemSet::Index(FItem* item) {
  idIndex_.Insert(FVoidHash::IdKey(item->GetId()), item);
  nameIndex_.Set(item->GetNameRef(), item);
}

namespace {

CString ItemDetail(LONG id, const CString& name) {
  return StrJoin(StrTraceHex(static_cast<DWORD>(id)), StrTraceText(name));
}

}  // namespace

FItem* FItemSet::Add(LONG id, const CString& name) {
  if (name.IsEmpty()) {
    ReportLogic("ItmSet:Add:E001", ItemDetail(id, name));
    return nullptr;
  }
  std::unique_ptr<FItem> item(new (std::nothrow) FItem(id, name));
  if (!item) {
    ReportMemory("ItmSet:Add:E002", ItemDetail(id, name));
    return nullptr;
  }
  // The unique_ptr lets go only once the list has taken the item; on refusal it deletes it, and
  // AddItem has already reported.
  if (!AddItem(item.get())) return nullptr;
  return item.release();
}

FItem* FItemSet::AddItem(FItem* item) {
  if (!item) return nullptr;
  if (item->GetNameRef().IsEmpty()) {
    ReportLogic("ItmSet:Add:E001", ItemDetail(item->GetId(), item->GetNameRef()));
    return nullptr;
  }
  if (!items_.Add(item)) {
    ReportMemory("ItmSet:Add:E002", ItemDetail(item->GetId(), item->GetNameRef()));
    return nullptr;
  }
  Index(item);
  return item;
}

FItem* FItemSet::FindById(LONG id) const { return static_cast<FItem*>(idIndex_.Lookup(FVoidHash::IdKey(id))); }

FItem* FItemSet::FindByName(const CString& name) const { return static_cast<FItem*>(nameIndex_.Find(name)); }

LONG FItemSet::GetIdByName(const CString& name) const {
  const FItem* item = FindByName(name);
  return item ? item->GetId() : defaultId_;
}

CString FItemSet::GetNameById(LONG id) const {
  const FItem* item = FindById(id);
  return item ? item->GetName() : CString();
}

void FItemSet::SetItems(FItemList& list) {
  // The indexes point at items that the list deletes here, so all three are emptied together
  // before the new items come in.
  items_.RemoveAll();
  idIndex_.RemoveAll();
  nameIndex_.RemoveAll();
  items_.TakeAll(list);
  for (POSITION pos = items_.GetHeadPosition(); pos;) {
    if (auto* item = static_cast<FItem*>(FPointerList::ElementAt(items_.GetNext(pos)))) Index(item);
  }
}

void FItemSet::TakeOver(FItemSet& other) {
  // Without this, SetItems would empty the list before taking from it.
  if (&other == this) return;
  Id = other.Id;
  Name = other.Name;
  defaultId_ = other.defaultId_;
  SetItems(other.items_);
}

CString FItemSet::Dump(const CString& detail) {
  const CString sizes = StrJoin(StrTraceInt(static_cast<int>(idIndex_.GetCount())),
                                StrTraceInt(static_cast<int>(nameIndex_.GetCount())),
                                StrTraceHex(static_cast<DWORD>(defaultId_)));
  WriteTraceLine(StrLabelled(StrLoad(kIdsItemSetLabel), StrAngleBracket(sizes, CString()), false));
  FRunLog* runLog = GetRunLog();
  if (runLog && runLog->GetTrace()) runLog->GetTrace()->TraceItemList(&items_);
  return detail;
}
