#include "drive/page/OnFrames.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "engine/core/Strings.h"

namespace pelrook::Page {
namespace {

EM_JS(void, EndOnPage, (const char* answer), { Module.pelrook.driveEnded(UTF8ToString(answer)); });

struct Playing {
    std::string Answer;
    Piece Played;
};

// The piece that the page's frames play, which outlives the call that starts it.
std::unique_ptr<Playing> playing;

// What the piece printed reaches the page before it hears of the end.
void End(const std::string& answer) {
    playing.reset();
    std::fflush(stdout);
    std::fflush(stderr);
    EndOnPage(answer.c_str());
}

bool PlayOn(double, void*) {
    try {
        if (playing->Played.AdvanceToShown() == Piece::Stop::Shown) return true;
        End(std::exchange(playing->Answer, {}));
    } catch (const std::exception& error) {
        End("error: " + std::string(Trim(error.what())));
    }
    return false;
}

}  // namespace

void PlayOnFrames(const std::function<Piece(std::string& answer)>& play) {
    playing = std::make_unique<Playing>();
    try {
        playing->Played = play(playing->Answer);
    } catch (const std::exception& error) {
        return End("error: " + std::string(Trim(error.what())));
    }
    emscripten_request_animation_frame_loop(&PlayOn, nullptr);
}

}  // namespace pelrook::Page
