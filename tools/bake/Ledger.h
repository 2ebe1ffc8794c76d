// What each job made last time, and from what. It is kept in the output folder, and the index is written from it.
#pragma once

#include <map>

#include "bake/Job.h"

namespace pelrook::bake {

struct Record {
    size_t Digest = 0;  // of the job's input; 0 while its files cannot be trusted
    std::vector<Asset> Assets;
};

// By job name.
using Ledger = std::map<std::string, Record>;

size_t DigestOf(const Job& job);
// An absent or unreadable ledger is empty, so that everything is baked again.
Ledger ReadLedger(const fs::path& out);
void WriteLedger(const fs::path& out, const Ledger& ledger);
void WriteIndex(const fs::path& out, const Ledger& ledger);

}  // namespace pelrook::bake
