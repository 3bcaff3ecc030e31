// Runs a command and reports its peak resident memory, from getrusage of
// the finished child, on standard error as "peak_rss_bytes N". The command's
// own output and exit status pass through.
//
//   peak_rss COMMAND [ARGS...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: peak_rss COMMAND [ARGS...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) < 0) return 2;
    std::fprintf(stderr, "peak_rss_bytes %ld\n", usage.ru_maxrss * 1024L);  // ru_maxrss is in KiB
    return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
