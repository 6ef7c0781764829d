/*
 * Keeps items of id and name in an owning list and answers lookups by walking it from the head, so
 * the first match wins and a search takes longer as the list grows. The two FindItem overloads
 * give the item and its position from one walk. AddItem and PrependCopy create an item and delete
 * it again when the list refuses it. WriteBlock stores the list in a block file, in a buffer sized
 * beforehand by GetItemsBufferLength.
 */
#include "foundation/item_list.h"

#include <memory>
#include <new>

#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_header.h"
#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/object_describers.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/str_prefix.h"
#include "messages/str_search.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "foundation/string_ids.h"

FItemList::FItemList() { Item.SetName(StrPluralFromId(kIdsItemWord)); }

FItemList::FItemList(const FItemList& other) : FItemList() { CopyFrom(other); }

// Must count exactly what WriteBlock writes, skipping null elements as it does: (300, "abc") takes
// 4 + 4 + 4 = 12 bytes.
int FItemList::GetItemsBufferLength() const {
  int length = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)))) length += item->GetItemBufferLength();
  }
  return length;
}

FItem* FItemList::AddItem(LONG id, const CString& name, BOOL unique) {
  FItem wanted(id, name);
  if (unique && HoldsEqualItem(wanted)) return nullptr;
  auto* item = new FItem(wanted);
  if (!Add(item)) {
    delete item;
    return nullptr;
  }
  return item;
}

// List order decides, not the longest match: with "Five" ahead of "Fives", the text "Fives" finds
// "Five" when followers sets no limit.
FItem* FItemList::FindByPrefix(const CString& text, bool caseSensitive, const CString& followers) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    auto* item = static_cast<FItem*>(ElementAt(GetNext(pos)));
    if (item && StrStartsWith(text, item->GetNameRef(), caseSensitive, followers)) return item;
  }
  return nullptr;
}

LONG FItemList::FindIdByPrefix(const CString& text, bool caseSensitive, const CString& followers) const {
  const FItem* item = FindByPrefix(text, caseSensitive, followers);
  return item ? item->GetId() : 0;
}

FItem* FItemList::AddPackedItem(WORD low, WORD high, const CString& name) {
  // The high half is widened to DWORD before the shift, since a WORD promotes to int and 0x8000 or
  // more would reach the sign bit. Low 5 and high 2 give 0x00020005.
  return AddItem(static_cast<LONG>(static_cast<DWORD>(high) << 16 | low), name, FALSE);
}

void FItemList::AddCopiesOf(const FItemList& other) {
  // Appending to the list being walked would never reach its end, so a copy is walked instead.
  if (&other == this) {
    const FItemList copy(other);
    AddCopiesOf(copy);
    return;
  }
  for (POSITION pos = other.GetHeadPosition(); pos;) {
    if (const auto* item = static_cast<const FItem*>(ElementAt(other.GetNext(pos)))) AddCopyOf(*item);
  }
}

FItem* FItemList::PrependCopy(const FItem& item) {
  auto* copy = new FItem(item.GetId(), item.GetNameRef());
  if (!Prepend(copy)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

void FItemList::PrependCopiesOf(const FItemList& other) {
  const FItemList copy(other);  // this list may be the other one
  // Each copy goes in at the head, so walking from the tail keeps the other's order: for a, b it
  // puts b in first, then a before it.
  for (POSITION pos = copy.GetTailPosition(); pos;) {
    if (const auto* item = static_cast<const FItem*>(ElementAt(copy.GetPrev(pos)))) PrependCopy(*item);
  }
}

void FItemList::CopyFrom(const FItemList& other) {
  // RemoveAll would otherwise empty the very list to copy from.
  if (&other == this) return;
  RemoveAll();
  AddCopiesOf(other);
  if (Item.GetNameRef().IsEmpty()) Item.SetName(other.Item.GetNameRef());
  // The current item is carried over by id, not position: with a repeated id the first such item
  // becomes current, and a current id of 0 leaves none current.
  const LONG currentId = other.GetCurrentId();
  SetCurrent(currentId != 0 ? FindById(currentId) : nullptr);
}

void FItemList::SetIdByName(const CString& name, LONG id, BOOL exactCase) {
  if (FItem* item = FindByName(name, exactCase)) {
    item->SetId(id);
  } else {
    AddItem(id, name, FALSE);
  }
}

void FItemList::RenameItem(const CString& oldName, const CString& newName) {
  if (FItem* item = FindByName(oldName, TRUE)) item->SetName(newName);
}

LONG FItemList::BumpData(const CString& name, LONG amount) {
  if (name.IsEmpty()) return 0;
  FItem* item = FindByName(name, TRUE);
  if (!item) {
    // A new name starts at 0 and then takes the same addition as a held one, so three bumps by 1
    // end at 3.
    std::unique_ptr<FItem> added(new (std::nothrow) FItem(0, name));
    if (!added || !AddAndRelease(added)) {
      ReportMemory("ItmSet:BumpData:E001",
                   StrJoin(StrDescribePointerList(this), StrTraceText(name), StrTraceInt(amount)));
      return 0;
    }
    item = static_cast<FItem*>(GetTailOrNull());
  }
  return item->AddToId(amount);
}

// Null elements advance the position too, so the index counts list elements rather than items.
// Without a match the index is -1.
FItem* FItemList::FindItem(LONG id, int* index) const {
  int at = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++at) {
    auto* item = static_cast<FItem*>(ElementAt(GetNext(pos)));
    if (item && item->GetId() == id) {
      if (index) *index = at;
      return item;
    }
  }
  if (index) *index = -1;
  return nullptr;
}

FItem* FItemList::FindItem(const CString& name, BOOL exactCase, int* index) const {
  int at = 0;
  for (POSITION pos = GetHeadPosition(); pos; ++at) {
    auto* item = static_cast<FItem*>(ElementAt(GetNext(pos)));
    if (item && StrEquals(item->GetNameRef(), name, exactCase)) {
      if (index) *index = at;
      return item;
    }
  }
  if (index) *index = -1;
  return nullptr;
}

FItem* FItemList::FindById(LONG id) const { return FindItem(id, nullptr); }

int FItemList::IndexOfId(LONG id) const {
  int index = -1;
  FindItem(id, &index);
  return index;
}

int FItemList::CountId(LONG id) const {
  int count = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)));
    if (item && item->GetId() == id) ++count;
  }
  return count;
}

LONG FItemList::GetIdAt(int index) const {
  const FItem* item = GetItemAt(index);
  return item ? item->GetId() : 0;
}

FItem* FItemList::RaiseIdAt(int index, LONG value) {
  FItem* item = GetItemAt(index);
  // Signed comparison, unlike GetMaxId: a value of -1 leaves an id of 5 alone.
  if (item && value > item->GetId()) item->SetId(value);
  return item;
}

LONG FItemList::GetMaxId() const {
  DWORD largest = 0;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)));
    // As DWORD, -1 is 0xFFFFFFFF and beats every positive id, so a list of 5 and -1 answers -1.
    if (item && static_cast<DWORD>(item->GetId()) > largest) largest = static_cast<DWORD>(item->GetId());
  }
  return static_cast<LONG>(largest);
}

CString FItemList::GetNameById(LONG id) const {
  const FItem* item = FindById(id);
  return item ? item->GetName() : CString();
}

FItem FItemList::GetItemById(LONG id, const FItem& fallback) const { return FItem(FindById(id), fallback); }

CString FItemList::DescribeId(LONG id, BOOL decimal) const {
  CString text = decimal ? FormatByPicture(id, kIntegerPicture) : CString("x") + StrHex(static_cast<DWORD>(id));
  const FItem* item = FindById(id);
  text += " - ";
  text += item ? item->GetName() : StrAngleBracket(StrLoad(kIdsUnknownWord), CString());
  return text;
}

FItem* FItemList::FindByName(const CString& name, BOOL exactCase) const { return FindItem(name, exactCase, nullptr); }

int FItemList::IndexOfName(const CString& name, BOOL exactCase) const {
  int index = -1;
  FindItem(name, exactCase, &index);
  return index;
}

BOOL FItemList::ContainsName(const CString& name, BOOL exactCase) const {
  // An empty name is refused before the search, which would otherwise match an item without a
  // name.
  return !name.IsEmpty() && IndexOfName(name, exactCase) >= 0;
}

BOOL FItemList::ContainsAllNames(const FStringList& names, BOOL exactCase) const {
  for (POSITION pos = names.GetHeadPosition(); pos;) {
    if (IndexOfName(names.GetNext(pos), exactCase) < 0) return FALSE;
  }
  return TRUE;
}

LONG FItemList::FindIdByName(const CString& name, BOOL exactCase) const {
  if (name.IsEmpty()) return 0;
  const FItem* item = FindByName(name, exactCase);
  return item ? item->GetId() : 0;
}

BOOL FItemList::DeleteByName(const CString& name, BOOL exactCase) {
  FItem* item = FindByName(name, exactCase);
  return item && DeleteElement(item);
}

BOOL FItemList::HoldsEqualItem(const FItem& wanted) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)));
    if (item && item->IsEqual(wanted)) return TRUE;
  }
  return FALSE;
}

LONG FItemList::GetCurrentId() const {
  const auto* item = static_cast<const FItem*>(GetCurrent());
  return item ? item->GetId() : 0;
}

LONG FItemList::SelectNext() {
  if (IsEmpty()) return 0;
  StepCurrent(TRUE);
  return GetCurrentId();
}

LONG FItemList::SelectPrevious() {
  if (IsEmpty()) return 0;
  // No current item gives -1 and the first gives 0; both wrap round to the tail.
  const int index = Current ? IndexOf(Current) : -1;
  SetCurrent(index <= 0 ? GetTailOrNull() : GetAtOrNull(index - 1));
  return GetCurrentId();
}

// An item of id 0 ends the walk even if the wanted id lies behind it: from 1 in the list 1, 0, 2,
// the search for 2 stops on 0 and answers FALSE, leaving that item current.
BOOL FItemList::SelectId(LONG id) {
  if (IsEmpty()) return FALSE;
  if (HasCurrent() && GetCurrentId() == id) return TRUE;
  // The walk needs a starting item to recognise when it has come round, so the head becomes
  // current first.
  if (!HasCurrent()) {
    SetCurrent(GetHeadOrNull());
    if (GetCurrentId() == id) return TRUE;
  }
  const FObject* start = GetCurrent();
  while (SelectNext() != 0) {
    if (GetCurrentId() == id) return TRUE;
    if (GetCurrent() == start) break;
  }
  // A search for id 0 can succeed here, since SelectNext returning 0 ends the loop before the
  // check inside it.
  return GetCurrentId() == id;
}

FItem FItemList::PopHeadItem() {
  std::unique_ptr<FObject> head(PopHead());
  const auto* item = static_cast<const FItem*>(head.get());
  return item ? FItem(item->GetId(), item->GetNameRef()) : FItem();
}

CString FItemList::GetItemsText() const {
  FStringList texts;
  for (POSITION pos = GetHeadPosition(); pos;) {
    if (const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)))) texts.Append(item->GetCSVLine(TRUE));
  }
  return texts.Join(TRUE);
}

BOOL FItemList::WriteBlock(FBinaryFile* file, LONG position, const FItem& headerItem) {
  if (!file) return FALSE;
  FBuffer buffer(0, file);
  // Room for all that follows: 8 for the old header plus 12 each for (1, "h") and (300, "abc")
  // make 32.
  if (!buffer.Allocate(headerItem.GetItemBufferLength() + GetItemsBufferLength() + FBlockHeader32::kStoredLength)) {
    return FALSE;
  }
  FBlockHeader32 old;
  if (!old.ReadAt(file, position) || !old.WriteToBuffer(buffer, FALSE)) return FALSE;
  if (!headerItem.AssignItemTo(&buffer)) return FALSE;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const auto* item = static_cast<const FItem*>(ElementAt(GetNext(pos)));
    if (item && !item->AssignItemTo(&buffer)) return FALSE;
  }
  if (!buffer.WriteToFile(file, TRUE, TRUE)) return FALSE;
  // The header at position is rewritten last, and only after the block is written, so a failure up
  // to here leaves it pointing at the old block.
  FBlockHeader32 header;
  header.SetFromBuffer(buffer);
  return header.WriteAt(file, position);
}

CString FItemList::LookUpName(LONG, int) const { return CString(); }
