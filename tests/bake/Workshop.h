// A fixture that bakes a few sources written on the spot.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bake/Bake.h"

namespace pelrook::bake {

class Workshop : public testing::Test {
protected:
    fs::path Source(const std::string& file) const { return _scratch / "source" / file; }
    fs::path Out(const std::string& file) const { return _scratch / "out" / file; }
    void Write(const std::string& file, const std::string& text) const { WriteFile(Source(file), text); }
    fs::path Compact(const std::string& file) const { return _scratch / "compact" / file; }
    Report TryBake() const { return Bake({_scratch / "source", _scratch / "out"}, 2); }
    // Makes the compact set of the baked folder, whose fonts keep the characters of the code under "code".
    Report TryCompact() const { return BakeCompact({_scratch / "out", _scratch / "compact"}, {Source("code")}, 2); }
    nlohmann::json Index() const { return nlohmann::json::parse(ReadFile(Out("index.json"))); }

    // Returns how many jobs were run.
    size_t BakeCleanly() const {
        const Report report = TryBake();
        EXPECT_EQ(report.Errors, std::vector<std::string>());
        return report.JobsRun;
    }

    // Bakes with one broken file, which is then taken away again.
    void ExpectFault(const std::string& file, const std::string& text, int line, const std::string& words) const {
        SCOPED_TRACE(text);
        Write(file, text);
        const Report report = TryBake();
        fs::remove(Source(file));
        ASSERT_EQ(report.Errors.size(), 1u);
        const std::string& error = report.Errors[0];
        EXPECT_TRUE(error.starts_with(Location{Source(file), line}.ToString() + ": ")) << error;
        EXPECT_NE(error.find(words), error.npos) << error;
    }

private:
    ScratchFolder _scratch;
};

}  // namespace pelrook::bake
