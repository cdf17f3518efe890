// Small close-up behaviours.
//
//   CRegion_9_4   the magnet: between "a_magnit_start_b9" and
//                 "a_magnit_stop_b9" its glows "A_SvechenieMagnita" and
//                 "A_Svechenie" pulse, alpha sin(3 t)^2 + 0.5 (0.5 to 1.5,
//                 a period of pi/3 s).
//   CRegion_11_1  the doors: between "a_start_iskri_b11r1" and
//                 "a_stop_iskri_b11r1", "a_iskri_b11r1" runs when "A_DverR1"
//                 stands left of x 86 (at most every 0.5 s), and a knock
//                 sounds when the door ("A_DverR2" once "del_push_B11Truba"
//                 put the pipe in, else "A_DverR1") stands left of x 65 (at
//                 most every 0.4 s), the two knock sounds in turn.
//   CRegion_17_1  the clock: its gear "O_Shesternya_01" is drawn from the
//                 moment "del_push_B17Shesternya" puts it in.
#pragma once

#include "Scripts/ScriptFrame.h"

class CRegion_9_4 : public CScriptRegion {
public:
    explicit CRegion_9_4(qrngame::CGameCore* core) : CScriptRegion(core) {}
    bool IsOn() const { return on_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    bool on_ = false;
    float time_ = 0.0f;
};

class CRegion_11_1 : public CScriptRegion {
public:
    explicit CRegion_11_1(qrngame::CGameCore* core) : CScriptRegion(core) {}

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    // A cool-down: off (below 0) or the seconds since it started.
    struct SCoolDown {
        float time = -1.0f;
        bool Running() const { return time >= 0.0f; }
        void Step(float dt, float length) {
            if (Running() && (time += dt) >= length) time = -1.0f;
        }
    };
    bool DoorLeftOf(const wchar_t* door, float x);

    bool active_ = false;
    bool pipeIn_ = false;
    bool knockB_ = false;  // the next knock is the second sound
    SCoolDown sparks_, knocks_;
};

class CRegion_17_1 : public CScriptRegion {
public:
    explicit CRegion_17_1(qrngame::CGameCore* core) : CScriptRegion(core) {}
    void RenderCustomObject(SBackObject& record) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;

private:
    bool gearIn_ = false;
};
