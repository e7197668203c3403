#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

/// A fresh data folder for one benchmark run, so stored progress on the machine is never touched.
inline std::filesystem::path MakeBenchDataFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "softland-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}
