#include "services/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#ifndef QUIZ_CURL_LIBRARY
#define QUIZ_CURL_LIBRARY "libcurl.so.4"
#endif

namespace {

template <class F>
bool find(void* lib, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(lib, name));
    if (!into) error = std::string(name) + " is missing from the network library";
    return into != nullptr;
}

}  // namespace

const char* builtCurlLibrary() {
    return QUIZ_CURL_LIBRARY;
}

bool CurlLibrary::open(const std::string& file, std::string& error) {
    // Never closed: curl and its TLS library keep global state that outlives any one client.
    void* lib = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!lib) {
        const char* why = dlerror();
        error = "the network library could not be loaded (" + std::string(why ? why : file) + ")";
        return false;
    }
    if (!find(lib, "curl_global_init", globalInit, error) || !find(lib, "curl_easy_init", easyInit, error) ||
        !find(lib, "curl_easy_cleanup", easyCleanup, error) ||
        !find(lib, "curl_easy_setopt", easySetopt, error) ||
        !find(lib, "curl_easy_perform", easyPerform, error) ||
        !find(lib, "curl_easy_getinfo", easyGetinfo, error) ||
        !find(lib, "curl_easy_strerror", easyStrerror, error))
        return false;
    // curl_global_init is not thread-safe: once for the process, whichever client comes first.
    static std::once_flag once;
    static CURLcode initialised = CURLE_OK;
    std::call_once(once, [this] { initialised = globalInit(CURL_GLOBAL_DEFAULT); });
    if (initialised != CURLE_OK) {
        error = std::string("the network library could not start (") + easyStrerror(initialised) + ")";
        return false;
    }
    return true;
}
