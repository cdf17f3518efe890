#include "Scripts/ScriptInput.h"

#include "Common/CoreServices.h"
#include "QRNCore/InputSystem.h"
#include "QRNGame/MouseCursor.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

int g_pressHolds = 0;

}  // namespace

CScriptPressHold::CScriptPressHold() { ++g_pressHolds; }
CScriptPressHold::~CScriptPressHold() { --g_pressHolds; }

bool IsMouse(const qrngame::CGameCore* core, EMouse event) {
    const qrncore::CInputSystem* input = CoreInput(core);
    if (!input) return false;
    if (g_pressHolds > 0 && (event == EMouse::LeftPress || event == EMouse::RightPress)) return false;
    switch (event) {
        case EMouse::LeftPress: return input->IsButton(0, 1);
        case EMouse::LeftHeld: return input->IsButton(0, 2);
        case EMouse::LeftClick: return input->IsButton(0, 4);
        case EMouse::RightPress: return input->IsButton(1, 1);
        case EMouse::RightClick: return input->IsButton(1, 4);
    }
    return false;
}

bool CursorPoint(const qrngame::CMouseCursor* cursor, qrnmath::Vec3f& point) {
    if (!cursor) return false;
    point = cursor->GetPosition3D(1);
    return true;
}

bool IsOver(const qrngame::CTriangleObject3D* hitMesh, const qrnmath::Vec3f& point) {
    return hitMesh && hitMesh->PickOrthoPointY(point) != 0;
}

bool PickAt(const qrngame::CTriangleObject3D* hitMesh, qrngame::CMouseCursor* cursor, SCursorShape shape) {
    qrnmath::Vec3f point;
    if (!hitMesh || !CursorPoint(cursor, point) || !IsOver(hitMesh, point)) return false;
    if (shape.name)
        cursor->SetCursor(shape.name, 0);
    else if (shape.number >= 0)
        cursor->SetCursor(shape.number, 0);
    return true;
}
