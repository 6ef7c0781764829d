/*
 * Makes documents and their frames from run-time classes and keeps the link between template and
 * document in step on both sides. OpenDocumentFile runs the sequence: the document, then a frame
 * whose creation context carries the document and the view class, then the content, and last the
 * initial update. The list of documents does not own them; a document takes itself off it when
 * destroyed.
 */
#include "platform/mfc/doc_template.h"

#include <algorithm>
#include <string>

#include "platform/mfc/document.h"
#include "platform/mfc/dynamic_creation.h"
#include "platform/mfc/frame_wnd.h"
#include "platform/core/string_table.h"

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(documentClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() {
  // Documents can outlive the template, and ~CDocument calls RemoveDocument through this pointer
  // unless it is null.
  for (CDocument* doc : documents_) doc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  text = CString();
  const std::string* all = platform::LookUpString(m_nIDResource);
  if (!all) return FALSE;
  std::size_t start = 0;
  // In "\nFlight\nFlight", index 1 passes one newline, so start is 1 and the part is "Flight". For
  // the last part find gives npos, and substr cuts the oversized count to the end of the text.
  for (int i = 0; i < index; ++i) {
    start = all->find('\n', start);
    if (start == std::string::npos) return FALSE;
    ++start;
  }
  text = CString(all->substr(start, all->find('\n', start) - start));
  return !text.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument() {
  auto* doc = dynamic_cast<CDocument*>(CreateObjectOf(m_pDocClass));
  if (doc) AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
  CObject* made = CreateObjectOf(m_pFrameClass);
  auto* frame = dynamic_cast<CFrameWnd*>(made);
  if (!frame) {
    delete made;
    return nullptr;
  }
  CCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = doc;
  context.m_pNewDocTemplate = this;
  context.m_pCurrentFrame = other;
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    delete frame;
    return nullptr;
  }
  frame->m_bAutoDelete = TRUE;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
  frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::AddDocument(CDocument* doc) {
  if (std::find(documents_.begin(), documents_.end(), doc) == documents_.end()) documents_.push_back(doc);
  doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
  documents_.erase(std::remove(documents_.begin(), documents_.end(), doc), documents_.end());
  if (doc->m_pDocTemplate == this) doc->m_pDocTemplate = nullptr;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  // RemoveView closes and deletes an auto-delete document when its last view goes; the delete
  // below would then act on a freed object.
  const BOOL autoDelete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;  // a failed frame must not take the document with it
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = autoDelete;
  if (!frame) {
    delete doc;
    return nullptr;
  }
  if (!path) {
    CString name;
    if (!GetDocString(name, docName)) name = "Untitled";
    doc->SetTitle(name + CString(std::to_string(++untitledCount_)));
    if (!doc->OnNewDocument()) {
      // The document is not deleted here: it goes with its last view when the frame is destroyed.
      frame->DestroyWindow();
      return nullptr;
    }
  } else {
    if (!doc->OnOpenDocument(path)) {
      frame->DestroyWindow();
      return nullptr;
    }
    // Set only after a successful open, so a path that failed does not reach the recent-file list.
    doc->SetPathName(path);
  }
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}
