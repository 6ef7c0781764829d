/*
 * Stores pointers, or numbers packed into pointers, under text keys. FPointerMap filters what may
 * be stored, and FDWORDMap passes its keys through KeyOf before handing over to it. Get and Remove
 * are inherited unchanged, so on an FDWORDMap with case flag 0 they need the upper-cased key.
 */
#include "foundation/pointer_map.h"

#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "foundation/string_ids.h"

FPointerMap::FPointerMap() : CMapStringToPtr(10), item_(0, StrLoad(kIdsPointerMap)) {}

void FPointerMap::Set(const CString& name, void* pointer) {
  // A refused call leaves an existing entry as it was, so setting null or zero does not clear it.
  if (!pointer || name.IsEmpty()) return;
  SetAt(name, pointer);
}

void* FPointerMap::Find(const CString& name) const { return name.IsEmpty() ? nullptr : Get(name); }

void* FPointerMap::Get(const CString& name) const {
  void* pointer = nullptr;
  return Lookup(name, pointer) ? pointer : nullptr;
}

void* FPointerMap::Remove(const CString& name) {
  void* pointer = Get(name);
  RemoveKey(name);
  return pointer;
}

void FPointerMap::RemoveAll() {
  CMapStringToPtr::RemoveAll();
  // Only this lowers the maximum; Remove leaves it, so it may exceed the longest phrase still
  // held.
  maxWordCount_ = 0;
}

CString FPointerMap::PhraseKey(const CString& text, DWORD& words) {
  CString key;
  words = 0;
  const int length = text.GetLength();
  // The inner loops advance i. For " a \t b " the key is "a b" with 2 words; the trailing blank
  // starts no word.
  for (int i = 0; i < length;) {
    auto separator = [&text](int at) {
      const char c = text[at];
      return c == ' ' || (c >= '\t' && c <= '\r');
    };
    while (i < length && separator(i)) ++i;
    const int start = i;
    while (i < length && !separator(i)) ++i;
    if (i > start) {
      if (!key.IsEmpty()) key += ' ';
      key += text.Mid(start, i - start);
      ++words;
    }
  }
  return key;
}

void FPointerMap::AddPhrase(const CString& text, void* pointer) {
  if (!pointer) return;
  DWORD words = 0;
  const CString key = PhraseKey(text, words);
  if (words > maxWordCount_) maxWordCount_ = words;
  Set(key, pointer);
}

FDWORDMap::FDWORDMap(DWORD caseFlag) : caseFlag_(caseFlag) { item_.SetName(StrLoad(kIdsDwordMap)); }

CString FDWORDMap::KeyOf(const CString& name) const { return caseFlag_ == 0 ? StrUpper(name) : name; }

namespace {
// Zero becomes the null pointer, which Set refuses, so Find gives 0 for it as for an absent name.
void* AsPointer(DWORD value) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value)); }
}  // namespace

void FDWORDMap::Set(const CString& name, DWORD value) { FPointerMap::Set(KeyOf(name), AsPointer(value)); }

DWORD FDWORDMap::Find(const CString& name) const {
  return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(FPointerMap::Find(KeyOf(name))));
}

void FDWORDMap::AddPhrase(const CString& text, DWORD value) { FPointerMap::AddPhrase(KeyOf(text), AsPointer(value)); }

void FPointerMapCursor::Reset() {
  state_ = FWalkState::kNotStarted;
  position_ = nullptr;
  key_.Empty();
  value_ = nullptr;
}
