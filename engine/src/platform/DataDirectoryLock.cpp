#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine
{

DataDirectoryLock::DataDirectoryLock(std::filesystem::path folder)
{
    std::error_code createError;
    std::filesystem::create_directories(folder, createError);
    if (createError)
    {
        m_Problem = "could not create the data folder " + folder.string() + ": " + createError.message();
        return;
    }
    // The folder itself is locked, so nothing is left in it.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
    {
        m_Problem = "could not open the data folder " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do
    {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        const int error = errno;
        ::close(descriptor);
        m_TakenByAnother = error == EWOULDBLOCK;
        m_Problem = m_TakenByAnother
                        ? "the data folder " + folder.string() + " is in use by another running game"
                        : "could not lock the data folder " + folder.string() + ": " + std::strerror(error);
        return;
    }
    m_Descriptor = descriptor;
}

DataDirectoryLock::~DataDirectoryLock()
{
    if (m_Descriptor >= 0)
    {
        ::close(m_Descriptor);
    }
}

} // namespace engine
