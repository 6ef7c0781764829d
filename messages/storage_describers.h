#pragma once
// Describers of the storage layer's objects for error details and traces: block buffers,
// block headers, files and import statuses (the table cursor's is in storage/storage_describers.h).
#include "platform/core/cstring.h"

class FBinaryFile;
class FBlockHeader32;
class FBuffer;
class FFile;
class FImportStatus;

// Data pointer, size, position, file offset; "<null>" for none.
CString StrDescribeBuffer(const FBuffer& buffer);
CString StrDescribeBufferOrNull(const FBuffer* buffer);
// Target, length, storage position.
CString StrDescribeBlockHeader32(const FBlockHeader32& header);
// The file name, the size last read of the file, the position (both unsigned 64-bit).
CString StrDescribeFileFields(FFile& file);
CString StrDescribeFile(FFile* file);
// As a file, then the stored version as a word and the software level ("V2.3.0").
CString StrDescribeBinaryFileFields(FBinaryFile& file);
CString StrDescribeBinaryFile(FBinaryFile* file);
// The subject's file name in lower case and the counts: "<'flights.igc' (<...> <...>)>".
CString StrDescribeImportStatus(const FImportStatus* status);
