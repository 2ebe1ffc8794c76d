// A board kept full: every free cell of the outer rings taken by one of the stage's own monsters. The bench measures
// such a fight, and scripts take pictures of one.
#pragma once

#include <set>
#include <string>

namespace pelrook {

class GameController;

class Crowd {
public:
    // As many as the outer rings hold at most.
    static constexpr int Size = 40;

    // Heals the hero and fills the rings from the second outwards, up to Size monsters in all, with the kinds already
    // on the board and those seen in earlier calls, in name order, so that a seed fills the board alike each time.
    void Fill(GameController& game);

private:
    std::set<std::string> _kinds;
};

}  // namespace pelrook
