/*
 * Passes an entity's block writing and reading on to the installed storage, kept in one atomic
 * pointer that nothing here deletes. Each forwarding method loads the pointer once, so its null
 * test and its call see the same storage even if another is installed meanwhile.
 */
#include "shapes/entity_storage_hook.h"

#include <atomic>

#include "shapes/drawing_entity.h"

namespace {

std::atomic<FEntityStorage*> installedStorage{nullptr};

}  // namespace

void InstallEntityStorage(FEntityStorage* storage) { installedStorage.store(storage); }

FEntityStorage* InstalledEntityStorage() { return installedStorage.load(); }

LONG FDrawingEntity::Write(FBinaryFile* file, LONG linkPosition) {
  FEntityStorage* storage = InstalledEntityStorage();
  return storage ? storage->Write(*this, file, linkPosition) : -1;
}

int FDrawingEntity::ReloadCommands(FReadAhead& bytes, const FBlockHeader32& first) {
  FEntityStorage* storage = InstalledEntityStorage();
  return storage ? storage->ReloadCommands(*this, bytes, first) : 0;
}

int FDrawingEntity::ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) {
  FEntityStorage* storage = InstalledEntityStorage();
  return storage ? storage->ReloadAttributesFrom(*this, bytes, link) : 0;
}

// This and the next two ignore the installed storage and leave file and buffer untouched.
int FDrawingEntity::WriteAttributes(FBinaryFile*, LONG) { return 1; }

int FDrawingEntity::FillAttributeBlock(FBuffer&, const FBlockHeader32&) { return -1; }

int FDrawingEntity::ReloadAttributes(FBinaryFile*, const FBlockHeader32&) { return 1; }
