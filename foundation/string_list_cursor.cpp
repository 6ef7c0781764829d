/*
 * Walks a string list by keeping a list position and its 0-based index in step. A null position
 * goes with index -1; that is the unpositioned state, and running past either end leads back to
 * it, so the next step starts over from one end. Find and SkipContaining are loops over Next and
 * therefore end in the same state when nothing stops them.
 */
#include "foundation/string_list_cursor.h"

#include "foundation/csv_list.h"
#include "messages/str_edit.h"

FStringlistCursor::FStringlistCursor(const FStringList* list, int index) : list_(list) { MoveTo(index); }

BOOL FStringlistCursor::Next() {
  if (!list_) return FALSE;
  before_ = current_;
  if (current_) {
    POSITION pos = current_;
    list_->CStringList::GetNext(pos);
    current_ = pos;
    ++index_;
  } else {
    current_ = list_->GetHeadPosition();
    index_ = 0;
  }
  // Stepping off the tail has already counted index_ up (1 to 2 in a list of two), and an empty
  // list has set it to 0; both go back to -1.
  if (!current_) index_ = -1;
  return current_ != nullptr;
}

BOOL FStringlistCursor::Previous() {
  if (!list_) return FALSE;
  before_ = current_;
  if (current_) {
    POSITION pos = current_;
    list_->CStringList::GetPrev(pos);
    current_ = pos;
    --index_;
  } else {
    current_ = list_->GetTailPosition();
    index_ = static_cast<int>(list_->GetCount()) - 1;
  }
  if (!current_) index_ = -1;
  return current_ != nullptr;
}

void FStringlistCursor::Reset() {
  current_ = nullptr;
  before_ = nullptr;
  index_ = -1;
}

BOOL FStringlistCursor::MoveTo(int index) {
  Reset();
  if (!list_ || index < 0) return FALSE;
  current_ = list_->FindIndex(index);
  if (!current_) return FALSE;
  index_ = index;
  return TRUE;
}

CString FStringlistCursor::GetCurrent() const { return current_ ? list_->CStringList::GetAt(current_) : CString(); }

CString FStringlistCursor::GetCurrentTrimmed() const { return StrTrimmed(GetCurrent()); }

BOOL FStringlistCursor::IsAtFirst() const { return current_ && current_ == list_->GetHeadPosition(); }

BOOL FStringlistCursor::IsAtLast() const { return current_ && current_ == list_->GetTailPosition(); }

BOOL FStringlistCursor::Find(const CString& text) {
  if (!current_ && !Next()) return FALSE;
  // The current entry is tested before any step, so a second call after a hit answers the same
  // entry; call Next first to find a later one.
  do {
    if (list_->CStringList::GetAt(current_) == text) return TRUE;
  } while (Next());
  return FALSE;
}

BOOL FStringlistCursor::SkipContaining(const CString& text) {
  if (!current_) return FALSE;
  do {
    if (FCSVList(GetCurrent(), TRUE).Find(text, TRUE) < 0) return TRUE;
  } while (Next());
  return FALSE;
}
