// A job is the unit of baking: it is redone, or skipped, as a whole.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bake/Error.h"
#include "bake/Files.h"

namespace pelrook::bake {

struct Folders {
    fs::path Source;
    fs::path Out;
};

// One entry of the index.
struct Asset {
    std::string Section;             // "sprites", "clips", "templates" or "files"; empty for a file that is not listed
    std::vector<std::string> Paths;  // what the game asks for
    std::string File;                // relative to the output folder
    int Line = 1;                    // where the job's source defines it
    std::string Details = {};        // the entry's further JSON members, without braces
};

struct Job {
    std::string Name;  // unique, and the same from run to run
    fs::path Source;
    std::string Input;  // all the text that the result depends on
    std::function<std::vector<Asset>()> Run;
};

using Jobs = std::vector<Job>;

}  // namespace pelrook::bake
