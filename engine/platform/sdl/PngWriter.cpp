/*
 * Turns RGBA rows into a PNG through one zlib stream that runs from Open to Close. Open writes the
 * signature and IHDR; AddRow filters each row against the one before and passes it to Compress,
 * which sends out_ as an IDAT chunk whenever it fills. Close flushes the rest and adds IEND. The
 * first failure stays in error_: later writes and rows are then skipped, and Close drops the file.
 */
#include "engine/platform/sdl/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace Engine {

namespace {
constexpr std::size_t kOutput = 64 * 1024;  // bytes of deflated data per IDAT chunk
constexpr int kChannels = 4;

// Big-endian, as PNG stores its integers: 1080 becomes 0, 0, 4, 56.
void Put32(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

// Picks whichever of left, up and upper-left lies nearest to a + b - c. With a = 10, b = 20, c =
// 10 the estimate is 20, so b wins. Ties must go to a, then b, because decoders repeat the same
// choice.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The row under PNG filter `type` into out[1..], the type in out[0]; returns the usual
// estimate of how well it will compress (the sum of the bytes taken as signed).
unsigned FilterRow(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t n,
                   std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(type);
    unsigned cost = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Neighbours are the same channel one pixel away, hence the step of kChannels; the first
        // pixel has zeros to its left.
        const int x = row[i], a = i >= kChannels ? row[i - kChannels] : 0, b = above[i];
        const int c = i >= kChannels ? above[i - kChannels] : 0;
        int predicted = 0;
        switch (type) {
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                // Summed as int, so 200 and 100 give 150 without wrapping at 256.
                predicted = (a + b) / 2;
                break;
            case 4:
                predicted = Paeth(a, b, c);
                break;
            default:
                break;
        }
        // The difference wraps modulo 256: 5 - 10 is stored as 251, which the cost below counts as
        // 5.
        const auto v = static_cast<std::uint8_t>(x - predicted);
        out[i + 1] = v;
        cost += static_cast<unsigned>(std::abs(static_cast<int>(static_cast<std::int8_t>(v))));
    }
    return cost;
}
}  // namespace

// Held by pointer because zlib's state points back to its z_stream, which must not move. The flag
// limits deflateEnd to a stream that deflateInit accepted.
struct PngWriter::Deflate {
    z_stream z{};
    bool open = false;
    ~Deflate() {
        if (open) deflateEnd(&z);
    }
};

PngWriter::PngWriter() = default;

PngWriter::~PngWriter() {
    if (file_) Abandon();
}

bool PngWriter::Open(const std::string& path, int width, int height) {
    // Must come before path_ changes, since Abandon removes the file at path_.
    if (file_) Abandon();
    path_ = path;
    width_ = width;
    height_ = height;
    rows_ = 0;
    error_ = 0;
    if (width <= 0 || height <= 0) {
        error_ = EINVAL;
        return false;
    }
    // Cleared so that a stale errno is not reported; EIO stands in when the call sets none.
    errno = 0;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error_ = errno ? errno : EIO;
        return false;
    }
    z_ = std::make_unique<Deflate>();
    if (deflateInit(&z_->z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        error_ = ENOMEM;
        Abandon();
        return false;
    }
    z_->open = true;
    const std::size_t stride = static_cast<std::size_t>(width) * kChannels;
    previous_.assign(stride, 0);  // the row above the first reads as zeros
    filtered_.resize(stride + 1);
    candidate_.resize(stride + 1);
    out_.resize(kOutput);
    z_->z.next_out = out_.data();
    z_->z.avail_out = static_cast<uInt>(out_.size());

    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Write(kSignature, sizeof kSignature);
    std::uint8_t header[13] = {};
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    Chunk("IHDR", header, sizeof header);
    if (error_) {
        Abandon();
        return false;
    }
    return true;
}

void PngWriter::AddRow(const std::uint8_t* rgba) {
    if (!file_ || rows_ >= height_ || error_) return;
    ++rows_;
    const std::size_t n = previous_.size();
    // Each row with the filter that promises the smallest output, as encoders commonly pick.
    unsigned best = FilterRow(0, rgba, previous_.data(), n, filtered_.data());
    for (int type = 1; type <= 4; ++type) {
        const unsigned cost = FilterRow(type, rgba, previous_.data(), n, candidate_.data());
        // Strictly less, so a tie keeps the lower filter type. The swap exchanges equally sized
        // buffers without copying.
        if (cost < best) {
            best = cost;
            filtered_.swap(candidate_);
        }
    }
    // Filters predict from unfiltered bytes, so the raw row is kept, and only after every filter
    // has read the old one.
    std::memcpy(previous_.data(), rgba, n);
    Compress(filtered_.data(), filtered_.size(), false);
}

void PngWriter::Compress(const std::uint8_t* data, std::size_t size, bool last) {
    z_stream& z = z_->z;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    for (;;) {
        const int r = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (r == Z_STREAM_ERROR) {
            error_ = error_ ? error_ : EIO;
            return;
        }
        // A part-filled buffer waits in out_ for the next call, so IDAT chunks do not follow row
        // boundaries; only finishing sends a short one.
        if (z.avail_out == 0 || (last && r == Z_STREAM_END)) {
            Chunk("IDAT", out_.data(), out_.size() - z.avail_out);
            z.next_out = out_.data();
            z.avail_out = static_cast<uInt>(out_.size());
        }
        if (last ? r == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) return;
    }
}

// The CRC covers the type and data but not the length.
void PngWriter::Chunk(const char type[4], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    Put32(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    // Skipped when empty: crc32 given a null buffer would return its initial value and lose the
    // type's CRC.
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    std::uint8_t tail[4];
    Put32(tail, static_cast<std::uint32_t>(crc));
    Write(head, sizeof head);
    if (size) Write(data, size);
    Write(tail, sizeof tail);
}

void PngWriter::Write(const void* data, std::size_t size) {
    if (error_) return;
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) error_ = errno ? errno : EIO;
}

bool PngWriter::Close() {
    if (!file_) return false;
    if (rows_ < height_ && !error_) error_ = EINVAL;
    if (!error_) {
        Compress(nullptr, 0, true);
        Chunk("IEND", nullptr, 0);
    }
    errno = 0;
    // Brings out errors in stdio's buffered data while Abandon can still handle them.
    if (!error_ && std::fflush(file_) != 0) error_ = errno ? errno : EIO;
    if (error_) {
        Abandon();
        return false;
    }
    errno = 0;
    // fclose releases the stream even when it fails, so Abandon, which would close it again,
    // cannot be used here.
    const int closed = std::fclose(file_);
    file_ = nullptr;
    z_.reset();
    if (closed != 0) {
        error_ = errno ? errno : EIO;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path_, ec)) std::filesystem::remove(path_, ec);
        return false;
    }
    return true;
}

// Needs an open file_. Leaves error_ alone, so the cause outlives the cleanup.
void PngWriter::Abandon() {
    std::fclose(file_);
    file_ = nullptr;
    z_.reset();
    // A truncated picture is worse than none; devices and other special files stay.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path_, ec)) std::filesystem::remove(path_, ec);
}

}  // namespace Engine
