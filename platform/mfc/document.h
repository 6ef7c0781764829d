#pragma once
// CDocument: the framework's document. It keeps its views (added as they are made, removed as
// they are destroyed), its title and path, the modified flag and the template it came from,
// and takes commands after its active view.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/mfc/cmd_target.h"

class CView;
class CDocTemplate;

class CDocument : public CCmdTarget {
 public:
  CDocument() = default;
  ~CDocument() override;

  // Tells every view but the sender of a change: each one's OnUpdate(sender, hint, object).
  virtual void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

  void AddView(CView* view);
  void RemoveView(CView* view);
  // The views in the order they were added.
  const std::vector<CView*>& Views() const { return views_; }
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& pos) const;

  // A new, empty document: empties the path and sets the default title. TRUE to go on.
  virtual BOOL OnNewDocument();
  // An existing document read from path (the system's documents read their own files).
  virtual BOOL OnOpenDocument(LPCTSTR path);
  // Closes every frame showing the document, empties it and, with m_bAutoDelete, deletes it.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // The path; addToMru puts it first in the application's recent-file list. The title becomes
  // the path's file name.
  virtual void SetPathName(LPCTSTR path, BOOL addToMru = TRUE);
  const CString& GetPathName() const { return path_; }
  virtual void SetTitle(LPCTSTR title);
  const CString& GetTitle() const { return title_; }
  BOOL IsModified() const { return modified_; }
  void SetModifiedFlag(BOOL modified = TRUE) { modified_ = modified; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bAutoDelete = TRUE;  // deleted when its last view goes

 private:
  std::vector<CView*> views_;
  CString path_;
  CString title_;
  BOOL modified_ = FALSE;
};
