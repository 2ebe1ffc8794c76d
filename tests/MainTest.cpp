#include <sys/wait.h>

#include "engine/platform/Files.h"
#include "support/EngineTest.h"

namespace pelrook {
namespace {

using Command = EngineTest;

TEST_F(Command, RefusesWhatItCannotRunWithAMessage) {
    struct Case {
        std::string Environment, Arguments, Message;
    };
    const Case cases[] = {
        {"", "--data-dir .", "already running"},
        {"", "--data-dir output", "Cannot use the data folder output"},
        {"-u HOME -u XDG_DATA_HOME", "", "--data-dir"},
        {"", "--data-dir free --size 540", "such as 540x960"},
        {"SDL_VIDEODRIVER=x11 DISPLAY=", "--data-dir free", "no display"},
        {"SDL_VIDEODRIVER=dummy", "--data-dir free", "OpenGL ES 3.0"},
        {"SDL_VIDEODRIVER=offscreen", "--data-dir free --scene Nowhere", "no scene \"Nowhere\""},
    };
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const Case& each : cases) {
        // With no desktop, the message box that repeats the refusal returns at once, and a child that waits all the
        // same is ended long before the tests' time runs out. Showing the box forks, and the watch tells of any other
        // thread still running then, on which the child could wait.
        const std::string line = fmt::format(
            "cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY {} ALSOFT_DRIVERS=null LD_PRELOAD='{}' "
            "ASAN_OPTIONS=verify_asan_link_order=0 timeout --kill-after=5 30 '{}' {} >output 2>&1",
            DataFolder.string(), each.Environment, (folder / "libpelrook-fork-watch.so").string(),
            (folder / "pelrook").string(), each.Arguments);
        const int status = WEXITSTATUS(std::system(line.c_str()));
        const std::string output = Files::Read(DataFolder / "output").value_or("");
        EXPECT_TRUE(status > 0 && status < 124) << (status == 124 ? "timed out: " : "") << line << "\n" << output;
        EXPECT_THAT(output, testing::HasSubstr(each.Message)) << line;
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("forked with"))) << line;
    }
}

}  // namespace
}  // namespace pelrook
