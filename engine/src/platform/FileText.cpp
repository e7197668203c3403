#include "engine/platform/FileText.h"

#include "engine/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine
{
namespace
{

FileText Refused(std::string problem)
{
    return {std::nullopt, std::move(problem), false};
}

FileText TooLarge(std::size_t maxBytes)
{
    return Refused("is larger than " + std::to_string(maxBytes) + " bytes");
}

FileText CannotRead(int error)
{
    return Refused("cannot be read (" + std::string(std::strerror(error)) + ")");
}

// Closes the descriptor on every way out.
class OpenFile
{
public:
    explicit OpenFile(int descriptor) : m_Descriptor(descriptor) {}
    ~OpenFile()
    {
        if (m_Descriptor >= 0)
            ::close(m_Descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Get() const { return m_Descriptor; }

private:
    int m_Descriptor;
};

FileText Open(const std::filesystem::path& path, int flags, int& descriptor)
{
    descriptor = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor >= 0)
        return {};
    if (errno == ENOENT || errno == ENOTDIR)
        return {std::nullopt, "is missing", true};
    return CannotRead(errno);
}

std::string TypeProblem(mode_t mode)
{
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISFIFO(mode))
        return "is a FIFO (named pipe), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a regular file";
    return "is not a regular file";
}

} // namespace

FileText ReadDescriptorText(int descriptor, std::size_t maxBytes)
{
    std::string text;
    char buffer[65536];
    while (true)
    {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return CannotRead(errno);
        }
        if (count == 0)
            return {std::move(text), {}, false};
        if (text.size() + static_cast<std::size_t>(count) > maxBytes)
            return TooLarge(maxBytes);
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

FileText ReadRegularFileText(const std::filesystem::path& path, std::size_t maxBytes)
{
    // Non-blocking, so that opening a FIFO returns at once and its type can refuse it.
    int descriptor = -1;
    if (FileText failed = Open(path, O_NONBLOCK, descriptor); descriptor < 0)
        return failed;
    const OpenFile file(descriptor);
    struct stat status
    {
    };
    if (::fstat(file.Get(), &status) != 0)
        return CannotRead(errno);
    if (!S_ISREG(status.st_mode))
        return Refused(TypeProblem(status.st_mode));
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        return TooLarge(maxBytes);
    return ReadDescriptorText(file.Get(), maxBytes);
}

FileText ReadFileOrPipeText(const std::filesystem::path& path, std::size_t maxBytes)
{
    int descriptor = -1;
    if (FileText failed = Open(path, 0, descriptor); descriptor < 0)
        return failed;
    const OpenFile file(descriptor);
    struct stat status
    {
    };
    if (::fstat(file.Get(), &status) != 0)
        return CannotRead(errno);
    if (S_ISDIR(status.st_mode))
        return Refused(TypeProblem(status.st_mode));
    return ReadDescriptorText(file.Get(), maxBytes);
}

std::filesystem::path FreeCorruptName(const std::filesystem::path& file)
{
    std::filesystem::path candidate = file;
    candidate += ".corrupt";
    for (int suffix = 1;; ++suffix)
    {
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate;
        candidate = file;
        candidate += ".corrupt." + std::to_string(suffix);
    }
}

void SetAsideStoredFile(const std::filesystem::path& file, std::string_view kind, std::string_view reason,
                        std::string_view consequence)
{
    const std::filesystem::path keptCopy = FreeCorruptName(file);
    std::error_code renameError;
    std::filesystem::rename(file, keptCopy, renameError);
    const std::string where = renameError ? "it could not be moved aside (" + renameError.message() + ")"
                                          : "moved it to " + keptCopy.string();
    Log::Warning(std::string(kind) + " " + file.string() + " is unusable because " + std::string(reason) +
                 "; " + where + ". " + std::string(consequence));
}

std::optional<std::string> ReadStoredFile(const std::filesystem::path& file, std::size_t maxBytes,
                                          std::string_view kind, std::string_view consequence)
{
    std::error_code statusError;
    if (std::filesystem::symlink_status(file, statusError).type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    FileText read = ReadRegularFileText(file, maxBytes);
    if (!read.text && !read.missing)
        SetAsideStoredFile(file, kind, "it " + read.problem, consequence);
    return std::move(read.text);
}

} // namespace engine
