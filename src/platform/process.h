// SPDX-License-Identifier: MIT
// What the system says about the running program.
#pragma once

#include <string>
#include <vector>

namespace tilkana {

// The running program's own path, with '/' between folders; "" when the
// system does not say.
std::string ExecutableFile();

// The command line after the program's name, each argument in UTF-8 (on
// Windows read again as UTF-16, since argv is in the ANSI code page).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard output and error as UTF-8 bytes, unchanged (Windows' console
// takes its code page from here, and its C runtime would add a CR to each
// line end). Nothing to do on POSIX.
void UseUtf8Console();

}  // namespace tilkana
