// Scenes with two video clips shown in place of two anchor records: a lift
// going down and up, a train leaving and coming back. The clips are made on
// "a_back_start" (a clip that cannot be made is logged by the video layer
// and left out), stopped on their first picture. Playing one rewinds the
// other. Each clip is drawn by its anchor's custom drawing, before the
// anchor itself; both are updated every frame. Pausing the game pauses each
// clip that is not stopped and the scene's clip sounds; resuming resumes
// them (in place of the level's own pause and resume of sounds).
//
//                 CLevel_7_1                          CLevel_16
//   clip A        "AMBR_R5", "AMBR_R5.ogv" 1024x408  "Lift", "Lift.ogv" 790x376
//   clip B        "AMBR_R5_Revers", ... 1024x408      "Lift_B", "Lift_B.ogv" 790x376
//   offset        (0, 0, 180)                         (10, 0, 124), drawn in 3D with the view matrix
//   anchors       "A_RolikZapuskat_01", "_02"         "A_VideoVniz", "A_VideoVverh"
//   play A        "a_start_videoPoezdTo"              "a_start_videoLiftVniz" + "16_Lift_opuskaetsya"
//   play B        "a_start_videoPoezdFrom"            "a_start_videoliftVverh" + "16_Lift_podnimaetsya"
//   sounds        "07_Najimaem_na_rychag_1"           "16_Lift_opuskaetsya", "16_Lift_podnimaetsya"
// Their hints: CLevel_16's portals point at the cabin while a clip stands
// in the shaft; CLevel_7_1's return portal points at the lever when the
// map's route goes on past the clip that stands there.
#pragma once

#include <array>
#include <memory>

#include "Scripts/Plain/HintRedirect.h"
#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CVideoObject3D;
}

struct SClipSpec {
    const wchar_t* name;
    const wchar_t* file;
    const wchar_t* anchor;
    const wchar_t* playAction;
    const wchar_t* sound;  // started with the clip; "" for none
};

struct SClipPairRow {
    std::array<SClipSpec, 2> clips;
    int width, height;
    qrnmath::Vec3f offset;
    bool inViewSpace;  // drawn in 3D with the scene's view matrix
    std::array<const wchar_t*, 2> pausedSounds;
};

class CClipPairLevel : public CScriptLevel {
public:
    CClipPairLevel(qrngame::CGameCore* core, const SClipPairRow& row);
    ~CClipPairLevel() override;

    int UnLoad(unsigned long flags) override;
    void RenderCustomObject(SBackObject& record) override;
    void PauseSounds() override;
    void ResumeSounds() override;

    // The clip (0 or 1); null when it was not made.
    qrngame::CVideoObject3D* Clip(int which) const { return clips_[which].get(); }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void MakeClips();
    void PlayClip(int which);

    const SClipPairRow& row_;
    std::array<std::unique_ptr<qrngame::CVideoObject3D>, 2> clips_;
};

class CLevel_16 : public CClipPairLevel {
public:
    explicit CLevel_16(qrngame::CGameCore* core);
    void ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) override;
};

class CLevel_7_1 : public CClipPairLevel {
public:
    explicit CLevel_7_1(qrngame::CGameCore* core);
    void ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) override;
};
