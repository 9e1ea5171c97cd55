// Real input end to end: a window on the x11 driver under a private Xvfb
// server, a right click and a key press sent by xdotool, and a host loop
// that reads them through the event holder.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "brushwork.h"
#include "glasspane.h"
#include "inputwell.h"

namespace {

bool onPath(const char *tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A private X server on a display number of its own choosing.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes the number once it is ready, and then a newline
        // in a write of its own: it dies if the pipe is closed before that.
        std::string number;
        for (char c; read(fds[0], &c, 1) == 1 && c != '\n';) {
            number.push_back(c);
        }
        close(fds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    ~Xvfb()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string &display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

int xdotool(const std::string &display, const std::string &args)
{
    return std::system(("DISPLAY=" + display + " xdotool " + args).c_str());
}

TEST(RealInput, RightClickAndKeyPressReachTheHostLoop)
{
    if (!onPath("Xvfb") || !onPath("xdotool")) {
        // On CI a missing tool is a failure: a machine without it must not pass.
        if (std::getenv("CI") != nullptr) {
            FAIL() << "needs Xvfb and xdotool (bash scripts/setup.sh installs them)";
        }
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    Xvfb server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    // No window manager: the window lands exactly where it is asked to.
    const int left = 100, top = 80, clickX = 50, clickY = 30;
    SDL_Window *window = createWin("input", left, top, 200, 150, 0);
    ASSERT_NE(window, nullptr);
    SDL_Renderer *renderer = createRenderer(window);
    EveRecord *holder = newEve();

    bool exposed = false, sent = false, clicked = false, typed = false;
    int button = -1, x = -1, y = -1, keyCode = -1;
    // The loop bounds a failure; nothing here measures time.
    for (int frame = 0; frame < 500 && !(clicked && typed); ++frame) {
        int polls = 0;
        for (int type; (type = eveType(holder)) != -1;) {
            ASSERT_LT(++polls, 100000) << "eveType never answered -1 in frame " << frame;
            if (type == SDL_WINDOWEVENT && holder->event->window.event == SDL_WINDOWEVENT_EXPOSED) {
                exposed = true;
            } else if (type == SDL_MOUSEBUTTONDOWN) {
                EveRecord *loaded = mouseEveCode(holder);
                button = loaded->button;
                x = loaded->x;
                y = loaded->y;
                clicked = true;
            } else if (type == SDL_KEYDOWN) {
                keyCode = keyEveCode(holder);
                typed = true;
            }
        }
        setRenderDrawColor(renderer, 20, 20, 60, 255);
        renderClear(renderer);
        renderPresent(renderer);
        if (exposed && !sent) {
            const std::string at =
                std::to_string(left + clickX) + " " + std::to_string(top + clickY);
            ASSERT_EQ(xdotool(server.display(), "mousemove " + at + " click 3"), 0);
            ASSERT_EQ(xdotool(server.display(), "key a"), 0);
            sent = true;
        }
        SDL_Delay(10);
    }
    EXPECT_TRUE(sent) << "the window was never exposed";
    EXPECT_TRUE(clicked);
    EXPECT_EQ(button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(x, clickX);
    EXPECT_EQ(y, clickY);
    EXPECT_TRUE(typed);
    EXPECT_EQ(keyCode, SDLK_a);

    freeEve(holder);
    freeRender(renderer);
    closeWin(window);
}

} // namespace
