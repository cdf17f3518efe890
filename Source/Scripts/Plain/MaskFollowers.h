// The scenes whose lamp-glow or dust mask trails the cursor on a spring
// (Scripts/SpringFollower.h). The mask is found on "a_back_start", drawn in
// the scene's 3D space and scaled; each frame with a cursor it takes one
// spring step toward the cursor's target. Without a cursor it rests where
// it is.
//
//   class      follower(s)              target                     k  c    clamp  scale
//   CLevel_5   "S_Maska", "S_ParMaski"  MaskTarget(cursor)         4  1.5  none   1.1
//   CLevel_9   "S_Maska"                MaskTarget(cursor)         4  1.5  +-50   1.11
//   CLevel_45  "S_Maska"                MaskTarget(cursor)         4  1.5  +-50   1.05
//   CLevel_46  "S_Maska"                MaskTarget(cursor)         4  1.5  +-50   1.05
//   CLevel_44_1 "A_dirka" at (-80, 0, 136) on start; (cx/500*320, 0, cz/384*190) inside
//              |cx| < 560, |cz| < 384, else the centre; k 3, c 2; keeps its render mode and scale.
// ("S_ParMaski" is put where the mask goes.)
#pragma once

#include "Scripts/Plain/PlainLevel.h"
#include "Scripts/SpringFollower.h"

struct SMaskFollowerRow {
    const wchar_t* mask = L"S_Maska";
    const wchar_t* startAction = L"a_back_start";  // finds the mask; it follows from then on
    const wchar_t* stopAction = nullptr;           // lets it rest; null for none
    const wchar_t* partner = nullptr;  // moved to the mask's place; null for none
    SSpring spring{};
    float scale = 1.0f;
    SPlainLevelTraits traits{};
};

class CMaskFollowerLevel : public CPlainLevel {
public:
    CMaskFollowerLevel(qrngame::CGameCore* core, const SMaskFollowerRow& row);

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    const SMaskFollowerRow& row_;
    CSpringFollower follower_;
    qrngame::CBaseGeometryObject* mask_ = nullptr;
    qrngame::CBaseGeometryObject* partner_ = nullptr;
};

class CLevel_5 : public CMaskFollowerLevel {
public:
    explicit CLevel_5(qrngame::CGameCore* core);
};
class CLevel_9 : public CMaskFollowerLevel {
public:
    explicit CLevel_9(qrngame::CGameCore* core);
};
class CLevel_45 : public CMaskFollowerLevel {
public:
    explicit CLevel_45(qrngame::CGameCore* core);
};
class CLevel_46 : public CMaskFollowerLevel {
public:
    explicit CLevel_46(qrngame::CGameCore* core);
};

// The dust patch of the attic window: a wide follower that falls back to
// the centre when the cursor leaves the window.
class CLevel_44_1 : public CPlainLevel {
public:
    explicit CLevel_44_1(qrngame::CGameCore* core);

    // The spot the dust heads for, for a cursor scene point.
    static qrnmath::Vec3f DustTarget(const qrnmath::Vec3f& cursorPoint);

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    CSpringFollower follower_;
    qrngame::CBaseGeometryObject* dust_ = nullptr;
};
