#include "engine/platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine
{
namespace
{

std::string Failure(std::string_view what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Owns a file descriptor so every early return closes it.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_Fd; }
    bool IsOpen() const { return m_Fd >= 0; }
    bool Close()
    {
        if (m_Fd < 0)
        {
            return true;
        }
        const int result = ::close(m_Fd);
        m_Fd = -1;
        return result == 0;
    }

private:
    int m_Fd;
};

// Clears a stale temporary file (or an empty folder) from the name; false when something stays there.
bool ClearName(const std::filesystem::path& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
    {
        return true;
    }
    // Linux says EISDIR for a folder, POSIX allows EPERM.
    return (errno == EISDIR || errno == EPERM) && ::rmdir(path.c_str()) == 0;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : m_Target(std::move(target)) {}

void AtomicFileWriter::SetStepHook(StepHook hook)
{
    m_StepHook = std::move(hook);
}

std::filesystem::path AtomicFileWriter::TempPath() const
{
    return TempName(0);
}

std::filesystem::path AtomicFileWriter::TempName(int alternative) const
{
    std::filesystem::path temp = m_Target;
    temp += ".tmp";
    if (alternative > 0)
    {
        temp += "." + std::to_string(alternative);
    }
    return temp;
}

void AtomicFileWriter::RemoveLeftovers() const
{
    for (int alternative = 0; alternative <= MaxTempAlternatives; ++alternative)
    {
        ClearName(TempName(alternative));
    }
}

bool AtomicFileWriter::Reached(Step step) const
{
    return !m_StepHook || m_StepHook(step);
}

AtomicFileWriter::Result AtomicFileWriter::Write(std::string_view contents) const
{
    const std::filesystem::path folder = FolderOf(m_Target);
    std::filesystem::path temp;
    const auto interrupted = [](Step step) {
        return Result{false, "interrupted after step " + std::string(StepName(step))};
    };
    const auto failed = [&temp](std::string error)
    {
        ::unlink(temp.c_str());
        return Result{false, std::move(error)};
    };

    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError)
    {
        return {false, "could not create folder " + folder.string() + ": " + folderError.message()};
    }
    if (!Reached(Step::FolderReady))
    {
        return interrupted(Step::FolderReady);
    }

    // A temp file left by an earlier crash is stale; O_EXCL then refuses anything planted there. A folder
    // in the way would fail every later save, so the write steps around it to the next name.
    int alternative = 0;
    while (!ClearName(TempName(alternative)) && alternative < MaxTempAlternatives)
    {
        ++alternative;
    }
    temp = TempName(alternative);
    FileDescriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!file.IsOpen())
    {
        return {false, Failure("could not create", temp, errno)};
    }
    if (!Reached(Step::TempCreated))
    {
        return interrupted(Step::TempCreated);
    }

    // Two halves, so a test can stop between them and leave a torn temp file behind.
    const std::size_t half = contents.size() / 2;
    if (!WriteAll(file.Get(), contents.substr(0, half)))
    {
        return failed(Failure("could not write", temp, errno));
    }
    if (!Reached(Step::HalfWritten))
    {
        return interrupted(Step::HalfWritten);
    }
    if (!WriteAll(file.Get(), contents.substr(half)))
    {
        return failed(Failure("could not write", temp, errno));
    }
    if (!Reached(Step::Written))
    {
        return interrupted(Step::Written);
    }

    if (::fsync(file.Get()) != 0)
    {
        return failed(Failure("could not flush", temp, errno));
    }
    if (!Reached(Step::Synced))
    {
        return interrupted(Step::Synced);
    }
    if (!file.Close())
    {
        return failed(Failure("could not close", temp, errno));
    }
    if (!Reached(Step::Closed))
    {
        return interrupted(Step::Closed);
    }

    if (::rename(temp.c_str(), m_Target.c_str()) != 0)
    {
        return failed(Failure("could not replace", m_Target, errno));
    }
    if (!Reached(Step::Renamed))
    {
        return interrupted(Step::Renamed);
    }

    FileDescriptor folderHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderHandle.IsOpen() || ::fsync(folderHandle.Get()) != 0)
    {
        return {false, Failure("could not flush folder", folder, errno)};
    }
    if (!Reached(Step::FolderSynced))
    {
        return interrupted(Step::FolderSynced);
    }
    return {true, {}};
}

std::string_view AtomicFileWriter::StepName(Step step)
{
    switch (step)
    {
    case Step::FolderReady:
        return "FolderReady";
    case Step::TempCreated:
        return "TempCreated";
    case Step::HalfWritten:
        return "HalfWritten";
    case Step::Written:
        return "Written";
    case Step::Synced:
        return "Synced";
    case Step::Closed:
        return "Closed";
    case Step::Renamed:
        return "Renamed";
    case Step::FolderSynced:
        return "FolderSynced";
    }
    return "Unknown";
}

} // namespace engine
