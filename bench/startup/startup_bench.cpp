// The batch tool's start-up: whole processes of kurvelon-cli against a C++
// hello-world, both started by posix_spawn with standard output on
// /dev/null and waited for. The rounds interleave the programs so that a
// busy machine slows them alike; each program's time is its minimum.
//
//   startup_bench [ROUNDS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
    std::string label;
    std::vector<std::string> argv;
    std::vector<double> seconds;
};

// Seconds from spawning `argv` to reaping it; exits on a failed run, since a
// refusal would time the wrong work.
double TimeOnce(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (int rc = posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ)) {
        std::fprintf(stderr, "cannot start %s (error %d)\n", args[0], rc);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&files);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0], status);
        std::exit(1);
    }
    return std::chrono::duration<double>(end - start).count();
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const std::string cli = KURVELON_CLI_PATH;
    Program hello{"hello-world (anchor)", {KURVELON_HELLO_PATH}, {}};
    std::vector<Program> programs = {
        {"--help", {cli, "--help"}, {}},
        // 1501 samples with the default increment 0.1.
        {"sample, 1501 samples", {cli, "--formula", "sin(2*t)+t^2", "--t-min", "-75", "--t-max", "75", "sample"}, {}},
        {"derivative, 1501 samples",
         {cli, "--formula", "sin(2*t)+t^2", "--t-min", "-75", "--t-max", "75", "derivative"},
         {}},
    };
    // One warm-up round loads the files into the page cache.
    TimeOnce(hello.argv);
    for (const Program& p : programs) TimeOnce(p.argv);
    for (int r = 0; r < rounds; ++r) {
        hello.seconds.push_back(TimeOnce(hello.argv));
        for (Program& p : programs) p.seconds.push_back(TimeOnce(p.argv));
    }
    const double anchor = Min(hello.seconds);
    std::printf("start-up, minimum of %d interleaved runs (median in brackets)\n", rounds);
    std::printf("%-28s %10s %10s %8s\n", "kurvelon-cli", "time", "anchor", "ratio");
    for (const Program& p : programs)
        std::printf("%-28s %8.3fms %8.3fms %7.2fx   (%.3fms against %.3fms)\n", p.label.c_str(), Min(p.seconds) * 1e3,
                    anchor * 1e3, Min(p.seconds) / anchor, Median(p.seconds) * 1e3, Median(hello.seconds) * 1e3);
    return 0;
}
