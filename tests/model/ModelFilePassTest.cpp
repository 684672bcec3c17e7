#include "model/ModelFilePass.h"
#include "ModelBytes.h"
#include "TestSupport.h"
#include "model/LegacyLayouts.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace mm {
namespace {

using test::Bytes;

// A record of the layout whose bytes are a pattern, so that every field holds something to
// convert or to keep within bounds; `blob` bytes follow where the layout has a blob length.
Bytes PatternRecord(TRecordLayout layout, int seed, int32_t blob) {
    Bytes record(FixedPartSize(layout));
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(seed) * 13) % 251);
    if (BlobLengthOffset(layout) >= 0) {
        test::PutI32(record, static_cast<size_t>(BlobLengthOffset(layout)), blob);
        record.resize(record.size() + static_cast<size_t>(std::max(blob, 0)), uint8_t(seed));
    }
    return record;
}

Bytes File(uint16_t version, int32_t count, const std::vector<Bytes>& records) {
    Bytes file = test::Header(count, version);
    for (const Bytes& record : records)
        test::Append(file, record);
    return file;
}

// The bytes a record holds: the fixed part and the blob, from memory or from where the file has
// it.
Bytes RecordBytes(const TMyModelRecord& record, const Bytes& file = {},
                  std::optional<int64_t> blobInFile = {}) {
    Bytes bytes(sizeof(TModelFixedPart));
    std::memcpy(bytes.data(), &record.Fixed(), bytes.size());
    if (!blobInFile) {
        test::Append(bytes, Bytes(record.Blob.begin(), record.Blob.end()));
        return bytes;
    }
    EXPECT_TRUE(record.Blob.empty());
    const auto at = file.begin() + *blobInFile;
    test::Append(bytes, Bytes(at, at + record.BlobSize));
    return bytes;
}

// Read one record at a time, every file gives the records a whole load gives (the memory read
// over again keeps nothing of the record before, a blob left in the file is the one loaded), and
// written again one record at a time the bytes a save of the whole load writes, its header
// counting the records that were there.
TEST(ModelFilePass, ReadsAndWritesWhatAWholeLoadAndSaveDo) {
    const Bytes big = PatternRecord(TRecordLayout::F003, 1, 9000);
    const Bytes small = PatternRecord(TRecordLayout::F003, 2, 40);
    Bytes cutBlob = PatternRecord(TRecordLayout::F003, 3, 5000);
    cutBlob.resize(3280 + 4000); // its blob claims 5,000 bytes; 4,000 are there
    const struct {
        const char* name;
        Bytes file;
    } cases[] = {
        {"big blob, then small, then none",
         File(0xF003, 3, {big, small, test::CurrentRecord(7, "A")})},
        {"a record cut inside its fixed part after a whole one",
         File(0xF003, 2, {big, Bytes(100, 0x55)})},
        {"a blob cut short eats the records promised after it", File(0xF003, 3, {small, cutBlob})},
        {"hostile blob sizes",
         File(0xF003, 2,
              {test::CurrentRecord(1, "B", INT32_MAX), test::CurrentRecord(2, "C", -7)})},
        {"F002", File(0xF002, 2,
                      {PatternRecord(TRecordLayout::F002, 4, 300),
                       PatternRecord(TRecordLayout::F002, 5, 0)})},
        {"1236", File(0x1236, 2,
                      {PatternRecord(TRecordLayout::V1236, 6, 200),
                       PatternRecord(TRecordLayout::V1236, 7, 100)})},
        {"oldest", File(0x0000, 2,
                        {PatternRecord(TRecordLayout::Oldest, 8, 0),
                         PatternRecord(TRecordLayout::Oldest, 9, 0)})},
        {"empty", File(0xF003, 0, {})},
    };
    test::TempDir dir;
    const std::string in = dir.File("in.RMF");
    const std::string wholeOut = dir.File("whole.RMF");
    const std::string passOut = dir.File("pass.RMF");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(in, c.file);
        TMyModelRecords models;
        ASSERT_TRUE(LoadModelFile(in, models).Read);

        TModelFileReader reader(in);
        ASSERT_TRUE(reader.Load().Read);
        TModelFileWriter writer(passOut, 2.5, reader.MaxCount());
        size_t read = 0;
        for (; reader.Next(); ++read) {
            ASSERT_LT(read, models.size());
            EXPECT_EQ(RecordBytes(reader.Record(), c.file, reader.BlobInFile()),
                      RecordBytes(models[read]))
                << read;
            writer.Add(reader);
        }
        EXPECT_EQ(read, models.size());
        writer.Commit();
        SaveModelFile(wholeOut, models, 2.5);
        EXPECT_EQ(test::ReadBytes(passOut), test::ReadBytes(wholeOut));
    }
}

TEST(ModelFilePass, AMissingOrRefusedFileHandsOutNothing) {
    test::TempDir dir;
    TModelFileReader missing(dir.File("none.RMF"));
    EXPECT_FALSE(missing.Load().Exists);
    EXPECT_FALSE(missing.Next());

    const std::string refused = dir.File("refused.RMF");
    test::WriteBytes(refused, File(0xF003, kMaxModelCount + 1, {test::CurrentRecord(1, "A")}));
    TModelFileReader reader(refused);
    EXPECT_TRUE(reader.Load().Exists);
    EXPECT_FALSE(reader.Load().Read);
    EXPECT_FALSE(reader.Next());
}

} // namespace
} // namespace mm
