/*
 * Works out a sound's length, rate and channel count from a few parts of the file, without
 * decoding audio. Read picks a parser from the first twelve bytes; ReadWav then walks the chunks
 * up to the sample data, while ReadOgg takes the rate from the start of the file and the length
 * from its end. Both share Read's stream and rewind it themselves. The format is set only on
 * success, so after a failure the result may hold some facts while its format is still Unknown.
 */
#include "engine/audio/AudioFileInfo.h"

#include <filesystem>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace Engine {

namespace {

// Little-endian, built byte by byte so that host byte order and alignment don't matter. The top
// byte is widened first because 0x80 << 24 does not fit a signed int.
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::int64_t I64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

bool ReadWav(std::ifstream& in, AudioFileInfo& out, std::string* error) {
    unsigned char riff[12];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return Fail(error, "truncated WAVE header");
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    bool haveFormat = false;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        std::uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16))
                return Fail(error, "truncated WAVE format chunk");
            out.channels = U16(fmt + 2);
            out.frequency = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            blockAlign = U16(fmt + 12);
            haveFormat = true;
            // Sixteen bytes are already read, and RIFF pads odd-sized chunks to an even length: a
            // size of 18 skips 2 more bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Both divisors below come from the format chunk, so it has to precede the data and be
            // non-zero.
            if (!haveFormat || byteRate == 0 || blockAlign == 0 || out.channels == 0)
                return Fail(error, "WAVE data before a usable format chunk");
            out.format = AudioFileInfo::Format::Wav;
            // For example, 352800 data bytes with a block of 4 and 176400 bytes per second give
            // 88200 samples and 2 seconds.
            out.samples = size / blockAlign;
            out.length = static_cast<float>(static_cast<double>(size) / byteRate);
            return true;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return Fail(error, "WAVE file without a data chunk");
}

bool ReadOgg(std::ifstream& in, AudioFileInfo& out, std::string* error) {
    // The identification header sits in the first page: "\x01vorbis", version, channels, rate.
    in.seekg(0);
    std::vector<unsigned char> head(512);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than 512 bytes leaves the stream failed, and the later seeks and reads would
    // then do nothing.
    in.clear();
    static const unsigned char kVorbis[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    std::size_t at = 0;
    // Sixteen bytes cover the 7-byte signature, 4 of version, 1 of channels and 4 of rate, so the
    // reads below stay inside the buffer.
    for (; at + 16 <= head.size(); ++at)
        if (std::memcmp(head.data() + at, kVorbis, sizeof kVorbis) == 0) break;
    if (at + 16 > head.size()) return Fail(error, "Ogg file without a Vorbis stream");
    out.channels = head[at + 11];
    out.frequency = static_cast<int>(U32(head.data() + at + 12));
    if (out.channels == 0 || out.frequency == 0) return Fail(error, "Vorbis header without a rate");

    // The last page's granule position counts the samples of the whole stream.
    in.seekg(0, std::ios::end);
    std::streamoff fileSize = in.tellg();
    // An Ogg page is at most 65307 bytes, so 64 KiB is enough to reach back to the start of a
    // final page.
    std::streamoff tailSize = fileSize < 65536 ? fileSize : 65536;
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    in.seekg(fileSize - tailSize);
    in.read(reinterpret_cast<char*>(tail.data()), tailSize);
    if (tail.size() < 14) return Fail(error, "Ogg file without a final page");
    // Searching backwards meets the last page first. It starts 14 bytes from the end because the
    // granule fills bytes 6 to 13 of a page; the unsigned index must be tested for 0 before it is
    // decremented.
    for (std::size_t i = tail.size() - 14;; --i) {
        if (std::memcmp(tail.data() + i, "OggS", 4) == 0) {
            std::int64_t granule = I64(tail.data() + i + 6);
            if (granule < 0) return Fail(error, "Ogg last page without a granule position");
            out.format = AudioFileInfo::Format::OggVorbis;
            out.samples = granule;
            out.length = static_cast<float>(static_cast<double>(granule) / out.frequency);
            return true;
        }
        if (i == 0) break;
    }
    return Fail(error, "Ogg file without a final page");
}

}  // namespace

bool AudioFileInfo::Read(const std::string& path, AudioFileInfo& out, std::string* error) {
    out = AudioFileInfo{};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(error, "is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    char magic[12] = {};
    in.read(magic, 12);
    if (in.gcount() >= 12 && std::memcmp(magic, "RIFF", 4) == 0 &&
        std::memcmp(magic + 8, "WAVE", 4) == 0)
        return ReadWav(in, out, error);
    // A file under 12 bytes sets the fail bit; the zero-filled magic keeps the comparisons
    // defined.
    in.clear();
    if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, out, error);
    return Fail(error, "not a WAVE or Ogg Vorbis file");
}

}  // namespace Engine
