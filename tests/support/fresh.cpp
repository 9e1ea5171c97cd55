/*
 * Runs a named scenario in a new process and brings back its exit code, its standard output and
 * its trace. ScenarioRegistration objects fill a table of bodies; runFresh() starts this same
 * binary with "--scenario NAME", and in that child runScenarioIfAsked() finds the body, runs it
 * and exits without returning. Trace lines travel through a file of their own, so they never mix
 * with the captured output. Windows and POSIX each have their own way to start the child and
 * collect its files.
 */
#include "fresh.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

bool inScenario = false;

// The table is built on first use, so a registration made while another source file is being
// initialised finds it ready, whatever order the files come in.
std::map<std::string, void (*)()> &scenarios()
{
    static std::map<std::string, void (*)()> table;
    return table;
}

#ifdef _WIN32
// The trace goes to the file the parent names in FLATSDL_TRACE, written with
// WriteFile so that lines from DLLs shutting down at exit still arrive.
HANDLE traceFile = INVALID_HANDLE_VALUE;

void writeTrace(const char *line, size_t len)
{
    DWORD written = 0;
    WriteFile(traceFile, line, static_cast<DWORD>(len), &written, nullptr);
}

// Given 0 as its number, GetTempFileNameA() also creates the empty file, which the child's
// OPEN_EXISTING relies on.
std::string tempPath()
{
    char folder[MAX_PATH], path[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    GetTempFileNameA(folder, "fsd", 0, path);
    return path;
}

std::string slurp(const std::string &path)
{
    std::string text;
    if (std::FILE *file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
            text.append(chunk, n);
        }
        std::fclose(file);
    }
    return text;
}

// The parent's environment with VARS set, as a block for CreateProcess.
std::string environmentWith(const EnvList &vars)
{
    std::map<std::string, std::string> env;
    char *strings = GetEnvironmentStringsA();
    for (const char *p = strings; *p != '\0'; p += std::strlen(p) + 1) {
        // The search skips the first character because Windows keeps entries such as "=C:=C:\dir",
        // whose name, "=C:", itself begins with an equals sign.
        const char *eq = std::strchr(p + 1, '=');
        if (eq != nullptr) {
            env[std::string(p, eq)] = eq + 1;
        }
    }
    FreeEnvironmentStringsA(strings);
    for (const auto &var : vars) {
        env[var.first] = var.second;
    }
    std::string block;
    for (const auto &entry : env) {
        block += entry.first + "=" + entry.second;
        block.push_back('\0');
    }
    block.push_back('\0');
    return block;
}
#else
constexpr int kTraceFd = 3;

void writeTrace(const char *line, size_t len)
{
    ssize_t ignored = write(kTraceFd, line, len);
    static_cast<void>(ignored);
}

std::string slurp(int fd)
{
    std::string text;
    char chunk[4096];
    // The child's descriptors share their file offset with this one, so it stands at the end after
    // the child's writes; without the seek nothing would be read.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<size_t>(n));
    }
    return text;
}

// The command that runs this binary again for a scenario. A cross-built
// test binary runs under a user-mode emulator with no binfmt registration, so
// its child goes through the same emulator (FLATSDL_TEST_EMULATOR, the
// build's emulator command, words separated by spaces); under the emulator
// /proc/self/exe names the emulated binary, not the emulator.
std::vector<std::string> scenarioCommand(const std::string &name)
{
    std::vector<std::string> words;
#ifdef FLATSDL_TEST_EMULATOR
    const std::string emulator = FLATSDL_TEST_EMULATOR;
    // Each word runs to the next space or, as min() turns npos into the size, to the end of the
    // text. Two spaces in a row give end == at, and no empty word is added.
    for (size_t at = 0; at < emulator.size();) {
        const size_t end = std::min(emulator.find(' ', at), emulator.size());
        if (end > at) {
            words.push_back(emulator.substr(at, end - at));
        }
        at = end + 1;
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    words.emplace_back(self, n > 0 ? static_cast<size_t>(n) : 0);
#else
    words.emplace_back("/proc/self/exe");
#endif
    words.insert(words.end(), {"--scenario", name});
    return words;
}

int tempFile()
{
    // An array and not a pointer to a literal, because mkstemp() writes the chosen name over the
    // X's.
    char path[] = "/tmp/flatsdl-test-XXXXXX";
    const int fd = mkstemp(path);
    unlink(path);
    return fd;
}
#endif

const char *videoDriver()
{
    return std::getenv("FLATSDL_TESTS_SOFTWARE_ONLY") ? "dummy" : "offscreen";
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
    // vsnprintf() returns the length the whole text would have had. For 2000 characters, 1022 are
    // kept and the newline goes at index 1022, still inside the buffer; a format error leaves a
    // bare newline.
    size_t len = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof line - 2);
    line[len++] = '\n';
    writeTrace(line, len);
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
#ifdef _WIN32
    traceFile = CreateFileA(std::getenv("FLATSDL_TRACE"), FILE_APPEND_DATA, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#endif
    found->second();
    // A normal exit: standard output is flushed and the at-exit handlers run.
    std::exit(0);
}

#ifdef _WIN32
Outcome runFresh(const std::string &name, const EnvList &vars)
{
    const std::string outPath = tempPath();
    const std::string tracePath = tempPath();
    // Defaults come first: environmentWith() assigns in order, so a caller's value for the same
    // name wins.
    EnvList env{{"SDL_VIDEODRIVER", videoDriver()}, {"FLATSDL_TRACE", tracePath}};
    env.insert(env.end(), vars.begin(), vars.end());
    std::string block = environmentWith(env);

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, sizeof exe);
    std::string command = "\"" + std::string(exe) + "\" --scenario " + name;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    std::fflush(nullptr);
    Outcome outcome;
    if (CreateProcessA(exe, command.data(), nullptr, nullptr, TRUE, 0, block.data(), nullptr,
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        outcome.exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    outcome.out = slurp(outPath);
    outcome.trace = slurp(tracePath);
    DeleteFileA(outPath.c_str());
    DeleteFileA(tracePath.c_str());
    return outcome;
}
#else
Outcome runFresh(const std::string &name, const EnvList &vars)
{
    const int outFd = tempFile();
    const int traceFd = tempFile();
    // Made before the fork: the child only sets its environment and execs.
    std::vector<std::string> command = scenarioCommand(name);
    // These point into the strings of command, which must stay unchanged until the exec.
    std::vector<char *> argv;
    for (auto &word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Standard output comes first: outFd may itself be descriptor 3, and the next dup2() would
        // then put the trace file in its place.
        dup2(outFd, STDOUT_FILENO);
        dup2(traceFd, kTraceFd);
        setenv("SDL_VIDEODRIVER", videoDriver(), 1);
        for (const auto &var : vars) {
            setenv(var.first.c_str(), var.second.c_str(), 1);
        }
        execvp(argv[0], argv.data());
        // Reached only when the exec fails. _exit() skips the at-exit handlers and stdio buffers
        // copied from the parent.
        _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome outcome;
    // A child killed by a signal has no exit status and is reported as -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = slurp(outFd);
    outcome.trace = slurp(traceFd);
    close(outFd);
    close(traceFd);
    return outcome;
}
#endif
