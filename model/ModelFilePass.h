#pragma once
// The model database one record at a time, for a pass over a whole catalogue that keeps none of
// it (listing it, writing it again): one record's memory is read into over and over, and the
// blobs of the current layout stay in the file (read straight into the writer's buffer when
// written again), so such a pass costs about what copying the file costs, not memory of its size.
#include "ModelFile.h"
#include "platform/FileLock.h"
#include "platform/FileWriter.h"
#include "platform/Streams.h"

#include <memory>
#include <optional>
#include <string>

namespace mm {

class TModelFileReader {
public:
    // Opens the file and reads its header, as LoadModelFile does (the same errors); Load() says
    // whether the file was there and its records can be read.
    explicit TModelFileReader(const std::string& fileName);

    const TModelFileLoad& Load() const { return load_; }
    // The most records the file can still hand out (the header's count, bounded by its bytes).
    size_t MaxCount() const { return ahead_ ? ahead_->MaxCount : 0; }

    // Reads the next record over the previous one; false after the last. The blob of a record of
    // the current layout is left in the file (Blob empty, BlobSize its length, BlobInFile() where
    // it starts); older layouts' blobs are converted into Blob. Raises FileReadError.
    bool Next();
    TMyModelRecord& Record() { return record_; }
    const TMyModelRecord& Record() const { return record_; }
    std::optional<int64_t> BlobInFile() const { return blobInFile_; }
    const TFileStream& File() const { return *stream_; }

private:
    TModelFileLoad load_;
    std::unique_ptr<TFileStream> stream_;
    std::optional<TRecordsAhead> ahead_;
    size_t read_ = 0;
    TMyModelRecord record_;
    std::optional<int64_t> blobInFile_;
};

class TModelFileWriter {
public:
    // Locks the file and starts its replacement through TAtomicFileWriter with a header in the
    // current layout, counting `count` records; raises as SaveModelFile does.
    TModelFileWriter(const std::string& fileName, double saveTime, size_t count);

    // Writes the reader's record in the current layout, as WriteRecord does, its blob taken from
    // the reader's file where it was left there.
    void Add(const TModelFileReader& reader);
    // Puts the count of the records added in the header (when it is not the one promised) and
    // replaces the file, keeping the old one as backupName when one is given.
    void Commit(const std::string& backupName = {});

private:
    TFileLock lock_;
    TAtomicFileWriter writer_;
    TModelFileHeader header_{};
    int32_t added_ = 0;
};

} // namespace mm
