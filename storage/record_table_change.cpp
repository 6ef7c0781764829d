/*
 * Records what a change does to a table's blocks so that a failure can put list, bytes and cursor
 * back. The first change opened on a table registers itself in change_ and alone reaches Undo. One
 * opened meanwhile only passes its result through Finish, so blocks have to be recorded with the
 * outer change. Its destructor undoes whatever Finish did not settle, then frees change_ for the
 * next.
 */
#include "storage/record_table_change.h"

#include <algorithm>
#include <cassert>

#include "storage/record_table.h"

FRecordTableChange::FRecordTableChange(FRecordTable* table)
    : table_(table), outer_(table->change_ == nullptr), cursor_(*table->cursor_) {
  if (outer_) table_->change_ = this;
}

FRecordTableChange::~FRecordTableChange() {
  if (!outer_) return;
  if (!finished_) {
    Undo();
    table_->EndJournal(FALSE);
  }
  table_->change_ = nullptr;
}

void FRecordTableChange::Keep(FRecordBlock* block) {
  if (!block || IsMade(block)) return;
  // A later call must not replace the first saved state, the one from before the change.
  if (std::any_of(kept_.begin(), kept_.end(), [block](const KeptBlock& kept) { return kept.block == block; })) return;
  kept_.push_back({block, block->Save()});
}

void FRecordTableChange::Made(const FRecordBlock* block) { made_.push_back(block); }

bool FRecordTableChange::IsMade(const FRecordBlock* block) const {
  return std::find(made_.begin(), made_.end(), block) != made_.end();
}

void FRecordTableChange::Retire(std::unique_ptr<FRecordBlock> block, FRecordBlock* previous) {
  retired_.push_back({std::move(block), previous});
}

void FRecordTableChange::GiveAway(const FRecordBlock* block) {
  if (!GivesAway(block)) givers_.push_back(block);
}

bool FRecordTableChange::GivesAway(const FRecordBlock* block) const {
  return std::find(givers_.begin(), givers_.end(), block) != givers_.end();
}

BOOL FRecordTableChange::Finish(BOOL result) {
  if (!outer_ || finished_) return result;
  if (result) result = table_->EndJournal(TRUE);
  if (!result) {
    Undo();
    table_->EndJournal(FALSE);
  }
  finished_ = true;
  return result;
}

void FRecordTableChange::Undo() {
  auto& blocks = table_->blocks_;
  table_->ForgetRecordEnds();
  blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                              [this](const std::unique_ptr<FRecordBlock>& held) { return IsMade(held.get()); }),
               blocks.end());
  // Last dropped first: each goes back right after the block it followed.
  for (auto retired = retired_.rbegin(); retired != retired_.rend(); ++retired) {
    // Made and dropped within this change, so it was never in the old list; clear() below frees
    // it.
    if (IsMade(retired->block.get())) continue;
    // From A B C, dropping B and then C records A as previous for both. Backwards, C returns after
    // A, then B after A: A B C again.
    const int i = retired->previous ? table_->IndexOfBlock(retired->previous) + 1 : 0;
    assert(i >= 0 && (i > 0 || !retired->previous));
    blocks.insert(blocks.begin() + i, std::move(retired->block));
  }
  retired_.clear();
  for (const KeptBlock& kept : kept_) kept.block->Restore(kept.saved);
  *table_->cursor_ = cursor_;
  table_->lastResult_ = FRecordTable::kResultFailed;
}
