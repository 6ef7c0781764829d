#pragma once
// FPointerList: the system's list of objects, over the framework's linked list, with a
// current-element mark, a saved mark, a flag saying whether the list owns (and deletes) its
// elements, and an item carrying the list's id and name. FObjectList is the owning form.
//
// Ownership: two owning lists never share an element, so copies between them are refused
// and reported. The marks are cleared whenever the element they point at is removed through
// the list (PopTail and RemoveElement clear both; PopHead, TakeHead, TakeTail and TakeElement
// only the current mark).
#include <memory>

#include "foundation/item.h"
#include "platform/core/collections.h"

class FBinaryFile;

// Lists above this many elements show their report and trace as progress in the status bar.
constexpr int kListProgressThreshold = 100;

class FList : public CPtrList {
 public:
  explicit FList(INT_PTR blockSize = 10) : CPtrList(blockSize) {}
  FList(const FList&) = delete;
  FList& operator=(const FList&) = delete;
  ~FList() override = default;
};

class FPointerList : public FList {
 public:
  FPointerList();
  explicit FPointerList(FObject* element);
  FPointerList(const FPointerList& other);
  FPointerList& operator=(const FPointerList& other);
  ~FPointerList() override;

  // A copy of the list when one is given, else an empty list.
  static FPointerList CopyOf(const FPointerList* other);

  // Virtual operations.
  virtual FObject* CreateElement(const FFieldList* format);
  virtual int RemoveAll();
  virtual int ReportAll(FStringList* lines, BOOL progress);
  // The list in the report file: a heading block with the title (the caption's text, else the
  // list's name and "Report" in title case), the extra lines and the count, every element's
  // trace, and "End of" the title.
  virtual void WriteReport(UINT captionId, int width, const FStringList* extraLines);
  virtual int TraceAll(int width, BOOL progress, BOOL heading, INT_PTR value);
  virtual int GetBufferLength(FBuffer* buffer, const FFieldList* format);
  virtual CString GetDisplayName() const;

  // Copying between lists.
  BOOL AddAll(const FPointerList& other);
  BOOL AddAllIfSet(const FPointerList* other);
  void TakeAll(FPointerList& other);
  BOOL SetOnly(FObject* element, BOOL force = FALSE);

  // Adding. A null element is added only when forced.
  BOOL Add(FObject* element, BOOL force = FALSE);
  BOOL AddTailIfSet(FObject* element, BOOL force = FALSE);
  BOOL AddHeadIfSet(FObject* element, BOOL force = FALSE);
  BOOL AddHeadAlways(FObject* element);
  BOOL AddHeadUnchecked(FObject* element);
  BOOL Prepend(FObject* element) { return AddHeadIfSet(element); }
  BOOL AddUnique(FObject* element);
  template <class T>
  BOOL AddAndRelease(std::unique_ptr<T>& holder) {
    if (!holder) return FALSE;
    BOOL added = Add(holder.get());
    if (added) holder.release();
    return added;
  }
  BOOL InsertNextTo(FObject* anchor, FObject* element, BOOL after);
  BOOL InsertSortedByAddress(FObject* element);
  BOOL InsertSortedByAddressUnique(FObject* element);
  BOOL Toggle(FObject* element);

  // Finding and reading.
  BOOL IsNotEmpty() const { return !IsEmpty(); }
  BOOL HoldsElement(const FObject* element, BOOL force = FALSE) const;
  BOOL Includes(const FObject* element) const { return HoldsElement(element, TRUE); }
  FObject* FindElement(const FObject* element) const;
  int IndexOf(const FObject* element) const;
  FObject* GetAtOrNull(int index) const;
  FObject* GetAtIndex(int index) const { return GetAtOrNull(index); }
  FObject* GetAtOr(int index, FObject* fallback) const;
  FObject* GetAtOrLast(int index, BOOL useLast) const;
  FObject* GetHeadOrNull() const;
  FObject* GetTailOrNull() const;
  FObject* GetHeadOr(FObject* fallback) const;
  FObject* GetTailOr(FObject* fallback) const;
  INT_PTR GetHeadValue() const;
  FObject* GetNextAfter(const FObject* element) const;
  FObject* FindByDisplayName(const CString& name, BOOL caseSensitive) const;
  BOOL HasSameElements(const FPointerList* other) const;
  CString Describe() const;

  // Removing and deleting.
  FObject* PopHead();
  FObject* TakeHead() { return PopHead(); }
  FObject* PopHeadOr(FObject* fallback);
  FObject* PopTail();
  FObject* TakeTail();
  FObject* RemoveElement(FObject* element);
  FObject* TakeElement(FObject* element);
  void RemoveAllPlain();
  BOOL DeleteElement(FObject* element);
  void RemoveList(const FPointerList& other);
  void DeleteList(const FPointerList& other);
  void MoveToHead(FObject* element);
  BOOL Rotate(BOOL forward);

  // Marks.
  FObject* SetCurrent(FObject* element);
  FObject* SetCurrentAt(int index);
  FObject* GetCurrent() const { return Current; }
  BOOL IsCurrent(const FObject* element) const { return Current == element; }
  BOOL HasCurrent() const { return !IsEmpty() && Current; }
  BOOL IsCurrentAtTail() const;
  FObject* AdvanceCurrent();
  FObject* StepCurrent(BOOL wrap);
  void ClearCurrentIf(const FObject* element);
  void SetSaved(FObject* element) { Saved = element; }
  FObject* GetSaved() const { return Saved; }
  BOOL RestoreSavedCurrent();
  CString GetPositionText(const FObject* element) const;
  CString GetCurrentPositionText() const { return GetPositionText(Current); }

  // Ownership and the list's own item.
  BOOL GetOwnsElements() const { return OwnsElements; }
  void SetOwnsElements(BOOL owns) { OwnsElements = owns; }
  FItem& GetItem() { return Item; }
  const FItem& GetItem() const { return Item; }

  // Block files: the list as one block of a chain that starts at an anchor header.
  int WriteBlock(FBinaryFile* file, LONG anchorPosition, DWORD bufferFlags, const FItem& descriptor,
                 const CString& formatName);
  int Reload(FBinaryFile* file, LONG anchorPosition, DWORD bufferFlags, const FItem& item, const CString& formatName);

  // The element at a node of the list.
  static FObject* ElementAt(void* slot) { return static_cast<FObject*>(slot); }

 protected:
  // Removes the node and clears the marks on its element; clearSaved also the saved mark.
  FObject* RemoveNode(POSITION pos, BOOL clearSaved);
  POSITION FindNode(const FObject* element) const;

  FObject* Current = nullptr;
  FObject* Saved = nullptr;
  BOOL OwnsElements = FALSE;
  FItem Item;
};

class FObjectList : public FPointerList {
 public:
  FObjectList();
  // Takes the other list's elements over; the other list is emptied. Two owning lists never
  // share an element, so an owning list is never copied.
  explicit FObjectList(FPointerList& other);
  FObjectList(FObjectList& other) : FObjectList(static_cast<FPointerList&>(other)) {}
  // Copies the other's pointers only when that list does not own them (see FPointerList).
  FObjectList& operator=(const FObjectList& other) {
    FPointerList::operator=(other);
    return *this;
  }
};
