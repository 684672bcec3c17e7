/*
 * Tests the memory and file streams through reads, writes and the errors they raise. A file in a
 * temporary folder is the source of a copy that runs both into a memory stream and into the stream
 * of an atomic file writer, and both must produce the same bytes. Error texts are compared whole,
 * because they carry the file name and the system's reason.
 */
#include "platform/Streams.h"
#include "TestSupport.h"
#include "platform/Errors.h"
#include "platform/FileWriter.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace mm {
namespace {

TEST(MemoryStream, ShortReadBufferRaisesStreamReadError) {
    TMemoryStream stream(TSSByteArray{1, 2, 3});
    uint8_t buffer[4] = {};
    // Read may return less than asked, here 3 of 4 bytes, while ReadBuffer throws when it cannot
    // fill the request: from position 1 just 2 of 3 remain.
    EXPECT_EQ(stream.Read(buffer, 4), 3u);
    stream.SetPosition(1);
    try {
        stream.ReadBuffer(buffer, 3);
        FAIL();
    } catch (const ReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

TEST(MemoryStream, WritesGrowAndOverwrite) {
    TMemoryStream stream;
    // Values go in lowest byte first, as 1 2 3 4; the write at 2 replaces 3 4 with 5 6, and the
    // last byte lands at 4 and grows the stream.
    stream.WriteValue<uint32_t>(0x04030201);
    stream.SetPosition(2);
    stream.WriteValue<uint16_t>(0x0605);
    stream.WriteValue<uint8_t>(7);
    EXPECT_EQ(stream.Bytes(), (TSSByteArray{1, 2, 5, 6, 7}));
}

TEST(FileStream, OpenAndReadErrorsNameTheFileAndTheReason) {
    test::TempDir dir;
    const std::string missing = dir.File("none.bin");
    const struct {
        std::string name;
        const char* reason;
    } cases[] = {
        {missing, "No such file or directory."},
        {dir.Dir(), "Is a directory."},
    };
    for (const auto& c : cases) {
        try {
            TFileStream stream(c.name, TFileStream::Mode::OpenRead);
            // Reached only when the constructor did not throw; unlike FAIL, it lets the loop go
            // on.
            ADD_FAILURE() << c.name;
        } catch (const FileOpenError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot open file \"" + c.name + "\". " + c.reason);
        }
    }
    // The start of the process's own memory cannot be read: the system's error, not an end.
    TFileStream memory("/proc/self/mem", TFileStream::Mode::OpenRead);
    uint8_t buffer[16];
    try {
        memory.Read(buffer, sizeof buffer);
        FAIL();
    } catch (const FileReadError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot read file \"/proc/self/mem\". Input/output error.");
    }
}

// A file's bytes written into another file or into memory, more than a file's buffer at once and
// a little; the bytes the file does not hold are written as zeros.
TEST(FileStream, ItsBytesWriteIntoAFileOrIntoMemoryZerosPastItsEnd) {
    test::TempDir dir;
    std::vector<uint8_t> bytes(300 * 1024);
    // Values run from 1 to 251, so a zero in a result can only come from beyond the source's end.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i % 251 + 1);
    const std::string sourceName = dir.File("source.bin");
    test::WriteBytes(sourceName, bytes);
    const TFileStream source(sourceName, TFileStream::Mode::OpenRead);
    const int64_t size = source.Size();
    // From size - 10 a count of 30 gives ten file bytes and twenty zeros; from size + 5 all seven
    // are zeros.
    const struct {
        int64_t position;
        size_t count;
    } cases[] = {{0, bytes.size()}, {1000, 5000}, {size - 10, 30}, {size + 5, 7}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        std::vector<uint8_t> expected = {'a', 'b'};
        for (size_t i = 0; i < c.count; ++i) {
            const auto at = static_cast<size_t>(c.position) + i;
            expected.push_back(at < bytes.size() ? bytes[at] : 0);
        }
        TMemoryStream memory;
        memory.WriteBuffer("ab", 2);
        memory.WriteFileBytes(source, c.position, c.count);
        EXPECT_EQ(std::vector<uint8_t>(memory.Bytes().begin(), memory.Bytes().end()), expected);

        const std::string target = dir.File("target.bin");
        TAtomicFileWriter writer(target);
        writer.Stream().WriteBuffer("ab", 2);
        writer.Stream().WriteFileBytes(source, c.position, c.count);
        EXPECT_EQ(writer.Stream().Position(), static_cast<int64_t>(expected.size()));
        writer.Commit();
        EXPECT_EQ(test::ReadBytes(target), expected);
    }
}

} // namespace
} // namespace mm
