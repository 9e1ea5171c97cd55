// Scenarios that need a process of their own: the start-up flag is never
// cleared and prints reach standard output only when the process exits, so
// each such scenario runs in a freshly executed copy of the test binary.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct Outcome {
    int exitCode = -1; // the child's exit status, or -1 if it did not exit
    std::string out;   // everything it wrote to standard output
    std::string trace; // every trace() line, at-exit ones included
};

// What printf's "\n" becomes on a child's standard output: the C runtime
// writes CR LF for it on Windows, where standard output is a text stream.
#ifdef _WIN32
#define STDOUT_NEWLINE "\r\n"
#else
#define STDOUT_NEWLINE "\n"
#endif

using EnvList = std::vector<std::pair<std::string, std::string>>;

// Runs the scenario NAME in a new process of this binary, with VARS added to
// its environment (SDL_VIDEODRIVER defaults to offscreen, or dummy when
// FLATSDL_TESTS_SOFTWARE_ONLY is set).
Outcome runFresh(const std::string &name, const EnvList &vars = {});

// Appends one line to the running scenario's trace, unbuffered, so lines
// written while the process exits are kept too. Outside a scenario it does
// nothing.
void trace(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Registers a scenario; used through SCENARIO below.
struct ScenarioRegistration {
    ScenarioRegistration(const char *name, void (*body)());
};

#define SCENARIO(name)                                                                             \
    static void scenario_##name();                                                                 \
    static const ScenarioRegistration registration_##name{#name, scenario_##name};                 \
    static void scenario_##name()

// Called by main(): runs a scenario when asked to by runFresh, and returns
// true if it did (it then never returns: the process exits normally).
bool runScenarioIfAsked(int argc, char **argv);
