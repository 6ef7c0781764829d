#pragma once
// An entity's blocks in a layer file are written and read by the drawings above the engine,
// beside the command records and the containers that own the roots. The drawings install their
// storage before any entity is written or read, and an entity's storage members hand themselves
// to it. Without one, every write and read fails as a refused one does.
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
