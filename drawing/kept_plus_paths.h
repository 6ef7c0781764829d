#pragma once
// GDI+ paths of command lists kept while a layer draws its figures in passes (every outer
// line, then every inner line over them, each figure's path made once), and from one redraw to
// the next while the view stays.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/rect.h"
#include "platform/core/types.h"

class FCommandList;
class GGraphicsPath;
class ROroContext;

// While one lives on a thread, FCommandList::DrawLines keeps the path it makes of each list for
// a view and command mask, and draws the kept one again. A kept path serves only the view it
// was made for, and only while its list holds the same commands with the same ends, centres,
// radii and flags, which each redraw checks once (the first command and the count at every
// look-up, so that a list grown between two passes is made anew).
class FKeptPlusPaths {
 public:
  struct Kept;
  // Paths that outlive one keeping: a layer's, kept from one redraw to the next.
  class Store {
   public:
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    void Clear();

   private:
    friend class FKeptPlusPaths;
    // Where the view puts grid points: a path made under another is dropped.
    struct View {
      FRect pixels;
      double originX = 0;
      double originY = 0;
      double metresX = 0;
      double metresY = 0;
      LONG ySign = 0;
      bool operator==(const View&) const = default;
    };
    View view_;
    std::unordered_map<const FCommandList*, Kept> kept_;
    std::uint64_t redraws_ = 0;
  };

  // Keeps for its own life.
  FKeptPlusPaths();
  // Keeps into the store, which outlives it: one redraw of the store's owner.
  explicit FKeptPlusPaths(Store& store);
  ~FKeptPlusPaths();
  FKeptPlusPaths(const FKeptPlusPaths&) = delete;
  FKeptPlusPaths& operator=(const FKeptPlusPaths&) = delete;

  // The path kept for the list, or null: none kept, or no keeping on the thread.
  static const GGraphicsPath* Find(const FCommandList* list, const ROroContext* context, DWORD mask, bool inset);
  // The path made for the list, kept when keeping is on; else own holds it.
  static const GGraphicsPath& Keep(const FCommandList* list, const ROroContext* context, DWORD mask, bool inset,
                                   std::unique_ptr<GGraphicsPath> made, std::unique_ptr<GGraphicsPath>& own);

  struct Kept {
    const void* first = nullptr;
    int count = 0;
    // Per command: its address, type and flags, then its start, end, centre and radius.
    std::vector<double> commands;
    DWORD mask = 0;
    bool inset = false;
    std::uint64_t checked = 0;  // the store's redraw that last compared the commands
    std::unique_ptr<GGraphicsPath> path;
  };

 private:
  // The store with its view set to the context's (its paths dropped when the view moved).
  Store& StoreFor(const ROroContext* context);

  Store own_;
  Store& store_;
  FKeptPlusPaths* outer_;
};
