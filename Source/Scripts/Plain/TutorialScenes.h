// The scenes that teach with pop-ups (Scripts/TutorialGate.h holds the
// rules; each scene here hands it its table). Where a pop-up is shown over
// another one of the same scene that it replaces, the other goes first.
//
//   CLevel_2      Harbour Street: "HintRegion", "HintHint" (the panel's hint
//                 is made ready), "HintHog"
//   CLevel_2_Hog  its hidden-object scene: "HintHogSpisok", "HintHintHOG"
//                 (the hidden-object hint made ready), "HintRed" (closed by a
//                 left press once it has shown for a second), "HintMolotok"
//                 and after it "Hintvaza"; with the tutorial off the scene's
//                 "Molotok_kuvshin_work" and "derevo_topor_work" run instead
//   CLevel_8      "HintMorph"; the mask "S_Maska" follows the cursor between
//                 "a_maska_b8_ok" and "a_maska_b8_no"; the portal hints point
//                 at the lit frames while they show
//   CRegion_2_1   "HintKrestik", "HintVoronkaPanel" (at the funnel's place in
//                 the panel), "HintVoronkaPush"; the funnel taken onto the
//                 panel while "HintVoronkaPush" shows runs "a_del_Voronka"
//   CRegion_7_3   "HintKarta"
#pragma once

#include "Scripts/Plain/MaskFollowers.h"
#include "Scripts/ScriptFrame.h"

class CLevel_2 : public CScriptLevel {
public:
    explicit CLevel_2(qrngame::CGameCore* core);

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
};

class CLevel_2_Hog : public CScriptLevel {
public:
    explicit CLevel_2_Hog(qrngame::CGameCore* core);
    int ShowTutorialHint(const std::wstring& name) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    float redTime_ = 0.0f;  // seconds "HintRed" has shown
    bool hammerShown_ = false;  // "HintMolotok" went up: "Hintvaza" follows it
};

class CLevel_8 : public CMaskFollowerLevel {
public:
    explicit CLevel_8(qrngame::CGameCore* core);
    void ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) override;
};

class CRegion_2_1 : public CScriptRegion {
public:
    explicit CRegion_2_1(qrngame::CGameCore* core);
    int ShowTutorialHint(const std::wstring& name) override;
    void OnInventoryItem(const std::wstring& name) override;
};

class CRegion_7_3 : public CScriptRegion {
public:
    explicit CRegion_7_3(qrngame::CGameCore* core);
};
