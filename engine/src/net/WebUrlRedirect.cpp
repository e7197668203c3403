#include "engine/net/WebUrl.h"

namespace engine
{

bool IsAllowedRedirect(const WebUrl& from, const WebUrl& to)
{
    if (from.host != to.host)
        return false;
    if (from.scheme == to.scheme)
        return from.port == to.port;
    return from.scheme == "http" && to.scheme == "https";
}

} // namespace engine
