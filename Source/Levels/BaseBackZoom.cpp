// CBaseBack: the zoom of the whole view onto a point or an object and back,
// with the panel's zoom frame growing around the target, and the
// magnifier's automatic zoom-out. The zoom is a scale and a translation in
// ViewMatrix, applied to the objects that follow the view.
//
// Values from data are made safe: a scale that is not a number or below 0.1
// zooms by 2 (as 0 does in the data), a speed not above 0 runs at 1, and the
// clamp never inverts its bounds.
#include <algorithm>
#include <cmath>

#include "Levels/BaseBack.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

// Serves twice: as the fallback for an unusable scale, and as the resting scale of the zoom frame,
// from which it starts and to which it returns.
constexpr float kDefaultScale = 2.0f;
constexpr float kFrameHeight = 245.0f;

// Infinity falls back as well, but 0.5 passes, so a view scale below 1 can reach the clamping in
// UpdateZoom.
float SafeScale(float scale) { return std::isfinite(scale) && scale >= 0.1f ? scale : kDefaultScale; }

float SafeSpeed(float speed) { return std::isfinite(speed) && speed > 0.0f ? speed : 1.0f; }

float Lerp(float from, float to, float u) { return from * (1.0f - u) + to * u; }

qrnmath::Vec3f Lerp(const qrnmath::Vec3f& from, const qrnmath::Vec3f& to, float u) {
    return {Lerp(from.x, to.x, u), Lerp(from.y, to.y, u), Lerp(from.z, to.z, u)};
}

// Drops the height and limits the target to the scene's plane: (600, 30, -300) becomes (512, 0,
// -284).
qrnmath::Vec3f ClampToPlane(const qrnmath::Vec3f& point) {
    return {std::clamp(point.x, -512.0f, 512.0f), 0.0f, std::clamp(point.z, -284.0f, 384.0f)};
}

int FrontMode(const CBaseBack& back) { return back.ModeQueue.empty() ? 0 : back.ModeQueue.front(); }

}  // namespace

// Only sets up the start and end values; UpdateZoom does the moving. ZoomState is 0 at rest, 1
// while zooming in, 2 when zoomed and 3 while zooming out. A zoom can start only from 0, so a
// running one is never restarted halfway.
bool CBaseBack::ZoomToPoint(const qrnmath::Vec3f& point, float scale, float frameScale, float speed,
                            int frameShown) {
    if (ZoomState != 0) return false;
    ViewMatrix = qrnmath::Mat4f::Identity();
    ZoomScale = SafeScale(scale);
    FrameScale = SafeScale(frameScale);
    ZoomState = 1;
    ViewScaleFrom = 1.0f;
    ViewScaleTo = ZoomScale;
    ViewScale = 1.0f;
    FrameScaleFrom = kDefaultScale;
    FrameScaleTo = FrameScale;
    FrameScaleCurrent = kDefaultScale;
    ViewPointFrom = {};
    ViewPointTo = ClampToPlane(point);
    ViewPoint = {};
    FramePosition = {0.0f, kFrameHeight, 0.0f};
    ZoomFrameShown = frameShown;
    ZoomSpeed = SafeSpeed(speed);
    ZoomTime = 0.0f;
    // A step of no time puts the starting values into the frame and the view matrix at once. Like
    // any unforced update it does nothing unless a camera move or the magnifier is the front mode.
    UpdateZoom(0.0f, 0);
    SetRevealAlpha(0.0f);
    return true;
}

// A name found as NameModel aims at the drawable, one found as TriangleModel at the hit mesh. The
// other of the two stands in only when the first is null. Without a geometry object to ask, the
// zoom goes to the origin.
bool CBaseBack::ZoomToObject(const std::wstring& name, float scale, float frameScale, float speed,
                             int frameShown) {
    if (ZoomState != 0) return false;
    qrngame::CBaseObject* target = nullptr;
    qrngame::CBaseObject* fallback = nullptr;
    if (const int index = IndexByName(name); index >= 0) {
        target = Objects[static_cast<size_t>(index)].Object;
        fallback = Objects[static_cast<size_t>(index)].HitMesh;
    } else if (const int tri = IndexByTriangle(name); tri >= 0) {
        target = Objects[static_cast<size_t>(tri)].HitMesh;
        fallback = Objects[static_cast<size_t>(tri)].Object;
    } else {
        return false;
    }
    qrnmath::Vec3f point;
    auto* geometry = dynamic_cast<qrngame::CBaseGeometryObject*>(target ? target : fallback);
    if (geometry) point = geometry->GetPosition3D();
    ZoomToPoint(point, scale, frameScale, speed, frameShown);
    SetRevealAlpha(0.0f);
    return true;
}

// Works only from the fully zoomed state. The way back starts from the current ViewPoint, which
// PanZoomedView may have moved since the zoom in, so the view does not jump.
bool CBaseBack::ZoomOut() {
    if (ZoomState != 2) return false;
    ZoomState = 3;
    ViewScaleFrom = ZoomScale;
    ViewScaleTo = 1.0f;
    ViewScale = ZoomScale;
    FrameScaleFrom = FrameScale;
    FrameScaleTo = kDefaultScale;
    FrameScaleCurrent = FrameScale;
    ViewPointFrom = ViewPoint;
    ViewPointTo = {};
    ZoomTime = 0.0f;
    UpdateZoom(0.0f, 0);
    return true;
}

void CBaseBack::UpdateZoom(float dt, int force) {
    const int front = FrontMode(*this);
    if (force != 1 && front != kBackModeCameraMove && front != kBackModeMagnifier) return;
    if (ZoomState != 1 && ZoomState != 3) return;
    // Weak zooms run faster: at scale 1.25 a dt of 0.1 counts as 0.16. At scale 2 the factor
    // reaches 1 and stays there.
    const float step = ZoomScale < 2.0f ? dt * 2.0f / ZoomScale : dt;
    ZoomTime += ZoomSpeed * step;

    bool finished = false;
    if (ZoomState == 1) {
        // Zooming in ends at time 0.5 and zooming out at 1, so the way in takes half as long. At
        // time 0.25, u is 0.5 and a zoom to scale 3 stands at 2.
        if (ZoomTime < 0.5f) {
            const float u = 2.0f * ZoomTime;
            ViewScale = Lerp(ViewScaleFrom, ViewScaleTo, u);
            FrameScaleCurrent = Lerp(FrameScaleFrom, FrameScaleTo, u);
            ViewPoint = Lerp(ViewPointFrom, ViewPointTo, u);
            if (ZoomFrame) {
                ZoomFrame->SetAlpha(u);
                ZoomFrame->SetScale(FrameScaleCurrent, 1.0f, FrameScaleCurrent);
            }
        } else {
            // The end values are set outright, because the last step may pass the end and
            // interpolating would overshoot.
            ViewScale = ViewScaleTo;
            FrameScaleCurrent = FrameScaleTo;
            ViewPoint = ViewPointTo;
            if (ZoomFrame) {
                ZoomFrame->SetAlpha(1.0f);
                ZoomFrame->SetScale(FrameScaleCurrent, 1.0f, FrameScaleCurrent);
            }
            ZoomState = 2;
            finished = true;
        }
    } else {
        if (ZoomTime < 1.0f) {
            const float t = ZoomTime;
            // The reveal runs at double pace and is complete halfway through the zoom out: at t =
            // 0.3 it is 0.6.
            SetRevealAlpha(std::min(2.0f * t, 1.0f));
            ViewScale = Lerp(ViewScaleFrom, ViewScaleTo, t);
            FrameScaleCurrent = Lerp(FrameScaleFrom, FrameScaleTo, t);
            ViewPoint = Lerp(ViewPointFrom, ViewPointTo, t);
            if (ZoomFrame) {
                ZoomFrame->SetAlpha(1.0f - t);
                ZoomFrame->SetScale(FrameScaleCurrent, 1.0f, FrameScaleCurrent);
            }
        } else {
            if (ZoomFrame) {
                ZoomFrame->SetAlpha(0.0f);
                ZoomFrame->SetScale(kDefaultScale, 1.0f, kDefaultScale);
            }
            SetRevealAlpha(1.0f);
            FinishFoundFades();
            ViewScale = ViewScaleTo;
            FrameScaleCurrent = FrameScaleTo;
            ViewPoint = ViewPointTo;
            ZoomState = 0;
            finished = true;
        }
    }

    // The view stops at the scene's edges; while zooming in, the frame
    // moves on towards the target instead.
    const float s = ViewScale;
    // The share of the scene's half extent that the view centre may move without showing what lies
    // beyond the edge. At scale 2 it is 0.5, so x stays within -256 and 256. At scale 1 or below
    // it is 0, which centres the view and keeps the bounds below in order.
    const float c = std::max(0.0f, 1.0f - 1.0f / s);
    const float x = std::clamp(ViewPoint.x, -512.0f * c, 512.0f * c);
    const float z = std::clamp(ViewPoint.z, -270.0f * c, 384.0f * c);
    // The frame takes up what the clamp cut off: a target x of 400 at scale 2 is clamped to 256,
    // so the frame moves to (400 - 256) * 2 = 288. ZoomState is already 2 on the last step in,
    // hence the second condition. On the way out the frame keeps its position.
    if (ZoomState == 1 || (finished && ZoomState == 2)) {
        FramePosition.x = (ViewPoint.x - x) * s;
        FramePosition.z = (ViewPoint.z - z) * s;
        if (ZoomFrame) ZoomFrame->SetPosition3D(FramePosition);
    }
    ViewMatrix = qrnmath::Mat4f::Identity();
    ViewMatrix.m[0][0] = s;
    ViewMatrix.m[1][1] = 1.0f;
    ViewMatrix.m[2][2] = s;
    ViewMatrix.SetTranslation({-x * s, 0.0f, -z * s + (ParentBack ? 50.0f : 0.0f)});
    ApplyZoomMatrix();

    // Under the magnifier no mode is finished here, since UpdateAutoZoomOut ends that one itself
    // once the view is back.
    if (!finished) return;
    const int nowFront = FrontMode(*this);
    if (ZoomState == 2) {
        // A forced update finishes only the camera move that asked for it.
        if ((force == 0 && nowFront != kBackModeMagnifier) || (force == 1 && nowFront == kBackModeCameraMove))
            FinishMode(0);
    } else if (nowFront != kBackModeMagnifier) {
        if (force == 0 || nowFront == kBackModeCameraMove) FinishMode(0);
    }
}

// Moves the zoomed view at once, without interpolation. Scale and state stay as they are, and the
// frame again takes up the part that the edges cut off.
void CBaseBack::PanZoomedView(const qrnmath::Vec3f& point) {
    if (ZoomState != 2) return;
    ViewPoint = ClampToPlane(point);
    const float s = ViewScale;
    const float c = std::max(0.0f, 1.0f - 1.0f / s);
    const float x = std::clamp(ViewPoint.x, -512.0f * c, 512.0f * c);
    const float z = std::clamp(ViewPoint.z, -270.0f * c, 384.0f * c);
    FramePosition.x = (ViewPoint.x - x) * s;
    FramePosition.z = (ViewPoint.z - z) * s;
    if (ZoomFrame) ZoomFrame->SetPosition3D(FramePosition);
    ViewMatrix = qrnmath::Mat4f::Identity();
    ViewMatrix.m[0][0] = s;
    ViewMatrix.m[2][2] = s;
    ViewMatrix.SetTranslation({-x * s, 0.0f, -z * s});
    ApplyZoomMatrix();
}

void CBaseBack::RenderZoomFrame() {
    if (ZoomState != 0 && ZoomFrame && ZoomFrameShown) ZoomFrame->Render();
}

// Runs the magnifier's cycle: 1 zooms in, 2 holds the view, -1 zooms out and 0 is idle. It drives
// UpdateZoom itself and stands still while another mode is in front.
void CBaseBack::UpdateAutoZoomOut(float dt) {
    if (FrontMode(*this) != kBackModeMagnifier) return;
    switch (AutoZoomOutState) {
    case 1:
        if (ZoomState == 2) {
            AutoZoomOutState = 2;
            AutoZoomOutTime = 5.0f;
        } else {
            UpdateZoom(dt, 0);
        }
        return;
    case 2:
        AutoZoomOutTime -= dt;
        if (AutoZoomOutTime <= 0.0f) {
            AutoZoomOutState = -1;
            // If something else has already started the zoom out, this call is refused and state
            // -1 just follows the running one to its end.
            ZoomOut();
        }
        return;
    case -1:
        if (ZoomState == 0) {
            // Reached on the call after the one that brought ZoomState to 0. The cycle is set idle
            // before FinishMode, so nothing done there is overwritten afterwards.
            AutoZoomOutState = 0;
            FinishMode(0);
        } else {
            UpdateZoom(dt, 0);
        }
        return;
    default:
        return;
    }
}
