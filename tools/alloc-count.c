// Counts the heap allocations of the program it is preloaded into (LD_PRELOAD), and writes the
// running count to the file named by ALLOC_COUNT_FILE ten times a second, so a script can take the
// rate over any stretch of time without stopping the program. Used by measure-window.sh.
#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t n, size_t size);
extern void* __libc_realloc(void* p, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

static atomic_ulong allocations;

static void counted(void) {
    atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
}

void* malloc(size_t size) {
    counted();
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    counted();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    counted();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
    counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}

// A fixed-width number rewritten in place: no allocation, no truncation.
static void* writer(void* arg) {
    const int fd = *(int*)arg;
    const struct timespec tenth = {0, 100 * 1000 * 1000};
    char line[32];
    for (;;) {
        const int n = snprintf(line, sizeof line, "%20lu\n", atomic_load(&allocations));
        if (pwrite(fd, line, (size_t)n, 0) < 0) return NULL;
        nanosleep(&tenth, NULL);
    }
}

__attribute__((constructor)) static void start(void) {
    static int fd;
    const char* path = getenv("ALLOC_COUNT_FILE");
    if (!path || !*path) return;
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    pthread_t thread;
    if (pthread_create(&thread, NULL, writer, &fd) == 0) pthread_detach(thread);
}
