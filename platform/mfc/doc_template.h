#pragma once
// Document templates: a resource id (the document string, menu, icon, accelerators) with the
// document, frame and view classes, made by dynamic creation. A multi-document template opens
// each document in a child frame of its own; further frames on a document come from
// CreateNewFrame and InitialUpdateFrame.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/mfc/cmd_target.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
 public:
  // The parts of the document string (the string of the resource id, parts separated by '\n').
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

  CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
  ~CDocTemplate() override;

  UINT GetResourceId() const { return m_nIDResource; }
  BOOL GetDocString(CString& text, DocStringIndex index) const;

  virtual CDocument* CreateNewDocument();
  // A frame of the template's class on the document, with a view of the template's class;
  // null (and the frame gone) when the frame cannot be made.
  virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
  // A null path makes a new document (OnNewDocument) in a new frame.
  virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
  virtual void AddDocument(CDocument* doc);
  virtual void RemoveDocument(CDocument* doc);
  const std::vector<CDocument*>& Documents() const { return documents_; }

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;

 protected:
  std::vector<CDocument*> documents_;
};

class CMultiDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  // New documents are titled with the document name and a number ("Flight1", "Flight2"...).
  CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;

 private:
  UINT untitledCount_ = 0;
};
