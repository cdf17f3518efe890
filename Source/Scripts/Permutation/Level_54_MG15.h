// CLevel_54_MG15, the symbol rings ("Back_54_MG15.xml"): six symbols on six
// points and four buttons, each turning a ring of three points: its three
// symbols move one place on in half a second. Rings share points, so a
// symbol passes from ring to ring. When every symbol stands on its target
// (symbols 5 and 6 may swap theirs) the scene runs "a_b54_mg15_complete".
// Button 3 is an item the player puts in place first: the buttons react
// once its push task is done ("a_back_start" sees it) or the scene runs
// "a_b54_mg15_start_mg". A press counts only in the frame its button goes
// down while every symbol rests; nothing is queued.
//
// Positions are in the scene's plane seen from above: x to the right, z up.
#pragma once

#include <array>
#include <vector>

#include "Scripts/ScriptFrame.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CBaseObject;
class CTriangleObject3D;
}  // namespace qrngame

class CLevel_54_MG15 : public CScriptLevel {
public:
    static constexpr int kSymbols = 6;
    static constexpr int kButtons = 4;
    static constexpr int kRings = 4;

    struct SSymbolButton {
        int Hovered = 0;
        float Glow = 0.0f;
        float GlowSpeed = 6.0f;
        qrngame::CBaseObject* Pushed = nullptr;  // the scene's, not owned
        qrngame::CBaseObject* Default = nullptr;
        qrngame::CBaseObject* Selected = nullptr;
        qrngame::CTriangleObject3D* HitMesh = nullptr;
        int PreviousUp = 1;
        int Up = 1;

        bool WentDown() const { return PreviousUp == 1 && Up == 0; }
        void Render() const;
    };
    struct SSymbol {
        float MoveTime = 0.0f;  // 0 idle, (0, 1) moving
        float Glow1 = 0.0f, Glow2 = 0.0f;
        qrnmath::Vec2f From, Current, To;
        qrnmath::Vec2f Target1, Target2;  // points are (x, z); (0, 0): no second target
        qrngame::CBaseObject* Object = nullptr;
        qrngame::CBaseObject* GlowObject1 = nullptr;
        qrngame::CBaseObject* GlowObject2 = nullptr;

        void PlaceAt(const qrnmath::Vec2f& point);
        void StartMove(const qrnmath::Vec2f& point);
        void Update(float dt);
        bool IsAtTarget() const;
        void Render() const;
    };
    struct SSymbolRing {
        SSymbolButton* Button = nullptr;
        std::array<qrnmath::Vec2f, 3> Slots;
        std::array<SSymbol*, 3> Occupants{};
        // For each slot the occupant fields of the other rings' slots on the
        // same point, rings and slots in order.
        std::array<std::vector<SSymbol**>, 3> Links;

        void Rotate();
    };

    explicit CLevel_54_MG15(qrngame::CGameCore* core);
    CLevel_54_MG15(const CLevel_54_MG15&) = delete;
    CLevel_54_MG15& operator=(const CLevel_54_MG15&) = delete;

    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;
    void RenderCustomObject(SBackObject& record) override;

    const std::array<SSymbol, kSymbols>& GetSymbols() const { return symbols_; }
    const std::array<SSymbolRing, kRings>& GetRings() const { return rings_; }
    const std::array<SSymbolButton, kButtons>& GetButtons() const { return buttons_; }
    static bool IsStarted();
    static bool IsDone();
    // The flags belong to the player's run (Common/RunState.h): a fresh run
    // has none set (another player's story, a test).
    static void ForgetRun();

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void StartVisit();
    void UpdateButton(SSymbolButton& button, float dt, qrngame::CMouseCursor* cursor);

    std::array<SSymbolButton, kButtons> buttons_;
    std::array<SSymbol, kSymbols> symbols_;
    std::array<SSymbolRing, kRings> rings_;
};
