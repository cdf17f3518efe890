// IHintPopup, one tutorial pop-up as a scene, a region, a puzzle frame or a
// script uses it: a hint chosen by name, queued at a point with its arrow,
// closed by the player or by the caller. There are three (over the scene,
// over the panel and the close-up regions, over a puzzle); the interface's
// pop-up implements it (Interface/HintMenu.h); a test hands a double.
#pragma once

#include <string>

#include "Common/RectF.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CMouseCursor;
}

class IHintPopup {
public:
    virtual ~IHintPopup() = default;

    // Selects a hint by its exact name: 1; 0 and nothing selected when the
    // pop-up has no such entry.
    virtual int SelectHint(const std::wstring& name) = 0;
    // Queues the selected hint at `point` (interface space: x right, z up).
    // Sides: horizontal 0 left edge on the point, 1 centre, 2 right edge;
    // vertical 0 top, 4 middle, 8 bottom. 0 without a selected hint.
    virtual int Show(const qrnmath::Vec3f* point, int clearQueue, int withArrow, int autoPlace, float distance,
                     float fadeSpeed, int hSide, int vSide) = 0;
    // 0x80 when no hint is queued, 0 while the front hint is not yet shown,
    // otherwise the box's flags (0x80: closed in this frame).
    virtual int Update(float dt, qrngame::CMouseCursor* cursor) = 0;
    // The don't-show-again box; false without one.
    virtual bool GetCheck() = 0;
    // `all` empties the queue and closes the box; otherwise the front
    // request fades out at `fadeSpeed` (0 or less: it goes at once).
    virtual void Hide(int all, float fadeSpeed) = 0;
    virtual void Render() = 0;
    // The box in the 1024 x 768 interface space; empty when nothing is queued.
    virtual SRectF GetRect() = 0;
    // The selected hint's name (shown or not).
    virtual std::wstring GetCurrentHintName() = 0;
    virtual int IsShown() const = 0;
    // True while a hint is queued and the pointer is over its box: the box
    // owns that click, so whatever lies under it must not take it as well.
    virtual bool HoldsPointer() const = 0;
};
