// Runs the real kurvelon-cli binary in a child process and collects what it
// prints.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace kurvelon::clitest {

struct Result {
    int rc = -1;
    std::string out, err;
    std::vector<std::string> lines() const;
};

std::string Slurp(const std::filesystem::path& p);
// A scratch folder of this test program, removed when it ends.
std::filesystem::path Scratch();
// Runs kurvelon-cli with `args`, under `locale` when given (as LANG); its
// standard output goes to `out_path` instead when given (and `out` stays
// empty). Its messages are the C ones (LC_MESSAGES=C, no LANGUAGE, no LC_ALL)
// unless `env` ("NAME=value", an empty value unsets NAME, applied last) says
// otherwise.
Result Cli(const std::vector<std::string>& args, const char* locale = nullptr, const char* out_path = nullptr,
           const std::vector<std::string>& env = {});

}  // namespace kurvelon::clitest
