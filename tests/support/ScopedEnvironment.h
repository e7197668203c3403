#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace support
{

/// Sets (or unsets) an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment
{
public:
    /// Sets name to value, or unsets it when value is none.
    ScopedEnvironment(std::string name, std::optional<std::string> value) : m_Name(std::move(name))
    {
        if (const char* old = std::getenv(m_Name.c_str()))
        {
            m_Old = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(m_Old); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
        {
            setenv(m_Name.c_str(), value->c_str(), 1);
        }
        else
        {
            unsetenv(m_Name.c_str());
        }
    }

    std::string m_Name;
    std::optional<std::string> m_Old;
};

} // namespace support
