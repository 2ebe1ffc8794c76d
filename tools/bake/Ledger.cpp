/*
 * Keeps the record of what each job made as JSON, and writes the game's index from it. The ledger
 * is a map sorted by job name, so the same ledger gives the same bytes, and WriteFile then leaves
 * the files untouched.
 */
#include "bake/Ledger.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace pelrook::bake {

// These must stand in the types' own namespace, where the JSON library looks for them. A stored
// entry that lacks a member makes reading throw, which ReadLedger turns into an empty ledger.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Asset, Section, Paths, File, Line, Details)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, Digest, Assets)

namespace {

using nlohmann::json;

// Raise this whenever the baker comes to make something else of the same sources.
constexpr int FormatVersion = 1;
constexpr const char* LedgerFile = ".ledger.json";

std::string IndexEntry(const Asset& asset) {
    const std::string names = asset.Section == "sprites" ? R"("paths":)" + json(asset.Paths).dump()
                                                         : R"("path":)" + json(asset.Paths.at(0)).dump();
    // Doubled braces print as single ones. Details goes in unescaped, so it must already be valid
    // JSON members.
    return fmt::format(R"({{{},"file":{}{}{}}})", names, json(asset.File).dump(), asset.Details.empty() ? "" : ",",
                       asset.Details);
}

}  // namespace

size_t DigestOf(const Job& job) {
    return std::hash<std::string>()(job.Input) + FormatVersion;
}

Ledger ReadLedger(const fs::path& out) {
    try {
        return json::parse(ReadFile(out / LedgerFile)).get<Ledger>();
    } catch (const std::exception&) {
        return {};
    }
}

void WriteLedger(const fs::path& out, const Ledger& ledger) {
    WriteFile(out / LedgerFile, json(ledger).dump());
}

void WriteIndex(const fs::path& out, const Ledger& ledger) {
    std::vector<std::string> sections;
    for (const char* section : {"sprites", "clips", "templates", "files"}) {
        std::vector<std::string> entries;
        for (const auto& [name, record] : ledger) {
            for (const Asset& asset : record.Assets) {
                // An asset with an empty section matches none and stays out of the index.
                if (asset.Section == section) entries.push_back("\n" + IndexEntry(asset));
            }
        }
        sections.push_back(fmt::format(R"("{}":[{}])", section, fmt::join(entries, ",")));
    }
    WriteFile(out / "index.json", fmt::format("{{{}}}\n", fmt::join(sections, ",\n")));
}

}  // namespace pelrook::bake
