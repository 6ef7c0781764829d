#pragma once
// FBinaryFile: the container of all the system's own data files. An 8-byte header (the file
// type's signature, its format version and the software level of the writer) is followed by
// blocks in singly linked chains that start at anchors; each block carries a descriptor by
// which it is found. The record formats of the file's records are stored in the file itself,
// in the chain of anchor 1. The byte layout is in docs/block-file-format.md.
#include <memory>

#include "foundation/block_header.h"
#include "foundation/file.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FContainer;
class FFieldList;
class FFormatList;
class FItem;

class FBinaryFile : public FFile {
 public:
  static constexpr int kHeaderLength = 8;
  // The software level this program writes: 2.3.0.
  static constexpr WORD kSoftMajor = 2;
  static constexpr BYTE kSoftMinor = 3;
  static constexpr BYTE kSoftRevision = 0;

  FBinaryFile(const CString& path, int typeId);
  ~FBinaryFile() override;

  int GetTypeId() const { return typeId_; }
  const BYTE* GetHeader() const { return header_; }

  // Opening and creating; 1 or 0 (each failure shown). A failed header check closes the file.
  BOOL CreateWithHeader(const CString& path = CString());
  BOOL OpenChecked(const CString& path = CString());
  BOOL OpenCheckedForUpdate(const CString& path = CString());
  BOOL ReadHeader();
  BOOL CheckHeader(int typeId);

  // Header values.
  CString GetStoredSignature() const;
  DWORD GetSoftLevel() const;
  WORD GetStoredVersion() const;
  // The format version to check: the stored one, or for the earliest writers one derived from
  // their software level.
  WORD GetFormatVersion() const;
  CString GetSoftLevelText() const;
  CString GetFormatVersionText() const;
  CString GetCreatedByText() const;
  static CString GetUnsupportedText();

  // What kinds of file built on this one answer.
  virtual void ReleaseSpace(LONG length);
  // The file position of anchor link k; -1 when the file has none.
  virtual LONG GetAnchor(int k) const;
  // The object whose records the file holds; its block names select the formats to store.
  virtual FContainer* GetOwner() const;

  // Walks the chain from the link at start to the block with the descriptor's kind and name.
  // Found: the link that points at the block. Not found: the last block's own link (target -1),
  // through which a new block is appended. A corrupt chain is reported and ends the walk.
  FBlockHeader32 FindBlock(LONG start, const FItem& descriptor);
  FBlockHeader32 FindBlockAt(int k, const FItem& descriptor) { return FindBlock(GetAnchor(k), descriptor); }

  // The record formats of the file.
  const FFieldList* FindFormat(const CString& name) const;
  const FFormatList& GetFormats() const { return *formats_; }
  // Replaces the format list by the formats stored in the chain of anchor 1, newest first.
  BOOL ReloadFormats();
  // Stores the formats the owner needs, from the application's dictionary, in that chain.
  BOOL StoreFormats();

 protected:
  // Shows E0722, W0100 or W0101 and closes the file; 0.
  BOOL RejectType();
  BOOL RejectVersion(UINT stringId);

 private:
  // The link lies within the file: a block of at least its link can be read there.
  bool LinkFitsFile(const FBlockHeader32& link);
  // The link stored at an anchor's position; a file too short for it is corrupt data (site).
  BOOL ReadAnchor(FBlockHeader32& link, LONG position, const char* site);
  // Every reloaded field has a kind the buffer knows and every structure a format; else 0.
  BOOL CheckFormats();

  BYTE header_[kHeaderLength] = {};
  int typeId_;
  // Held apart so the file's includers need not see the list classes.
  std::unique_ptr<FFormatList> formats_;
};
