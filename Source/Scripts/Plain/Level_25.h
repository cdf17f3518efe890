// CLevel_25, the loft: on a visit where the stand-in task ("find",
// "fake_camera_moveB25") is still open (state 1) the view starts zoomed on
// the cat (scale 2, offset 400, 55); "a_move_camera_from_cat_B25" moves it
// out over two seconds (progress 0.5 a second: offsets 400 (1 - p) and
// 55 (1 - p), scale 2 - p), and the view stays whole from then on. The view
// matrix is set in every frame and before the level's object pass.
#pragma once

#include "Scripts/Plain/PlainLevel.h"

class CLevel_25 : public CPlainLevel {
public:
    explicit CLevel_25(qrngame::CGameCore* core) : CPlainLevel(core, {.hidesModelName = true}) {}

    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;

    float OffsetX() const { return offsetX_; }
    float OffsetZ() const { return offsetZ_; }
    float Scale() const { return scale_; }
    bool IsMoving() const { return moving_; }

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    void ApplyView();

    float offsetX_ = 0.0f;
    float offsetZ_ = 0.0f;
    float scale_ = 1.0f;
    float progress_ = 0.0f;
    bool moving_ = false;
};
