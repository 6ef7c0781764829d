#include "drawing/kept_plus_paths.h"

#include "drawing/command_list.h"
#include "graphics/graphics_path.h"

namespace {
thread_local FKeptPlusPaths* keeping = nullptr;
}  // namespace

FKeptPlusPaths::FKeptPlusPaths() : outer_(keeping) { keeping = this; }

FKeptPlusPaths::~FKeptPlusPaths() { keeping = outer_; }

const GGraphicsPath* FKeptPlusPaths::Find(const FCommandList* list, const ROroContext* context, DWORD mask,
                                          bool inset) {
  if (!keeping) return nullptr;
  const auto found = keeping->kept_.find(list);
  if (found == keeping->kept_.end()) return nullptr;
  const Kept& kept = found->second;
  const bool same = kept.first == list->GetHeadOrNull() && kept.count == list->GetCount() && kept.context == context &&
                    kept.mask == mask && kept.inset == inset;
  return same ? kept.path.get() : nullptr;
}

const GGraphicsPath& FKeptPlusPaths::Keep(const FCommandList* list, const ROroContext* context, DWORD mask, bool inset,
                                          std::unique_ptr<GGraphicsPath> made, std::unique_ptr<GGraphicsPath>& own) {
  if (!keeping) {
    own = std::move(made);
    return *own;
  }
  Kept& kept = keeping->kept_[list];
  kept = Kept{list->GetHeadOrNull(), static_cast<int>(list->GetCount()), context, mask, inset, std::move(made)};
  return *kept.path;
}
