// How much of some files is in the page cache, and dropping it: the cold start of
// measure-window.sh, for the program measured and the reference alike.
//
//   page-cache [--drop] FILE...   prints "RESIDENT TOTAL": pages of the files in the cache (after
//                                 dropping them, with --drop) and pages in all
//
// Dropping writes a file's dirty pages first (a fresh copy of a saved game), then asks the kernel to
// forget its pages (posix_fadvise DONTNEED). Pages another running program maps stay (the C
// library, the X libraries the X server holds): those are warm on any desktop too, and the count
// says how many there were.
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    int drop = argc > 1 && strcmp(argv[1], "--drop") == 0;
    const long page = sysconf(_SC_PAGESIZE);
    unsigned long long resident = 0, total = 0;
    for (int i = 1 + drop; i < argc; ++i) {
        int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0) continue;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
            close(fd);
            continue;
        }
        if (drop) {
            fdatasync(fd);
            posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        }
        const size_t pages = (size_t)((st.st_size + page - 1) / page);
        void* map = mmap(NULL, (size_t)st.st_size, PROT_READ, MAP_SHARED, fd, 0);
        unsigned char* in = malloc(pages);
        if (map != MAP_FAILED && in && mincore(map, (size_t)st.st_size, in) == 0) {
            for (size_t p = 0; p < pages; ++p) resident += in[p] & 1;
            total += pages;
        }
        free(in);
        if (map != MAP_FAILED) munmap(map, (size_t)st.st_size);
        close(fd);
    }
    printf("%llu %llu\n", resident, total);
    return 0;
}
