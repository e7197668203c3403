#pragma once

#include <curl/curl.h>

namespace engine
{

/// libcurl's entry points, looked up when the first HTTP client starts rather than linked. Linking it would
/// map and relocate libcurl and its dozen TLS, compression and directory libraries at every start, a few
/// megabytes of memory that a game with no online service configured never uses.
struct CurlLibrary
{
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...);
    void (*easy_cleanup)(CURL* curl);
    const char* (*easy_strerror)(CURLcode code);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* curl);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* curl);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned int extraCount, int timeoutMs,
                            int* ready);
    CURLMcode (*multi_wakeup)(CURLM* multi);
    CURLMcode (*multi_cleanup)(CURLM* multi);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU* handle);
    CURLUcode (*url_set)(CURLU* handle, CURLUPart part, const char* content, unsigned int flags);
    CURLUcode (*url_get)(const CURLU* handle, CURLUPart part, char** content, unsigned int flags);
    void (*free)(void* pointer);

    /// The process's one copy, loaded and globally initialised on the first call (from any thread), or
    /// nullptr when the library or one of its entry points is missing; that is logged once as an error.
    static const CurlLibrary* Get();
};

/// The file name the library is loaded by: the soname of libcurl's stable interface.
inline constexpr const char* CurlLibraryFile = "libcurl.so.4";

} // namespace engine
