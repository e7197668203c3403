#pragma once

#include "engine/platform/AtomicFileWriter.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine
{

/// The persisted store of integer values by key. Changes stay in memory until Flush.
///
/// The file is a JSON object of key to integer, keys sorted. A file that cannot be read or is
/// not a JSON object is moved aside (kept for recovery, never overwritten) with one warning,
/// and the store starts empty so every lookup gives its default. Within an object, one bad
/// value costs only its own key: values that are not integers in the int range are left out
/// (whole numbers written as fractions, such as 1234.0, are read as integers) with one warning
/// for the file, and a repeated key keeps its last value, with a warning.
class PlayerPrefs
{
public:
    /// Loads the store from the file; a missing file is an empty store.
    explicit PlayerPrefs(std::filesystem::path file);

    /// The stored value, or defaultValue when the key has none.
    int GetInt(std::string_view key, int defaultValue) const;
    /// Stores a value in memory; Flush writes it out.
    void SetInt(std::string_view key, int value);
    /// Whether the key has a value.
    bool HasKey(std::string_view key) const;
    /// Removes the key's value, if any.
    void DeleteKey(std::string_view key);

    /// Writes every value to the file; on failure returns false, keeping the values, and logs an error
    /// unless the previous flush failed too.
    bool Flush();
    /// Whether progress is not being saved: the last flush failed, or the store was told its folder cannot
    /// be written. A flush that succeeds clears it.
    bool SavingFails() const { return m_SavingFails; }
    /// Tells the store, before any flush, that its folder cannot be written (it cannot be created, say):
    /// logged as a failed flush is, once.
    void ReportCannotSave(std::string_view reason);

    /// The file the store loads from and flushes to.
    const std::filesystem::path& File() const { return m_Writer.Target(); }

    /// Test seam: a hook told of each step of later flushes, which may stop one as a crash would.
    void SetFlushStepHook(AtomicFileWriter::StepHook hook);

private:
    void Load();
    void SetAsideCorruptFile(std::string_view reason);
    void LogNotSaving(std::string_view reason) const;

    AtomicFileWriter m_Writer;
    std::map<std::string, int, std::less<>> m_Values;
    bool m_SavingFails = false;
};

} // namespace engine
