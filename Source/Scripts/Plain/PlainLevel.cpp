/*
 * Applies a level's two traits ahead of the inherited drawing and object update, which otherwise
 * run unchanged.
 */
#include "Scripts/Plain/PlainLevel.h"

void CPlainLevel::RenderObject(SBackObject& record, int topPass) {
    if (traits_.hidesModelName && record.NameModel == L"Model_Name") return;
    CScriptLevel::RenderObject(record, topPass);
}

int CPlainLevel::UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) {
    if (traits_.skipsObjectUpdate) return 0;
    return CScriptLevel::UpdateObjects3D(dt, cursor);
}
