#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

/// Replaces a file's contents so that a reader, even after a crash or power loss, finds either
/// the old file or the new one, never a torn or empty one.
///
/// The new contents go to a temporary file next to the target, which is flushed to disk and
/// then renamed over the target; the folder is flushed last so the rename itself survives.
class AtomicFileWriter
{
public:
    /// The points a write passes, in order.
    enum class Step
    {
        FolderReady,
        TempCreated,
        HalfWritten,
        Written,
        Synced,
        Closed,
        Renamed,
        FolderSynced
    };

    /// Told of each step reached. Returning false stops the write right there, as a crash
    /// would: nothing is cleaned up. Lets a test prove every interruption point is harmless.
    using StepHook = std::function<bool(Step)>;

    /// The outcome of a write; error says what failed and why when written is false.
    struct Result
    {
        bool written = false;
        std::string error;
    };

    /// A writer for the given target file.
    explicit AtomicFileWriter(std::filesystem::path target);

    /// Installs a hook told of each step of later writes; an empty hook removes it.
    void SetStepHook(StepHook hook);

    /// Replaces the target's contents, creating its folder if missing.
    Result Write(std::string_view contents) const;

    /// The file being replaced.
    const std::filesystem::path& Target() const { return m_Target; }
    /// The temporary file a write uses; one left behind by a crash holds nothing of value. When something
    /// that cannot be cleared away blocks the name (a folder with files in it), a write steps around it to
    /// TempPath() + ".1", ".2", ... up to MaxTempAlternatives.
    std::filesystem::path TempPath() const;
    /// How many alternative temporary names a write may step to.
    static constexpr int MaxTempAlternatives = 8;

    /// Removes what crashed writes left at the temporary names: files, and folders that are empty.
    void RemoveLeftovers() const;

    /// The name of a step, for messages.
    static std::string_view StepName(Step step);

private:
    bool Reached(Step step) const;
    std::filesystem::path TempName(int alternative) const;

    std::filesystem::path m_Target;
    StepHook m_StepHook;
};

} // namespace engine
