// CRegion_9_2, the bolts close-up of the cellar ("Back_9_reg_2.xml"): four
// bolts are carried on the cursor to four sockets and set, then screwed one
// by one with the key. A bolt or the key put down (right button, or a
// click over its own resting place) flies home along a curve and can be
// taken again once it lands. The fourth screwing fades the key out and
// runs "a_bolti_final_b9_r2". Play starts with "a_bolti_b9_r2_start"; the
// state actions ("a_bolt_stoit_b9r2_N", "a_bolt_zakruchen_b9r2_N",
// "a_bolt_lejit_b9_r2_N") let the scene's data restore earlier visits.
//
// Names: the key "SF_B9R2Klyuch" with its hit mesh "T_TakeKlyuch"; bolt N
// (1-4) "S_BoltLejit_0N" with "T_TakeBoltN"; socket N's hit meshes
// "T_BoltN" (where a bolt is set) and "T_KlyuchN" (where it is screwed).
// Actions run: "a_b9_postavit_bolt_N", "a_b9_zakrutit_bolt_N",
// "a_b9_r2_bolt_text", "a_b9_r2_klyuch_text". Sounds "09_Vstavlyaem_vint",
// "09_Klyuchom_zakruchivaem_vint", "Popadanie_obekta_na_igrovuyu_panel".
#pragma once

#include <array>

#include "Scripts/ScriptFrame.h"

namespace qrngame {
class CBaseGeometryObject;
}

class CRegion_9_2 : public CScriptRegion {
public:
    static constexpr int kBolts = 4;
    static constexpr int kKey = 4;  // the held item's number for the key
    static constexpr float kFlightRate = 1.2f;
    static constexpr float kBusySeconds = 1.0f;

    struct SItem {
        qrngame::CBaseGeometryObject* object = nullptr;
        qrngame::CTriangleObject3D* pick = nullptr;
        qrnmath::Vec3f rest{}, pickRest{}, flightStart{};
        bool flying = false;
        float time = 0.0f;
        bool available = false;  // lying at rest: can be taken

        void FlyHome(const qrnmath::Vec3f& from);
        // True on the frame it lands.
        bool UpdateFlight(float dt);
        void PlaceAt(const qrnmath::Vec3f& at);
    };
    struct SSocket {
        qrngame::CTriangleObject3D* bolt = nullptr;  // where a bolt is set
        qrngame::CTriangleObject3D* key = nullptr;   // where the key screws it
        bool empty = true;
        bool loose = false;  // set, not screwed yet
    };

    explicit CRegion_9_2(qrngame::CGameCore* core) : CScriptRegion(core) {}

    int DrawFromParent() override;
    int ShowRegionHint(int flag) override;

    const SItem& Key() const { return key_; }
    const SItem& Bolt(int index) const { return bolts_[static_cast<size_t>(index)]; }
    const SSocket& Socket(int index) const { return sockets_[static_cast<size_t>(index)]; }
    int Held() const { return held_; }
    int Screwed() const { return screwed_; }
    bool IsBusy() const { return busy_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void Start();
    int BoltUnder(const qrnmath::Vec3f& point) const;
    int EmptySocketUnder(const qrnmath::Vec3f& point) const;
    int LooseSocketUnder(const qrnmath::Vec3f& point) const;
    void EmptyHanded(const qrnmath::Vec3f& point, qrngame::CMouseCursor& cursor);
    void CarryBolt(const qrnmath::Vec3f& point, qrngame::CMouseCursor& cursor);
    void CarryKey(const qrnmath::Vec3f& point, qrngame::CMouseCursor& cursor);
    int FirstIndex(bool (*qualifies)(const CRegion_9_2&, int), const wchar_t* format, bool hitMesh);

    SItem key_;
    std::array<SItem, kBolts> bolts_{};
    std::array<SSocket, kBolts> sockets_{};
    bool busy_ = false;
    float busyTime_ = 0.0f;
    int screwed_ = 0;
    int held_ = -1;
};
