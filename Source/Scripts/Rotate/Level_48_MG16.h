// CLevel_48_MG16, the pyramids and the sector ring of the loft
// ("Back_48_MG16.xml"), in two stages.
//
// Pyramids: the scene core runs "del_TPK_B48Piramidka<p>_<ss>" when pyramid
// item p is used on socket ss; the pyramid shows ("S_piramidka<ss>"), every
// pyramid's hit mesh on that socket closes and the complex task loses its
// piece ("a_b48_mg16_delete_coml_task_piram_<pp>"). Which item fits which
// socket is the scene's data: every name is handled. For half a second
// after a placement the "no pyramid here" message is held back.
//
// Ring ("a_b48_mg16_mg_started"): sixteen sectors, each with its normal,
// select and down looks ("S_partDef_NN", "S_partSelect_NN", "S_partDown_NN")
// and hit mesh ("T_partNN"), all turned about the ring's centre by their
// direction. Two selected sectors trade ring places, turning the shorter
// way; a sector facing pi/2 stands right and locks. Sixteen locked run
// "a_b48_mg16_complete". The sectors are drawn by the script in the place
// of "S_back". "a_skip" turns every sector to pi/2. The ring's first start
// in a run sweeps a selection round it (two seconds, no hovering); later
// visits go without it.
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseGeometryObject;
class CTriangleObject3D;
}

class CLevel_48_MG16 : public CScriptLevel {
public:
    static constexpr int kSectors = 16;
    static constexpr int kPyramids = 10;
    static constexpr float kRight = 1.5707964f;  // the angle a sector stands right at
    static constexpr float kStep = 0.39269909f;  // one ring place

    struct SRingSector {
        float baseAngle = 0.0f;
        float turnFrom = 0.0f;
        float angle = 0.0f;
        float turnTo = 0.0f;
        float progress = 0.0f;  // above 0 while turning
        float selectAlpha = 0.0f;
        float normalAlpha = 1.0f;
        float turnSpeed = 3.0f;
        bool hovered = false;
        bool selected = false;
        bool locked = false;
        bool skipQueued = false;  // a skip's turn to pi/2 waits for the running turn
        int ringPosition = 0;
        qrngame::CBaseGeometryObject* normal = nullptr;
        qrngame::CBaseGeometryObject* select = nullptr;
        qrngame::CBaseGeometryObject* down = nullptr;
        qrngame::CTriangleObject3D* hitMesh = nullptr;

        bool IsTurning() const { return progress > 0.0f; }
        bool IsWhole() const { return normal && select && down && hitMesh; }
        void Reset();
        void TurnTo(float to);
        void SetAngle(float to);
        float ReadAngle();
    };

    explicit CLevel_48_MG16(qrngame::CGameCore* core);

    // The sector standing at ring place `position` (0 to 15).
    const SRingSector& SectorAt(int position) const { return *ring_[static_cast<size_t>(position)]; }
    int Slot(int index) const { return slots_[static_cast<size_t>(index)]; }
    bool IsStarted() const { return started_; }
    bool IsFinished() const { return finished_; }
    bool IsSweeping() const { return sweepStarted_ && sweepTimer_ > 0.0f; }
    float PyramidTimer() const { return pyramidTimer_; }

    void RenderCustomObject(SBackObject& record) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Start();
    void StartRing();
    void Skip();
    bool PlacePyramid(const std::wstring& name);
    bool IsSocketClick(const std::wstring& name) const;
    void Select(SRingSector& sector);
    void Deselect(SRingSector& sector);
    void Swap(int i, int j, bool turning);
    void Sweep(float dt);
    void StepSector(SRingSector& sector, float dt, qrngame::CMouseCursor* cursor);
    void LockRight();

    std::array<SRingSector, kSectors> sectors_{};
    std::array<SRingSector*, kSectors> ring_{};
    std::array<int, 2> slots_{-1, -1};
    bool started_ = false;
    bool finished_ = false;
    bool sweepStarted_ = false;
    float sweepTimer_ = 0.0f;
    int sweepPosition_ = 0;
    float pyramidTimer_ = 0.0f;
};
