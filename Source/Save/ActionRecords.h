// The records of the story's named actions: steps, conditions, conditional
// branches and the action itself. The story logic fills them from the
// episode files; the episode state keeps them in its action table, and only
// each action's name and remaining run count go into the profile file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Save/Utf16Order.h"

class CBinaryReader;
class CBinaryWriter;

// The code of every keyword a keyword table does not hold.
inline constexpr uint32_t kUnknownActionCode = 0xFF000000u;

// One step of an action. A default-constructed step is the reset step: both
// codes unknown, empty texts and every number 0.
struct SActionStep {
    uint32_t Command = kUnknownActionCode;
    uint32_t Type = kUnknownActionCode;
    std::wstring par1, par2, par3, par4;
    int32_t par_i1 = 0, par_i2 = 0, par_i3 = 0, par_i4 = 0;
    float par_f1 = 0.0f, par_f2 = 0.0f, par_f3 = 0.0f;
    float Delay = 0.0f;      // set by the runners when the step is executed
    float time = 0.0f;       // seconds before the step runs
    float TimeRange = 0.0f;  // random extra delay range
    std::wstring key_tips;   // text key of a task tip

    bool operator==(const SActionStep&) const = default;
};

// One condition of a conditional branch.
struct SActionCondition {
    uint32_t Condition = kUnknownActionCode;
    uint32_t Type = kUnknownActionCode;
    std::wstring par1, par2, par3, par4;
    int32_t par_i1 = 0;

    bool operator==(const SActionCondition&) const = default;
};

// A conditional branch: runs its steps when all its conditions hold.
struct SActionIfBlock {
    std::vector<SActionCondition> Conditions;
    std::vector<SActionStep> Steps;
    int32_t Ret = 0;

    bool operator==(const SActionIfBlock&) const = default;
};

// One named action.
struct SActionInfo {
    std::wstring Name;
    int32_t Ref = 1;  // remaining runs
    int32_t Ret = 1;
    std::vector<SActionIfBlock> IfBlocks;
    std::vector<SActionStep> Steps;  // the default steps

    // Only `Name` and `Ref` are kept in the profile file (the map key is
    // written by the list). `Read` gives `Ret` 1 and no branches or steps:
    // such an action only carries its count back to a table built from data.
    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);

    bool operator==(const SActionInfo&) const = default;
};

// Whether every field of `step` that `mask` selects equals the same field of
// `pattern`: bit 0x0001 Command, 0x0002 Type, 0x0004..0x0020 par1..par4,
// 0x0040..0x0200 par_i1..par_i4, 0x0400..0x1000 par_f1..par_f3, 0x2000
// time, 0x4000 TimeRange, 0x8000 key_tips. Texts compare with case, floats
// exactly; the drawn Delay never takes part. Mask 0 matches every step, -1
// compares every field.
bool CompareActionStep(const SActionStep& step, const SActionStep& pattern, int mask);

// Actions by exact name.
using SActionMap = TNameMap<SActionInfo>;
