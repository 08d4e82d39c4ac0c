#pragma once
// libcurl, opened the first time the game makes a web request. curl brings its TLS, Kerberos,
// LDAP and SSH libraries with it, some 5 MiB of a window's memory: a game that asks for nothing
// (no network clock) never maps them. Its functions are curl's own, looked up once by name.
#include <curl/curl.h>

#include <string>

struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

    // Opens `file` (a shared library's name, as the dynamic linker finds it) and initialises curl
    // once for the process; false, with the reason in `error`, when either fails. The library
    // stays loaded until the process ends.
    bool open(const std::string& file, std::string& error);
};

// The name of the libcurl the game was built against (its SONAME, such as "libcurl.so.4").
const char* builtCurlLibrary();
