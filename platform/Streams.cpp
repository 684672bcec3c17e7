/*
 * Implements byte streams over memory and over a file, with helpers that read and probe files. The
 * base class turns a short Read or Write into an exception, and the derived streams supply the
 * transfers themselves. TFileStream reads at explicit offsets and keeps a small read-ahead whose
 * unused part starts at position_, so code that moves position_ must advance or drop that buffer
 * with it.
 */
#include "Streams.h"

#include "Errors.h"
#include "ReadFully.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mm {

// Zero bytes succeed without a call to Read. After a short read the two streams below have already
// moved past the bytes they did get.
void TStream::ReadBuffer(void* buffer, size_t count) {
    if (count != 0 && Read(buffer, count) != count)
        throw ReadError();
}

void TStream::WriteBuffer(const void* buffer, size_t count) {
    if (count != 0 && Write(buffer, count) != count)
        throw WriteError();
}

void TStream::WritePieces(std::span<const TBytePiece> pieces) {
    for (const TBytePiece& piece : pieces)
        WriteBuffer(piece.Data, piece.Size);
}

void TStream::WriteFileBytes(const TFileStream& file, int64_t position, size_t count) {
    // Copies in chunks of at most 256 KiB, so memory use does not grow with count.
    std::vector<uint8_t> buffer(std::min<size_t>(count, 256 * 1024));
    while (count > 0) {
        const size_t n = std::min(count, buffer.size());
        const size_t got = file.ReadAt(buffer.data(), n, position);
        // The buffer is reused, so past the end of the file it would still hold the previous
        // chunk's bytes.
        std::fill(buffer.begin() + static_cast<ptrdiff_t>(got),
                  buffer.begin() + static_cast<ptrdiff_t>(n), uint8_t{0});
        WriteBuffer(buffer.data(), n);
        position += static_cast<int64_t>(n);
        count -= n;
    }
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
    // The position may lie beyond the end; the difference is then negative and the read returns 0.
    const int64_t available = std::max<int64_t>(0, Size() - position_);
    const size_t n = static_cast<size_t>(std::min<int64_t>(available, static_cast<int64_t>(count)));
    if (n != 0)
        std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += static_cast<int64_t>(n);
    return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
    if (count == 0)
        return 0;
    // Writing beyond the end fills the gap with zeros: 4 bytes at position 10 of an empty stream
    // make it 14 long.
    const size_t end = static_cast<size_t>(position_) + count;
    if (end > bytes_.size())
        bytes_.resize(end);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ = static_cast<int64_t>(end);
    return count;
}

void TMemoryStream::SetPosition(int64_t position) {
    // A negative position becomes 0 here, whereas TFileStream raises ReadError.
    position_ = std::max<int64_t>(0, position);
}

namespace {
// Reads smaller than this are gathered from a read-ahead of this size; larger ones (a record's
// fixed part, its blob) go straight to where the caller wants them.
constexpr size_t kReadAhead = 1024;
} // namespace

TFileStream::TFileStream(const std::string& fileName, Mode, const std::string& nameInErrors)
    : fileName_(nameInErrors.empty() ? fileName : nameInErrors) {
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw FileOpenError(fileName_, SystemReason(errno));
    struct stat info {};
    // A folder can be opened read-only without an error, so it has to be turned away here.
    if (fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
        // Picked up before close, which may change errno. A failed fstat leaves info zeroed, so it
        // is not mistaken for a folder.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd_);
        throw FileOpenError(fileName_, SystemReason(error));
    }
    // The size is taken once; Size does not follow a file that changes later.
    size_ = info.st_size;
}

TFileStream::~TFileStream() {
    ::close(fd_);
}

namespace {

// Calls read(at, count, done) until count bytes are in or the file ends; the system's failure
// raises FileReadError naming the file.
template <typename ReadCall>
size_t ReadUntilFullOrEnd(void* buffer, size_t count, const std::string& fileName, ReadCall read) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = read(bytes + done, count - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileReadError(fileName, SystemReason(errno));
        // Only 0 means the end. A short count merely leads to another call for the rest.
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

} // namespace

// Reads from the descriptor's own offset and moves it, so the running count passed to the callback
// goes unused.
size_t ReadFully(int fd, void* buffer, size_t count, const std::string& fileName) {
    return ReadUntilFullOrEnd(buffer, count, fileName,
                              [fd](uint8_t* at, size_t n, size_t) { return ::read(fd, at, n); });
}

// Hands out the read-ahead first, then fetches the rest. With 10 bytes held, a request for 50
// takes those, reads up to 1024 from position_ + 10 and passes on 40, leaving taken_ at 40.
size_t TFileStream::Read(void* buffer, size_t count) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    const size_t buffered = std::min(count, held_ - taken_);
    if (buffered != 0)
        std::memcpy(bytes, buffer_.data() + taken_, buffered);
    taken_ += buffered;
    size_t done = buffered;
    if (done < count) {
        // The read-ahead is used up by now, so reading past it directly leaves no stale bytes to
        // serve later.
        if (count - done >= kReadAhead) {
            done += ReadAt(bytes + done, count - done, position_ + static_cast<int64_t>(done));
        } else {
            buffer_.resize(kReadAhead);
            held_ = ReadAt(buffer_.data(), buffer_.size(), position_ + static_cast<int64_t>(done));
            taken_ = std::min(count - done, held_);
            if (taken_ != 0)
                std::memcpy(bytes + done, buffer_.data(), taken_);
            done += taken_;
        }
    }
    position_ += static_cast<int64_t>(done);
    return done;
}

// A result of 0 makes WriteBuffer raise WriteError for any non-zero count.
size_t TFileStream::Write(const void*, size_t) {
    return 0;
}

size_t TFileStream::ReadAt(void* buffer, size_t count, int64_t position) const {
    return ReadUntilFullOrEnd(buffer, count, fileName_, [&](uint8_t* at, size_t n, size_t done) {
        return ::pread(fd_, at, n, static_cast<off_t>(position) + static_cast<off_t>(done));
    });
}

// Every read names its place in the file, so moving costs no call to the system.
void TFileStream::SetPosition(int64_t position) {
    if (position < 0)
        throw ReadError();
    position_ = position;
    // The bytes read ahead belong to the old place and would be served at the new one.
    taken_ = held_ = 0;
}

bool FileExists(const std::string& fileName) {
    // stat follows links, so a link to a folder does not count, while a device or a pipe does.
    struct stat info {};
    return stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FileIsAbsent(const std::string& fileName) {
    struct stat info {};
    return stat(fileName.c_str(), &info) != 0 && errno == ENOENT;
}

TSSByteArray ReadWholeFile(const std::string& fileName) {
    TFileStream stream(fileName, TFileStream::Mode::OpenRead);
    // The size at opening fixes how much is read: a file that shrinks meanwhile raises ReadError,
    // and bytes added later are left out.
    TSSByteArray bytes(static_cast<size_t>(stream.Size()));
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

} // namespace mm
