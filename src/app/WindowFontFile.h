#pragma once
// A font file mapped read-only: the painter opens every size it draws from this one mapping,
// where opening the file again for each size read it through a system call for every table and
// glyph FreeType asked for. The pages are the page cache's own, shared and never copied.
#include <cstddef>
#include <string>

namespace window {

class FontFile {
  public:
    explicit FontFile(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // Null, with size 0, when the file could not be mapped.
    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace window
