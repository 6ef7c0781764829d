#pragma once
// What the drawings above the engine do for an entity: write and read its blocks in a layer file
// (beside the command records, whose text commands measure with fonts) and take a root off the
// list of the container that owns it. The drawings install it before any entity is written or
// read, and the entity's storage members hand themselves to it. Without one, every write and
// read fails as a refused one does, and a root stays on its container's list.
#include "platform/core/types.h"

class FBinaryFile;
class FBlockHeader32;
class FDrawingEntity;
class FDrawings;
class FReadAhead;

class FEntityStorage {
 public:
  virtual ~FEntityStorage() = default;
  // As FDrawingEntity's members of the same names (shapes/drawing_entity.h).
  virtual LONG Write(FDrawingEntity& entity, FBinaryFile* file, LONG linkPosition) = 0;
  virtual int ReloadCommands(FDrawingEntity& entity, FReadAhead& bytes, const FBlockHeader32& first) = 0;
  virtual int ReloadAttributesFrom(FDrawingEntity& entity, FReadAhead& bytes, const FBlockHeader32& link) = 0;
  // The root off its container's list and deleted; false (nothing done) when the list did not
  // hold it.
  virtual BOOL RemoveRoot(FDrawings& container, FDrawingEntity& root) = 0;
};

// The storage stays the program's (and must live as long) until another is installed.
void InstallEntityStorage(FEntityStorage* storage);
// Null until one is installed.
FEntityStorage* InstalledEntityStorage();
