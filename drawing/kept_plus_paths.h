#pragma once
// GDI+ paths of command lists kept while a layer draws its figures in passes: every outer line,
// then every inner line over them, each figure's path made once.
#include <memory>
#include <unordered_map>

#include "platform/core/types.h"

class FCommandList;
class GGraphicsPath;
class ROroContext;

// While one lives on a thread, FCommandList::DrawLines keeps the path it makes of each list for
// a context and command mask, and draws the kept one again. The lists and the context's view
// must not change while it lives (a list's count and first command are checked, so that a list
// made and gone at the same place is not taken for another).
class FKeptPlusPaths {
 public:
  FKeptPlusPaths();
  ~FKeptPlusPaths();
  FKeptPlusPaths(const FKeptPlusPaths&) = delete;
  FKeptPlusPaths& operator=(const FKeptPlusPaths&) = delete;

  // The path kept for the list, or null: none kept, or no keeping on the thread.
  static const GGraphicsPath* Find(const FCommandList* list, const ROroContext* context, DWORD mask, bool inset);
  // The path made for the list, kept when keeping is on; else own holds it.
  static const GGraphicsPath& Keep(const FCommandList* list, const ROroContext* context, DWORD mask, bool inset,
                                   std::unique_ptr<GGraphicsPath> made, std::unique_ptr<GGraphicsPath>& own);

 private:
  struct Kept {
    const void* first;
    int count;
    const ROroContext* context;
    DWORD mask;
    bool inset;
    std::unique_ptr<GGraphicsPath> path;
  };
  std::unordered_map<const FCommandList*, Kept> kept_;
  FKeptPlusPaths* outer_;
};
