#pragma once
// FContainer: an entity kept in a file. Its item id is the file type code, its name the file's
// title, and it knows the folder; the block-file containers give create, load and save their
// meaning. A container whose folder is empty has no file.
#include "foundation/entity.h"

class FStringList;

class FContainer : public FEntity {
 public:
  FContainer(LONG id, const CString& name, FObject* owner) : FEntity(id, name, owner) {}
  FContainer(const FContainer&) = default;
  FContainer& operator=(const FContainer&) = default;
  ~FContainer() override = default;

  CString Dump(const CString& detail) override;

  // The names of the file's record blocks; the caller owns the new list.
  virtual FStringList* GetBlockNames() const;
  virtual int CreateFile();
  virtual int Load();
  virtual int Save();

  CString GetFolder() const { return Folder; }
  void SetFolder(const CString& folder) { Folder = folder; }
  // The description of the container's file type (its id); empty without a table.
  CString GetFileTypeDescription() const;
  // The name and the extension of the type (no extension without a file-type table).
  CString GetFileName() const;
  // Empty when the folder is empty; otherwise the folder joined with the file name.
  CString GetPathName() const;
  // Takes folder, name and (for a path that is not empty) the type of the extension from the
  // path, whose case is kept; an extension of no known type stays the file's (the type's
  // extension is not put in its place). Returns the path name as it was before.
  CString SetPathName(const CString& path);

 protected:
  CString Folder;

 private:
  // The path's own extension when it names no file type; empty otherwise.
  CString ending_;
};
