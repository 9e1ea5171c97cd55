// The few POSIX calls the tests use, for the Windows build: environment
// variables through the C runtime, which SDL2.dll shares.
#pragma once

#include <stdlib.h>

#ifdef _WIN32
inline int setenv(const char *name, const char *value, int overwrite)
{
    if (!overwrite && getenv(name) != nullptr) {
        return 0;
    }
    return _putenv_s(name, value);
}
inline int unsetenv(const char *name) { return _putenv_s(name, ""); }
#endif
