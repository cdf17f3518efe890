// Close-up objects carried by something else.
//
//   CRegion_31_2  "S_Reg2" trails the cursor on a spring (k 4, c 1.5) while
//                 "S_Alfa" is there too: the target (cx/255*120, 0,
//                 cz/255*110) counts inside |cx| < 255, |cz - 50| < 255,
//                 else the centre; x kept to +-120 and z to +-110.
//   CRegion_4_1   the glint "O_artefaktBlik_01" sits on the floating
//                 artefact "S_B4Artefakt" (a PLAVAET effect, its place plus
//                 its bob) and the stars "A_particleStarsArtefakt" 25 right
//                 and 70 below it.
//   CRegion_35_4, CRegion_50_1
//                 the prism "A_Prizma_01" rides the looped, never drawn
//                 animated model "A_AnimModel": each frame it moves by the
//                 model's step and stays at height 2; a new visit goes
//                 on from where the prism stands (the model's loop starts
//                 again, the prism is not put back).
#pragma once

#include "Scripts/ScriptFrame.h"
#include "Scripts/SpringFollower.h"

class CRegion_31_2 : public CScriptRegion {
public:
    explicit CRegion_31_2(qrngame::CGameCore* core);
    static qrnmath::Vec3f Target(const qrnmath::Vec3f& cursorPoint);

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    CSpringFollower follower_;
    qrngame::CBaseGeometryObject* follow_ = nullptr;
    qrngame::CBaseObject* alfa_ = nullptr;
};

class CRegion_4_1 : public CScriptRegion {
public:
    explicit CRegion_4_1(qrngame::CGameCore* core) : CScriptRegion(core) {}

protected:
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;
};

class CPrismRideRegion : public CScriptRegion {
public:
    explicit CPrismRideRegion(qrngame::CGameCore* core) : CScriptRegion(core) {}
    // The animated model is flagged for custom drawing so that it is never drawn.
    void RenderCustomObject(SBackObject& record) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    qrnmath::Vec3f last_;
};

class CRegion_35_4 : public CPrismRideRegion {
public:
    explicit CRegion_35_4(qrngame::CGameCore* core) : CPrismRideRegion(core) {}
};
class CRegion_50_1 : public CPrismRideRegion {
public:
    explicit CRegion_50_1(qrngame::CGameCore* core) : CPrismRideRegion(core) {}
};
