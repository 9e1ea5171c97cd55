// Captures what the libraries print to standard output within one scope.
// They never flush, so the capture flushes before it reads.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

class StdoutCapture {
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        file_ = std::tmpfile();
        dup2(fileno(file_), STDOUT_FILENO);
    }
    ~StdoutCapture() { finish(); }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Everything printed since the capture began; ends the capture.
    std::string finish()
    {
        if (file_ != nullptr) {
            std::fflush(stdout);
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
            std::rewind(file_);
            for (int c; (c = std::fgetc(file_)) != EOF;) {
                text_.push_back(static_cast<char>(c));
            }
            std::fclose(file_);
            file_ = nullptr;
        }
        return text_;
    }

private:
    int saved_ = -1;
    std::FILE *file_ = nullptr;
    std::string text_;
};
