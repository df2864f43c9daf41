#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Runs a program found on the PATH with its own argument list (no shell between), its output going
// to `log`. Throws a BuildError naming the program and the end of its log when it fails.
void runProgram(const std::vector<std::string>& argv, const std::filesystem::path& log);
