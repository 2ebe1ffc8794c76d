/*
 * Compares planned jobs with the ledger of the last run, runs those that are out of date on
 * several threads, and then writes the index and the new ledger. Both entry points share this path
 * and differ in how they plan. The lock on the output folder is held from before the planning
 * until the ledger is written. A job that fails leaves its error in the report and its record with
 * a digest of 0, so that it is tried again next time.
 */
#include "bake/Bake.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "bake/Art.h"
#include "bake/Compact.h"
#include "bake/Documents.h"
#include "bake/Ledger.h"
#include "bake/Text.h"
#include "bake/audio/Music.h"
#include "bake/audio/Sounds.h"

namespace pelrook::bake {
namespace {

Jobs Plan(const Folders& folders) {
    Jobs jobs;
    // The slowest come first, so that no thread is left with one at the end.
    for (auto plan : {PlanMusic, PlanSounds, PlanArt, PlanTemplates, PlanSettings, PlanTables, PlanFonts}) {
        plan(folders, jobs);
    }
    return jobs;
}

// The files need only exist; their contents are not compared. A job that made no assets is judged
// by its digest alone.
bool IsCurrent(const Job& job, const Record& record, const fs::path& out) {
    return record.Digest == DigestOf(job) &&
           std::ranges::all_of(record.Assets, [&](const Asset& asset) { return fs::exists(out / asset.File); });
}

void RunJobs(const std::vector<const Job*>& jobs, unsigned threads, Ledger& ledger, std::vector<std::string>& errors) {
    std::atomic<size_t> next = 0;
    std::mutex errorsMutex;
    const auto report = [&](const SourceError& error) {
        const std::lock_guard lock(errorsMutex);
        errors.push_back(error.what());
    };
    const auto work = [&] {
        // The shared counter hands each index to one worker, and a worker that finishes early
        // simply takes the next.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = *jobs[i];
            try {
                // Looking up with at() never inserts, so workers may fill different records
                // without a lock; Run must have entered every name beforehand. If the job throws,
                // nothing is assigned, and the record keeps its old assets.
                ledger.at(job.Name) = {DigestOf(job), job.Run()};
            } catch (const SourceError& error) {
                report(error);
            } catch (const std::exception& error) {
                report(SourceError({job.Source}, error.what()));
            }
        }
    };
    // Declared last, the workers are joined before anything they refer to goes away.
    std::vector<std::jthread> workers;
    while (workers.size() < std::min<size_t>(threads, jobs.size())) workers.emplace_back(work);
}

void CheckPathsAreUnique(const Jobs& jobs, const Ledger& ledger, std::vector<std::string>& errors) {
    std::map<std::string, std::pair<const Job*, int>> owners;
    for (const Job& job : jobs) {
        const Record& record = ledger.at(job.Name);
        if (record.Digest == 0) continue;
        for (const Asset& asset : record.Assets) {
            for (const std::string& path : asset.Paths) {
                // Paths clash regardless of case, but only within a section. Jobs that did not run
                // now are compared too, since a new asset may take the path of an old one.
                const auto [owner, isNew] = owners.try_emplace(asset.Section + ":" + Lower(path), &job, asset.Line);
                if (isNew) continue;
                const Location first{owner->second.first->Source, owner->second.second};
                errors.push_back(fmt::format("{}: \"{}\" is already defined at {}",
                                             Location{job.Source, asset.Line}.ToString(), path, first.ToString()));
            }
        }
    }
}

// Only what the baker itself once made is removed: the output folder may have been named by mistake.
void RemoveOrphans(const fs::path& out, const Ledger& before, const Ledger& after) {
    std::set<std::string_view> kept;
    for (const auto& [name, record] : after) {
        for (const Asset& asset : record.Assets) kept.insert(asset.File);
    }
    for (const auto& [name, record] : before) {
        for (const Asset& asset : record.Assets) {
            if (!kept.contains(asset.File)) fs::remove(out / asset.File);
        }
    }
}

Report Run(const Folders& folders, const Jobs& jobs, unsigned threads) {
    Ledger before = ReadLedger(folders.Out), after;
    std::vector<const Job*> stale;
    for (const Job& job : jobs) {
        Record& record = before[job.Name];
        if (!IsCurrent(job, record, folders.Out)) {
            // The record is a reference, so this marks the job as unfinished in both ledgers.
            record.Digest = 0;
            stale.push_back(&job);
        }
        after[job.Name] = record;
    }
    // Should this run be interrupted, the next must not trust files that were half replaced.
    if (!stale.empty()) WriteLedger(folders.Out, before);

    Report report{stale.size(), {}};
    RunJobs(stale, threads, after, report.Errors);
    CheckPathsAreUnique(jobs, after, report.Errors);
    WriteIndex(folders.Out, after);
    // The loop above added every new job to the old ledger, so the sizes differ exactly when a job
    // has gone. With 10 old records, one source deleted and one added, it is 11 against 10.
    if (!stale.empty() || before.size() != after.size()) {
        // Orphans go before the new ledger is written: were the run cut short between the two, the
        // ledger on disk would still name them.
        RemoveOrphans(folders.Out, before, after);
        WriteLedger(folders.Out, after);
    }

    // A fault in shared parts is met by every job that uses them.
    std::ranges::sort(report.Errors);
    report.Errors.erase(std::unique(report.Errors.begin(), report.Errors.end()), report.Errors.end());
    return report;
}

}  // namespace

Report Bake(const Folders& folders, unsigned threads) {
    fs::create_directories(folders.Out);
    const FolderLock lock(folders.Out);
    return Run(folders, Plan(folders), threads);
}

Report BakeCompact(const Folders& folders, const std::vector<fs::path>& sources, unsigned threads) {
    // The quantiser would take every core for each picture, where the baker already runs as many at once as asked.
    setenv("OMP_NUM_THREADS", "1", 0);
    // The variable above is set before any worker starts, as changing the environment is not
    // thread-safe, and a value already set by the user stands.
    fs::create_directories(folders.Out);
    const FolderLock lock(folders.Out);
    Jobs jobs;
    PlanCompact(folders, sources, jobs);
    return Run(folders, jobs, threads);
}

}  // namespace pelrook::bake
