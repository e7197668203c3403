#include "CurlLibrary.h"

#include "engine/platform/Log.h"

#include <dlfcn.h>

#include <optional>
#include <string>

namespace engine
{
namespace
{
template <class Function> bool Find(void* library, const char* name, Function& entry, std::string& missing)
{
    entry = reinterpret_cast<Function>(dlsym(library, name));
    if (!entry && missing.empty())
        missing = name;
    return entry != nullptr;
}

std::optional<CurlLibrary> Load()
{
    // Never closed: worker threads and libcurl's own global state may use it until the process ends.
    void* library = dlopen(CurlLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* error = dlerror();
        Log::Error(std::string("HTTP: ") + CurlLibraryFile + " could not be loaded (" +
                   (error ? error : "no reason given") + "); online services cannot reach their servers");
        return std::nullopt;
    }
    CurlLibrary curl{};
    std::string missing;
    const bool complete = Find(library, "curl_global_init", curl.global_init, missing) &
                          Find(library, "curl_easy_init", curl.easy_init, missing) &
                          Find(library, "curl_easy_setopt", curl.easy_setopt, missing) &
                          Find(library, "curl_easy_getinfo", curl.easy_getinfo, missing) &
                          Find(library, "curl_easy_cleanup", curl.easy_cleanup, missing) &
                          Find(library, "curl_easy_strerror", curl.easy_strerror, missing) &
                          Find(library, "curl_slist_append", curl.slist_append, missing) &
                          Find(library, "curl_slist_free_all", curl.slist_free_all, missing) &
                          Find(library, "curl_multi_init", curl.multi_init, missing) &
                          Find(library, "curl_multi_add_handle", curl.multi_add_handle, missing) &
                          Find(library, "curl_multi_remove_handle", curl.multi_remove_handle, missing) &
                          Find(library, "curl_multi_perform", curl.multi_perform, missing) &
                          Find(library, "curl_multi_info_read", curl.multi_info_read, missing) &
                          Find(library, "curl_multi_poll", curl.multi_poll, missing) &
                          Find(library, "curl_multi_wakeup", curl.multi_wakeup, missing) &
                          Find(library, "curl_multi_cleanup", curl.multi_cleanup, missing) &
                          Find(library, "curl_url", curl.url, missing) &
                          Find(library, "curl_url_cleanup", curl.url_cleanup, missing) &
                          Find(library, "curl_url_set", curl.url_set, missing) &
                          Find(library, "curl_url_get", curl.url_get, missing) &
                          Find(library, "curl_free", curl.free, missing);
    if (!complete)
    {
        Log::Error(std::string("HTTP: ") + CurlLibraryFile + " has no " + missing +
                   " (too old a libcurl); online services cannot reach their servers");
        return std::nullopt;
    }
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    {
        Log::Error("HTTP: libcurl could not be initialised; online services cannot reach their servers");
        return std::nullopt;
    }
    return curl;
}
} // namespace

const CurlLibrary* CurlLibrary::Get()
{
    // A function's static is initialised once even when threads race, which libcurl's own init is not.
    static const std::optional<CurlLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

} // namespace engine
