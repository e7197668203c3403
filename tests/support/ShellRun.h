#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace support
{

/// What a shell command printed on stdout and how it ended.
struct ShellRun
{
    int exitCode = -1;
    std::string out;
};

/// Runs the command through the shell and waits for it; -1 when it did not exit normally.
inline ShellRun Shell(const std::string& command)
{
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

/// The text as one shell word (test paths hold no single quote).
inline std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

} // namespace support
