// Brings a folder of baked assets up to date with its sources.
#pragma once

#include "bake/Job.h"

namespace pelrook::bake {

struct Report {
    size_t JobsRun = 0;
    std::vector<std::string> Errors;  // each "file:line: message"
};

// A broken source does not stop the others from being baked.
Report Bake(const Folders& folders, unsigned threads);
// Brings the compact set of a baked folder, `folders.Source`, up to date: see Compact.h.
Report BakeCompact(const Folders& folders, const std::vector<fs::path>& sources, unsigned threads);

}  // namespace pelrook::bake
