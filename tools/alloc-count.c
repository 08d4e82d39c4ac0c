// Counts the heap allocations of the program it is preloaded into (LD_PRELOAD), and writes the
// running count to the file named by ALLOC_COUNT_FILE at the start and whenever the process gets
// SIGUSR2, so a script can take the rate over any stretch of time without stopping the program.
// The writer sleeps in sigwait until asked, so it adds no wake-ups to what is measured. Used by
// measure-window.sh.
#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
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
    sigset_t asked;
    sigemptyset(&asked);
    sigaddset(&asked, SIGUSR2);
    char line[32];
    for (;;) {
        const int n = snprintf(line, sizeof line, "%20lu\n", atomic_load(&allocations));
        if (pwrite(fd, line, (size_t)n, 0) < 0) return NULL;
        int sig = 0;
        if (sigwait(&asked, &sig) != 0) return NULL;
    }
}

__attribute__((constructor)) static void start(void) {
    static int fd;
    const char* path = getenv("ALLOC_COUNT_FILE");
    if (!path || !*path) return;
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    // Blocked in the main thread before any other starts, so every thread inherits it and only
    // the writer's sigwait takes the signal.
    sigset_t asked;
    sigemptyset(&asked);
    sigaddset(&asked, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &asked, NULL);
    pthread_t thread;
    if (pthread_create(&thread, NULL, writer, &fd) == 0) pthread_detach(thread);
}
