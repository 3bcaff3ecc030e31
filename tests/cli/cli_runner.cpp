/*
 * Forks and executes the command-line program with its output streams redirected to files in a
 * per-process scratch folder, then waits and reads them back into the result. Runs share the same
 * file names, so they must not overlap. A test environment registered at start-up deletes the
 * folder after the last test.
 */
#include "cli_runner.h"

#include "testing/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace kurvelon::clitest {

namespace fs = std::filesystem;

std::vector<std::string> Result::lines() const {
    std::vector<std::string> v;
    // A final newline adds no extra entry, but blank lines inside count: "a\n\nb\n" gives three.
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

std::string Slurp(const std::filesystem::path& p) { return testfiles::Slurp(p); }

std::filesystem::path Scratch() {
    fs::path d = fs::temp_directory_path() / ("kurvelon-cli-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
}

namespace {
// The scratch folder goes when the test program ends.
class ScratchCleanup : public ::testing::Environment {
public:
    void TearDown() override { fs::remove_all(Scratch()); }
};
// GoogleTest owns the environment and deletes it.
const ::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new ScratchCleanup);
}  // namespace

Result Cli(const std::vector<std::string>& args, const char* locale, const char* out_path,
           const std::vector<std::string>& env) {
    // Resolved before the fork, as the folder's name holds the process id and the child's differs.
    fs::path dir = Scratch();
    fs::path out = dir / "stdout", err = dir / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
        FILE* o = fopen(out_path ? out_path : out.c_str(), "w");
        FILE* e = fopen(err.c_str(), "w");
        dup2(fileno(o), 1);
        dup2(fileno(e), 2);
        // English messages under any locale, unless `env` asks for more.
        if (const char* all = std::getenv("LC_ALL"); all && *all) setenv("LANG", all, 1);
        // LC_ALL would override both LANG and LC_MESSAGES, so it goes once its value is in LANG.
        unsetenv("LC_ALL");
        unsetenv("LANGUAGE");
        setenv("LC_MESSAGES", "C", 1);
        if (locale) setenv("LANG", locale, 1);
        for (const std::string& e : env) {
            const std::size_t eq = e.find('=');
            const std::string name = e.substr(0, eq), value = eq == std::string::npos ? "" : e.substr(eq + 1);
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<char*> argv;
        std::string path = KURVELON_CLI_PATH;
        argv.push_back(path.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers inherited from the test
        // program.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    // A child killed by a signal has no exit status and gives -1.
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!out_path) r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

}  // namespace kurvelon::clitest
