// The nested weights solved by real input: a best-first search (distance
// of the weights from the middle, and 100 a drag made, so that the
// solution is short: the game reads each drag's points to whole pixels of
// its window, and the error adds up over drags) over drags of one weight, its
// group stopping where the grabbed weight is in the middle or where one of
// its members meets a rail end, then each drag replayed from the weight's
// shown place. Ranks, rail ends and places are read from the loaded script.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <vector>

#include "QRNGame/StaticObject3D.h"
#include "Scripts/ScriptFixture.h"
#include "Scripts/Sliding/Level_47_MG7.h"

namespace solvers {

using scripttest::CScriptHarness;

struct SWeightDrag {
    int grabbed = -1;
    float by = 0.0f;
};

class CWeightsSearch {
public:
    static constexpr int kWeights = CLevel_47_MG7::kWeights;
    using SPlaces = std::array<float, kWeights>;

    explicit CWeightsSearch(const CLevel_47_MG7& weights) {
        for (int w = 0; w < kWeights; ++w) {
            const CLevel_47_MG7::SWeight& weight = weights.GetWeights()[static_cast<size_t>(w)];
            rank_[w] = weight.rank;
            low_[w] = weight.trackLow;
            high_[w] = weight.trackHigh;
            start_[w] = weight.X();
        }
    }

    const SPlaces& Start() const { return start_; }
    bool Carries(int grabbed, int member) const { return rank_[member] <= rank_[grabbed]; }

    // The group's shift: `wanted`, held so that every member stays on its rail.
    float GroupShift(const SPlaces& x, int grabbed, float wanted) const {
        float least = -1e9f, most = 1e9f;
        for (int j = 0; j < kWeights; ++j) {
            if (!Carries(grabbed, j)) continue;
            least = std::max(least, low_[j] - x[j]);
            most = std::min(most, high_[j] - x[j]);
        }
        return std::clamp(wanted, least, most);
    }

    // The drags to the solved frame (empty when the search gives up), or to
    // places `goal` accepts along a way that never passes the solved frame.
    std::vector<SWeightDrag> Solve(const std::function<bool(const SPlaces&)>& goal = Solved) const {
        const auto key = [](const SPlaces& x) {
            std::array<long, kWeights> k{};
            for (int i = 0; i < kWeights; ++i) k[i] = std::lround(x[i] * 100.0f);
            return k;
        };
        const auto distance = [](const SPlaces& x) {
            float sum = 0.0f;
            for (float v : x) sum += std::fabs(v);
            return sum;
        };
        std::map<std::array<long, kWeights>, std::pair<SPlaces, SWeightDrag>> from;
        struct SEntry {
            float priority;
            int drags;
            SPlaces x;
            bool operator>(const SEntry& other) const { return priority > other.priority; }
        };
        constexpr float kPerDrag = 100.0f;
        std::priority_queue<SEntry, std::vector<SEntry>, std::greater<>> open;
        open.push({distance(start_), 0, start_});
        from[key(start_)] = {start_, {}};
        while (!open.empty() && from.size() < 400000) {
            const SEntry entry = open.top();
            open.pop();
            const SPlaces& x = entry.x;
            if (goal(x)) {
                std::vector<SWeightDrag> drags;
                for (SPlaces at = x; from[key(at)].second.grabbed >= 0;) {
                    const auto& [before, drag] = from[key(at)];
                    drags.push_back(drag);
                    at = before;
                }
                std::reverse(drags.begin(), drags.end());
                return drags;
            }
            if (Solved(x)) continue;
            for (int g = 0; g < kWeights; ++g) {
                std::vector<float> wanted = {-x[g]};
                for (int j = 0; j < kWeights; ++j)
                    if (Carries(g, j)) {
                        wanted.push_back(low_[j] - x[j]);
                        wanted.push_back(high_[j] - x[j]);
                    }
                for (const float want : wanted) {
                    const float by = GroupShift(x, g, want);
                    if (std::fabs(by) < 0.5f) continue;
                    const SPlaces next = Moved(x, {g, by});
                    if (from.emplace(key(next), std::make_pair(x, SWeightDrag{g, by})).second)
                        open.push({distance(next) + kPerDrag * static_cast<float>(entry.drags + 1), entry.drags + 1, next});
                }
            }
        }
        return {};
    }

    SPlaces Moved(SPlaces x, const SWeightDrag& drag) const {
        for (int j = 0; j < kWeights; ++j)
            if (Carries(drag.grabbed, j)) x[j] += drag.by;
        return x;
    }

    static bool Solved(const SPlaces& x) {
        return std::all_of(x.begin(), x.end(), [](float v) { return std::fabs(v) <= CLevel_47_MG7::kFixed; });
    }

private:
    std::array<int, kWeights> rank_{};
    std::array<float, kWeights> low_{}, high_{};
    SPlaces start_{};
};

// Pressed on the weight's shown middle and pulled by `by` along x.
inline void PullWeight(CScriptHarness& h, const CLevel_47_MG7::SWeight& weight, float by) {
    const qrnmath::Vec3f at = weight.weight->GetPosition3D();
    const qrnmath::Vec3f from{at.x, 0.0f, at.z};
    h.Drag(from, from + qrnmath::Vec3f{by, 0.0f, 0.0f}, 20);
}

// Plays the loaded, started weights to their end; false when it is no such
// puzzle or no solution was found.
inline bool SolveNestedWeights(CScriptHarness& h) {
    auto* weights = dynamic_cast<CLevel_47_MG7*>(h.Level());
    if (!weights) return false;
    for (const CLevel_47_MG7::SWeight& weight : weights->GetWeights())
        if (!weight.weight) return false;
    const std::vector<SWeightDrag> drags = CWeightsSearch(*weights).Solve();
    for (const SWeightDrag& drag : drags) {
        if (weights->IsDone()) break;
        PullWeight(h, weights->GetWeights()[static_cast<size_t>(drag.grabbed)], drag.by);
    }
    h.Frames(5);
    return !drags.empty() && weights->IsDone();
}

}  // namespace solvers
