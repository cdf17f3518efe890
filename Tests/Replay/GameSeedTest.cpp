// The generator's seed from AMBERHARBOR_SEED: which texts are seeds, the
// same seed drawing the same numbers run after run, and the fallback (the
// clock, or a replay's fixed seed) when it is unset or no number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Common/GameRandom.h"
#include "Common/GameSeed.h"
#include "Support/LogCatcher.h"

namespace {

// Sets the variable for the test's life (unset for null) and puts back what was there.
class CSeedVariable {
public:
    explicit CSeedVariable(const char* value) {
        if (const char* was = std::getenv("AMBERHARBOR_SEED")) was_ = was;
        Set(value);
    }
    ~CSeedVariable() { Set(was_ ? was_->c_str() : nullptr); }
    CSeedVariable(const CSeedVariable&) = delete;
    CSeedVariable& operator=(const CSeedVariable&) = delete;

private:
    static void Set(const char* value) {
        if (value)
            setenv("AMBERHARBOR_SEED", value, 1);
        else
            unsetenv("AMBERHARBOR_SEED");
    }
    std::optional<std::string> was_;
};

std::vector<int> DrawsOfARun(uint32_t fallback) {
    SeedGameRand(ChooseGameSeed(fallback));
    std::vector<int> draws;
    for (int i = 0; i < 32; ++i) draws.push_back(GameRand());
    return draws;
}

}  // namespace

TEST(GameSeed, WholeNumbersUpTo32BitsAreSeedsAnythingElseIsNot) {
    struct SCase {
        const char* text;
        std::optional<uint32_t> seed;
    };
    const SCase cases[] = {
        {"42", 42u},          {"0", 0u},      {"007", 7u}, {"4294967295", 4294967295u},
        {"4294967296", {}},   {"-1", {}},     {"", {}},    {" 7", {}},
        {"7x", {}},           {"12345678901", {}},
    };
    for (const SCase& c : cases) EXPECT_EQ(ParseGameSeed(c.text), c.seed) << '"' << c.text << '"';
}

TEST(GameSeed, TheSameSeedDrawsTheSameSequenceRunAfterRun) {
    CSeedVariable variable("1234");
    // Whatever each run would fall back to, the variable decides.
    EXPECT_EQ(ChooseGameSeed(1), 1234u);
    const std::vector<int> first = DrawsOfARun(1);
    EXPECT_EQ(DrawsOfARun(99), first);
    CSeedVariable other("1235");
    EXPECT_NE(DrawsOfARun(1), first);
}

TEST(GameSeed, UnsetOrNoNumberTheFallbackIsUsedAndABadValueIsLogged) {
    {
        CSeedVariable unset(nullptr);
        EXPECT_EQ(ChooseGameSeed(77), 77u);
    }
    testsupport::LogCatcher log;
    CSeedVariable bad("soon");
    EXPECT_EQ(ChooseGameSeed(77), 77u);
    EXPECT_EQ(log.Count(qrncore::LogLevel::Warning, L"AMBERHARBOR_SEED=\"soon\""), 1);
}
