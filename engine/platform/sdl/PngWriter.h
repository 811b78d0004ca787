#pragma once
// A PNG file (8-bit RGBA) written a row at a time, top row first, and deflated as it goes
// (zlib): the picture is never held whole, only the row before (for the filters), zlib's window
// and 64 KB of output. A 1080 x 2340 screenshot then takes about 0.5 MB to write instead of
// three copies of its 10 MB.
//
//   PngWriter png;
//   if (!png.Open(path, w, h)) ... std::strerror(png.error()) ...
//   for (each row, top first) png.AddRow(rgba);
//   if (!png.Close()) ...   // false unless every byte is on disk; error() gives the cause
//
// A writer closed early, failed or destroyed unfinished removes what it wrote of a regular
// file (a truncated picture is worse than none); devices and other special files stay.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class PngWriter {
public:
    PngWriter();
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Creates the file and writes its header; false when it cannot.
    bool Open(const std::string& path, int width, int height);
    // One row of width x 4 bytes. Rows past the height are ignored.
    void AddRow(const std::uint8_t* rgba);
    // Ends the file. False when any write failed or rows are missing.
    bool Close();
    // The errno-style cause of the first failure (ENOSPC, EISDIR ...), 0 while none.
    int error() const { return error_; }

private:
    struct Deflate;
    void Chunk(const char type[4], const std::uint8_t* data, std::size_t size);
    void Write(const void* data, std::size_t size);
    void Compress(const std::uint8_t* data, std::size_t size, bool last);
    void Abandon();

    std::string path_;
    std::FILE* file_ = nullptr;
    int width_ = 0, height_ = 0, rows_ = 0;
    int error_ = 0;  // errno of the first failed write
    std::unique_ptr<Deflate> z_;
    std::vector<std::uint8_t> previous_, filtered_, candidate_, out_;
};

}  // namespace Engine
