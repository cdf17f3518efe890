/*
 * Moves the loft's view from a zoomed start out to the whole scene. The start action picks the
 * zoomed or whole view, the camera action arms the run, and the frame hook advances it. Offsets
 * and scale are the shared state; ApplyView copies them into the view matrix.
 */
#include "Scripts/Plain/Level_25.h"

#include "Save/UserInfo.h"

namespace {

constexpr float kStartX = 400.0f;
constexpr float kStartZ = 55.0f;
constexpr float kStartScale = 2.0f;
constexpr float kSpeed = 0.5f;  // progress a second

}  // namespace

int CLevel_25::OnAction(const std::wstring& name, ERunType /*type*/) {
    if (name == L"a_back_start") {
        progress_ = 0.0f;
        moving_ = false;
        const bool zoomed = Player().EpisodState.GetSimpleTaskState(L"find", L"fake_camera_moveB25") == 1;
        offsetX_ = zoomed ? kStartX : 0.0f;
        offsetZ_ = zoomed ? kStartZ : 0.0f;
        scale_ = zoomed ? kStartScale : 1.0f;
        ApplyView();
    } else if (name == L"a_move_camera_from_cat_B25") {
        moving_ = true;
        progress_ = 0.0f;
    }
    return 1;
}

void CLevel_25::OnFrame(float dt, qrngame::CMouseCursor* /*cursor*/) {
    if (moving_) {
        progress_ += kSpeed * dt;
        if (progress_ < 1.0f) {
            // Half a second in, progress is 0.25, which gives offsets 300 and 41.25 and scale
            // 1.75.
            offsetX_ = kStartX * (1.0f - progress_);
            offsetZ_ = kStartZ * (1.0f - progress_);
            scale_ = kStartScale - progress_;
        } else {
            // The end values are set outright because progress can overshoot: 1.1 would give
            // offset -40 and scale 0.9.
            moving_ = false;
            offsetX_ = offsetZ_ = 0.0f;
            scale_ = 1.0f;
        }
    }
    ApplyView();
}

int CLevel_25::UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) {
    ApplyView();
    return CPlainLevel::UpdateObjects3D(dt, cursor);
}

void CLevel_25::ApplyView() {
    for (int axis = 0; axis < 3; ++axis) ViewMatrix.m[axis][axis] = scale_;
    ViewMatrix.m[3][0] = offsetX_;
    ViewMatrix.m[3][2] = offsetZ_;
    ApplyZoomMatrix();
}
