#include "drawing/kept_plus_paths.h"

#include <bit>

#include "drawing/command.h"
#include "drawing/command_cursor.h"
#include "drawing/command_list.h"
#include "graphics/graphics_path.h"
#include "graphics/oro_context.h"

namespace {

thread_local FKeptPlusPaths* keeping = nullptr;

// What of the list's commands its path is made from.
void DescribeCommands(const FCommandList& list, std::vector<double>& into) {
  into.clear();
  for (FCommandCursor cursor(&list); cursor.Next();) {
    const FCommand* command = cursor.GetCurrentCommand();
    const FGridPoint start = command->GetStartPoint(), end = command->GetEndPoint(), centre = command->GetCentre();
    into.insert(into.end(), {std::bit_cast<double>(reinterpret_cast<std::uintptr_t>(command)),
                             static_cast<double>(command->GetType()), static_cast<double>(command->GetFlags()),
                             start.GetX(), start.GetY(), end.GetX(), end.GetY(), centre.GetX(), centre.GetY(),
                             command->GetRadius()});
  }
}

}  // namespace

FKeptPlusPaths::Store::Store() = default;
FKeptPlusPaths::Store::~Store() = default;

void FKeptPlusPaths::Store::Clear() {
  kept_.clear();
  view_ = View{};
}

FKeptPlusPaths::FKeptPlusPaths() : store_(own_), outer_(keeping) { keeping = this; }

FKeptPlusPaths::FKeptPlusPaths(Store& store) : store_(store), outer_(keeping) {
  keeping = this;
  ++store_.redraws_;
}

FKeptPlusPaths::~FKeptPlusPaths() { keeping = outer_; }

FKeptPlusPaths::Store& FKeptPlusPaths::StoreFor(const ROroContext* context) {
  const FGridPoint origin = context->GetOrigin();
  const Store::View view{context->GetPixelRect(),         origin.GetX(), origin.GetY(),
                         context->GetMetresPerPixelX(), context->GetMetresPerPixelY(), context->GetYSign()};
  if (!(view == store_.view_)) {
    store_.kept_.clear();
    store_.view_ = view;
  }
  return store_;
}

const GGraphicsPath* FKeptPlusPaths::Find(const FCommandList* list, const ROroContext* context, DWORD mask,
                                          bool inset) {
  if (!keeping) return nullptr;
  Store& store = keeping->StoreFor(context);
  const auto found = store.kept_.find(list);
  if (found == store.kept_.end()) return nullptr;
  Kept& kept = found->second;
  if (kept.mask != mask || kept.inset != inset || kept.first != list->GetHeadOrNull() ||
      kept.count != static_cast<int>(list->GetCount())) {
    return nullptr;
  }
  if (kept.checked != store.redraws_) {
    thread_local std::vector<double> now;
    DescribeCommands(*list, now);
    if (now != kept.commands) return nullptr;
    kept.checked = store.redraws_;
  }
  return kept.path.get();
}

const GGraphicsPath& FKeptPlusPaths::Keep(const FCommandList* list, const ROroContext* context, DWORD mask, bool inset,
                                          std::unique_ptr<GGraphicsPath> made, std::unique_ptr<GGraphicsPath>& own) {
  if (!keeping) {
    own = std::move(made);
    return *own;
  }
  Store& store = keeping->StoreFor(context);
  Kept& kept = store.kept_[list];
  DescribeCommands(*list, kept.commands);
  kept.first = list->GetHeadOrNull();
  kept.count = static_cast<int>(list->GetCount());
  kept.mask = mask;
  kept.inset = inset;
  kept.checked = store.redraws_;
  kept.path = std::move(made);
  return *kept.path;
}
