#include "ModelFilePass.h"

namespace mm {

TModelFileReader::TModelFileReader(const std::string& fileName) {
    if (FileIsAbsent(fileName))
        return;
    load_.Exists = true;
    stream_ = std::make_unique<TFileStream>(fileName, TFileStream::Mode::OpenRead);
    ahead_ = ReadModelFileHeader(*stream_, &load_.Version);
    load_.Read = ahead_.has_value();
}

bool TModelFileReader::Next() {
    if (!ahead_ || read_ == ahead_->MaxCount || stream_->Remaining() <= 0)
        return false;
    // The reader fills only what the file holds: the rest of the fixed part starts from zero,
    // as a record of a whole load does; the blob keeps its memory for the next one.
    record_.Fixed() = TModelFixedPart{};
    if (load_.Version == kCurrentVersion) {
        ReadCurrentFixedPart(*stream_, record_.Fixed());
        record_.Blob.clear();
        blobInFile_ = stream_->Position();
        stream_->SetPosition(*blobInFile_ + record_.BlobSize);
    } else {
        ahead_->Reader(*stream_, record_);
        blobInFile_.reset();
    }
    ++read_;
    return true;
}

TModelFileWriter::TModelFileWriter(const std::string& fileName, double saveTime, size_t count)
    : lock_(fileName), writer_(fileName),
      header_(CurrentHeader(static_cast<int32_t>(count), saveTime)) {
    writer_.Stream().WriteBuffer(&header_, sizeof header_);
}

void TModelFileWriter::Add(const TModelFileReader& reader) {
    const TMyModelRecord& record = reader.Record();
    if (const std::optional<int64_t> blob = reader.BlobInFile()) {
        TStream& stream = writer_.Stream();
        stream.WriteBuffer(&record.Fixed(), sizeof(TModelFixedPart));
        stream.WriteFileBytes(reader.File(), *blob, static_cast<size_t>(record.BlobSize));
    } else {
        WriteRecord(writer_.Stream(), record);
    }
    ++added_;
}

void TModelFileWriter::Commit(const std::string& backupName) {
    if (added_ != header_.Count) {
        // Only a file whose last records were cut short gets here; its header is set right.
        TStream& stream = writer_.Stream();
        header_.Count = added_;
        const int64_t end = stream.Position();
        stream.SetPosition(0);
        stream.WriteBuffer(&header_, sizeof header_);
        stream.SetPosition(end);
    }
    writer_.Commit(backupName);
}

} // namespace mm
