/*
 * Caches one GDI+ path per command list for whichever keeper is current on the thread. A caller
 * asks Find first and, on null, makes the path and hands it to Keep. Both go through StoreFor,
 * which empties the store when the view differs, so a path never serves another view. The store's
 * redraw number decides when a kept path's commands are compared in full again.
 */
#include "drawing/kept_plus_paths.h"

#include <bit>

#include "shapes/command.h"
#include "shapes/command_list.h"
#include "graphics/graphics_path.h"
#include "graphics/oro_context.h"

namespace {

// The keeper constructed last on this thread. Each remembers the one before it in outer_, so
// keepers must end in the reverse order of their construction.
thread_local FKeptPlusPaths* keeping = nullptr;

constexpr std::size_t kDescribed = 10;  // values a command

// What of the list's commands its path is made from, command after command: its address, type
// and flags, then its start, end, centre and radius, handed to take until it answers false.
template <class Take>
bool DescribeCommands(const FCommandList& list, Take&& take) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const auto* command = static_cast<const FCommand*>(list.ElementAt(list.GetNext(pos)));
    const FGridPoint start = command->GetStartPoint(), end = command->GetEndPoint(), centre = command->GetCentre();
    // The address goes in bit for bit, which compiles only where a pointer-sized integer is as
    // wide as a double.
    const double described[kDescribed] = {std::bit_cast<double>(reinterpret_cast<std::uintptr_t>(command)),
                                          static_cast<double>(command->GetType()),
                                          static_cast<double>(command->GetFlags()),
                                          start.GetX(),
                                          start.GetY(),
                                          end.GetX(),
                                          end.GetY(),
                                          centre.GetX(),
                                          centre.GetY(),
                                          command->GetRadius()};
    if (!take(described)) return false;
  }
  return true;
}

void DescribeCommands(const FCommandList& list, std::vector<double>& into) {
  into.clear();
  DescribeCommands(list, [&](const double* described) {
    into.insert(into.end(), described, described + kDescribed);
    return true;
  });
}

// Whether the list's commands are still as described, compared as they are walked: the first
// that differs ends the walk.
bool StillDescribed(const FCommandList& list, const std::vector<double>& described) {
  std::size_t at = 0;
  return DescribeCommands(list,
                          [&](const double* now) {
                            // A list that has grown stops here, before reading past the end: two
                            // commands fill 20 values, and a third would need 30. One that has
                            // shrunk is caught by the size test after the walk.
                            if (at + kDescribed > described.size()) return false;
                            for (std::size_t i = 0; i < kDescribed; ++i) {
                              // A NaN is unequal even to itself, so a list holding one counts as
                              // changed and its path is made anew.
                              if (now[i] != described[at + i]) return false;
                            }
                            at += kDescribed;
                            return true;
                          }) &&
         at == described.size();
}

}  // namespace

FKeptPlusPaths::Store::Store() = default;
FKeptPlusPaths::Store::~Store() = default;

// Frees the paths, so pointers obtained from Find or Keep end here. The redraw number runs on.
void FKeptPlusPaths::Store::Clear() {
  kept_.clear();
  view_ = View{};
}

FKeptPlusPaths::FKeptPlusPaths() : store_(own_), outer_(keeping) { keeping = this; }

FKeptPlusPaths::FKeptPlusPaths(Store& store) : store_(store), outer_(keeping) {
  keeping = this;
  // Makes every entry's checked number stale: a path kept in redraw 3 is compared in full at its
  // first look-up in redraw 4, then not again until redraw 5.
  ++store_.redraws_;
}

FKeptPlusPaths::~FKeptPlusPaths() { keeping = outer_; }

FKeptPlusPaths::Store& FKeptPlusPaths::StoreFor(const ROroContext* context) {
  const FGridPoint origin = context->GetOrigin();
  const Store::View view{context->GetPixelRect(),         origin.GetX(), origin.GetY(),
                         context->GetMetresPerPixelX(), context->GetMetresPerPixelY(), context->GetYSign()};
  // The doubles are compared exactly, so the smallest shift or zoom drops all the paths.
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
  // The cheap tests come first. The map holds one entry per list, so a path for another mask or
  // inset is not found beside it but replaces it in Keep.
  if (kept.mask != mask || kept.inset != inset || kept.first != list->GetHeadOrNull() ||
      kept.count != static_cast<int>(list->GetCount())) {
    return nullptr;
  }
  if (kept.checked != store.redraws_) {
    if (!StillDescribed(*list, kept.commands)) return nullptr;
    kept.checked = store.redraws_;
  }
  return kept.path.get();
}

// The path made must not be null, since it is dereferenced either way. The reference lasts as long
// as own when nothing is keeping, otherwise until the list's entry is replaced or the store is
// emptied.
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
