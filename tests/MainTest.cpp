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
    const auto game = std::filesystem::read_symlink("/proc/self/exe").replace_filename("pelrook");
    for (const Case& each : cases) {
        // With no desktop, the message box that repeats the refusal returns at once.
        const std::string line =
            fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY {} ALSOFT_DRIVERS=null '{}' {} 2>output",
                        DataFolder.string(), each.Environment, game.string(), each.Arguments);
        const int status = std::system(line.c_str());
        EXPECT_TRUE(WEXITSTATUS(status) > 0 && WEXITSTATUS(status) < 126) << line;
        EXPECT_THAT(Files::Read(DataFolder / "output").value(), testing::HasSubstr(each.Message));
    }
}

}  // namespace
}  // namespace pelrook
