#pragma once
// One change of a record table (an insert, a replace, a delete, a write of its blocks) and what
// it takes to undo it when the file refuses it, so that the table in memory stays what its file
// holds. Blocks are kept as they were before their first change; blocks made during the change
// go again, and blocks dropped from the list come back. A change opened inside another is the
// outer one's to finish.
#include <memory>
#include <vector>

#include "storage/record_block.h"
#include "storage/table_cursor.h"

class FRecordTable;

class FRecordTableChange {
 public:
  explicit FRecordTableChange(FRecordTable* table);
  // Undoes the change unless it was finished, in memory and in the file.
  ~FRecordTableChange();
  FRecordTableChange(const FRecordTableChange&) = delete;
  FRecordTableChange& operator=(const FRecordTableChange&) = delete;

  // Before the block's bytes, place or written flag first change.
  void Keep(FRecordBlock* block);
  void Made(const FRecordBlock* block);
  bool IsMade(const FRecordBlock* block) const;
  // A block taken out of the list, held until the change is over; previous: the block it
  // followed, none when it was first.
  void Retire(std::unique_ptr<FRecordBlock> block, FRecordBlock* previous);
  // A block that gives a record away (a moved record's old place, a link past a dropped block):
  // rewritten after the blocks that take records, so that a failure part way leaves a record
  // twice in the file rather than nowhere.
  void GiveAway(const FRecordBlock* block);
  bool GivesAway(const FRecordBlock* block) const;
  // Commits on success (the file's journal too: a commit that fails undoes) and undoes
  // otherwise, in memory and in the file; the result.
  BOOL Finish(BOOL result);

 private:
  void Undo();

  struct KeptBlock {
    FRecordBlock* block;
    FRecordBlock::Saved saved;
  };
  struct RetiredBlock {
    std::unique_ptr<FRecordBlock> block;
    FRecordBlock* previous;
  };
  FRecordTable* table_;
  bool outer_;
  bool finished_ = false;
  CTableCursor cursor_;
  std::vector<KeptBlock> kept_;
  std::vector<const FRecordBlock*> made_;
  std::vector<RetiredBlock> retired_;
  std::vector<const FRecordBlock*> givers_;
};
