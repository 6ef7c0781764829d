#pragma once
// What the drawings above the engine do for an entity: write and read its blocks in a layer file
// (beside the command records, whose text commands measure with fonts). Every layer file
// installs it before any entity is written or read, and the entity's storage members hand
// themselves to it. Without one, every write and read fails as a refused one does.
#include "platform/core/types.h"

class FBinaryFile;
class FBlockHeader32;
class FDrawingEntity;
class FReadAhead;

class FEntityStorage {
 public:
  virtual ~FEntityStorage() = default;
  // As FDrawingEntity's members of the same names (shapes/drawing_entity.h).
  virtual LONG Write(FDrawingEntity& entity, FBinaryFile* file, LONG linkPosition) = 0;
  virtual int ReloadCommands(FDrawingEntity& entity, FReadAhead& bytes, const FBlockHeader32& first) = 0;
  virtual int ReloadAttributesFrom(FDrawingEntity& entity, FReadAhead& bytes, const FBlockHeader32& link) = 0;
};

// The storage stays the program's (and must live as long) until another is installed.
void InstallEntityStorage(FEntityStorage* storage);
// Null until one is installed.
FEntityStorage* InstalledEntityStorage();
