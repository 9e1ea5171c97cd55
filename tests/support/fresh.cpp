#include "fresh.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTraceFd = 3;
bool inScenario = false;

std::map<std::string, void (*)()> &scenarios()
{
    static std::map<std::string, void (*)()> table;
    return table;
}

std::string slurp(int fd)
{
    std::string text;
    char chunk[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

int tempFile()
{
    char path[] = "/tmp/flatsdl-test-XXXXXX";
    const int fd = mkstemp(path);
    unlink(path);
    return fd;
}

} // namespace

ScenarioRegistration::ScenarioRegistration(const char *name, void (*body)())
{
    scenarios()[name] = body;
}

void trace(const char *format, ...)
{
    if (!inScenario) {
        return;
    }
    char line[1024];
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(line, sizeof line - 1, format, args);
    va_end(args);
    size_t len = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof line - 2);
    line[len++] = '\n';
    ssize_t ignored = write(kTraceFd, line, len);
    static_cast<void>(ignored);
}

bool runScenarioIfAsked(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], "--scenario") != 0) {
        return false;
    }
    auto found = scenarios().find(argv[2]);
    if (found == scenarios().end()) {
        std::fprintf(stderr, "no scenario %s\n", argv[2]);
        std::_Exit(99);
    }
    inScenario = true;
    found->second();
    // A normal exit: standard output is flushed and the at-exit handlers run.
    std::exit(0);
}

Outcome runFresh(const std::string &name, const EnvList &vars)
{
    const int outFd = tempFile();
    const int traceFd = tempFile();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, STDOUT_FILENO);
        dup2(traceFd, kTraceFd);
        setenv("SDL_VIDEODRIVER", std::getenv("FLATSDL_TESTS_SOFTWARE_ONLY") ? "dummy" : "offscreen", 1);
        for (const auto &var : vars) {
            setenv(var.first.c_str(), var.second.c_str(), 1);
        }
        execl("/proc/self/exe", "scenario", "--scenario", name.c_str(), nullptr);
        _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = slurp(outFd);
    outcome.trace = slurp(traceFd);
    close(outFd);
    close(traceFd);
    return outcome;
}
