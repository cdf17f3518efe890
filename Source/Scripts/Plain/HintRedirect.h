// Hints that point past an object: while a scene object is visible, the
// panel's hint at a portal record points at another record instead (the
// lift's cabin while its clip stands in the shaft, the lit frame of a
// picture). Names are whole NameModels, compared exactly.
#pragma once

#include <span>

#include "Scripts/ScriptFrame.h"

struct SHintRedirect {
    const wchar_t* record;   // the hint's record
    const wchar_t* whileShown;  // the object whose visibility decides
    const wchar_t* target;   // the record pointed at instead
};

// The index of the record the hint at `index` goes to: a row's target
// when its record is `index` and its object is visible; else `index`.
int RedirectedHint(CBaseBack& scene, int index, std::span<const SHintRedirect> rows);

// Whether the named record is there and visible.
bool IsRecordVisible(CBaseBack& scene, const std::wstring& name);

// The hint on the far side of the bridge first runs the scene's own
// "a_hint_b21" (which turns the view toward it), then points as usual.
class CLevel_21_1 : public CScriptLevel {
public:
    explicit CLevel_21_1(qrngame::CGameCore* core) : CScriptLevel(core) {}
    void ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) override;
};

// The crossroads: a hint at the portal whose way the lit sign ("S_Fon11")
// closes points at the map instead, where the map's own hint shows the way
// round.
class CLevel_7 : public CScriptLevel {
public:
    explicit CLevel_7(qrngame::CGameCore* core) : CScriptLevel(core) {}
    void ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) override;
};
