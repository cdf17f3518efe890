// The parts of an episode's progress: per-back End and Beg counters and the
// simple and complex tasks with their pieces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Save/Utf16Order.h"

class CBinaryReader;
class CBinaryWriter;

// Task states: 0 absent, 1 open, 3 deleted (2 is accepted by visibility tests).
inline constexpr int kTaskStateAbsent = 0;
inline constexpr int kTaskStateOpen = 1;
inline constexpr int kTaskStateDeleted = 3;

// Work left in a back and its regions. End counts what is left before the
// back is done; while Beg is above 0 its first start is still to come. The
// keys of `RegionEnd` are also the back's list of regions.
struct SBackProgress {
    int32_t End = 0;
    int32_t Beg = 0;
    TNameMap<int32_t> RegionEnd;
    TNameMap<int32_t> RegionBeg;

    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);
    bool operator==(const SBackProgress&) const = default;
};

struct SSimpleTask {
    std::wstring Name;
    int32_t State = 0;
    std::wstring Text;  // the tip shown for the task

    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);
    bool operator==(const SSimpleTask&) const = default;
};

// One piece of a complex task: a fixed 112-byte record in the file, whose
// text holds at most 49 UTF-16 units.
struct SComplexTaskPiece {
    int32_t Id = 0;       // from 1
    int32_t Active = 0;   // 1 until collected
    int32_t HogLine = 0;  // the hidden-object list line of a "hog" task's piece
    std::wstring Text;

    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);
    bool operator==(const SComplexTaskPiece&) const = default;
};

inline constexpr size_t kComplexTaskPieceBytes = 112;

struct SComplexTask {
    std::wstring Name;
    int32_t State = 0;
    int32_t Active = 0;  // 0 in the record kept for a deleted task
    std::vector<SComplexTaskPiece> Pieces;
    std::wstring Text;

    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);
    bool operator==(const SComplexTask&) const = default;
};

// Tasks by hidden-object kind ("find", "push", "hog", ...), in order of addition.
using SSimpleTaskMap = TNameMap<std::vector<SSimpleTask>>;
using SComplexTaskMap = TNameMap<std::vector<SComplexTask>>;
