#include "app/WindowFontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace window {

FontFile::FontFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* map = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            // Only the pages FreeType reads (the tables, the glyphs drawn), not their neighbours.
            madvise(map, static_cast<std::size_t>(st.st_size), MADV_RANDOM);
            data_ = map;
            size_ = static_cast<std::size_t>(st.st_size);
        }
    }
    close(fd);
}

FontFile::~FontFile() {
    if (data_) munmap(data_, size_);
}

}  // namespace window
