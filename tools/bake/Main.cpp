/*
 * Reads the command line, runs either the full bake or the compact one, and turns the outcome into
 * an exit status. Faults listed in the report and exceptions that escape both go to stderr and
 * give status 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "bake/Bake.h"

int main(int argc, char** argv) {
    try {
        std::string source, out;
        std::vector<std::string> sources;
        bool isCompact = false;
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The
        // value stands unless -j replaces it.
        unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        CLI::App app("Bakes Pelrook's assets into the files that the game loads.", "pelrook-bake");
        app.add_option("SOURCE_DIR", source, "The assets folder")->required()->check(CLI::ExistingDirectory);
        app.add_option("OUT_DIR", out, "Where the baked files and their index go")->required();
        app.add_flag("--compact", isCompact, "Make the compact set of SOURCE_DIR, a baked folder");
        app.add_option("--sources", sources,
                       "With --compact: the folders of the game's code, whose texts the compact fonts must show")
            ->check(CLI::ExistingDirectory);
        app.add_option("-j,--jobs", threads, "How many files to bake at once")->check(CLI::Range(1, 1024));
        // Returns from main by itself for --help or a bad argument, with the parser's own status.
        CLI11_PARSE(app, argc, argv);

        const pelrook::bake::Report report =
            isCompact ? pelrook::bake::BakeCompact({source, out}, {sources.begin(), sources.end()}, threads)
                      : pelrook::bake::Bake({source, out}, threads);
        for (const std::string& error : report.Errors) fmt::print(stderr, "{}\n", error);
        if (!report.Errors.empty()) return 1;
        // A run that finds nothing to do prints nothing.
        if (report.JobsRun > 0) fmt::print("Assets baked: {}\n", report.JobsRun);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
