// The records the story controller reads from its data files: a story step
// (Steps.xml), a push or free item and a find item (predmets.xml).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QRNCore/Model/Mesh.h"

// The kinds of a story step, from the element name.
enum ELogicStepKind : int32_t {
    kStepMap = 0,
    kStepLevel = 1,
    kStepRolik = 2,
    kStepMiniGame = 4,
};

struct SLogicStep {
    int32_t Kind = kStepMap;
    std::wstring NameStep;   // identity; the player's saved position
    std::wstring Name;       // kept with the step
    std::wstring NameState;  // Level steps: "InitEpisod" or "CalculateEpisod"
    std::wstring Value;      // episode, clip or mini-game name
    std::wstring Value2;     // kept with the step
};

// An inventory (push) or free item.
struct SPredmetInfo {
    qrncore::CMesh Model;  // empty when the item has no model
    std::wstring TextPanel;
    std::wstring TextLevelHint;
    std::wstring KeyTextTips;  // a text key, as written
    int32_t Count = 0;
};

// A find item, whole or made of pieces.
struct SFindPredmetInfo {
    int32_t Count = 0;
    std::vector<qrncore::CMesh> Pieces;
    qrncore::CMesh Model;
    std::wstring TextPanel;
};
