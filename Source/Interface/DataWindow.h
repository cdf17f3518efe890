// CDataWindow, the encyclopedia's entry window: a frame that flies out from
// a point (a cell of the encyclopedia, or a collectible just found in a
// scene, which flies along with it), opens its two halves, shows the
// entry's picture, title and text, and on closing flies back to the cell or
// out toward the diary button. While it is visible the game flow draws it
// after the game and updates it instead of the story (the game waits).
//
// Split by job: DataWindow.cpp (loading, opening, closing, input),
// DataWindowAnimate.cpp (the flight and the pose).
#pragma once

#include <memory>
#include <string>

#include "QRNGame/GUIForm.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CBaseObject;
class CMouseCursor;
class CStaticObject3D;
}  // namespace qrngame

class CDataWindow : public qrngame::CGUIForm {
public:
    explicit CDataWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CDataWindow() override;

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Release(int flags) override;
    virtual void AnimateWindow(float dt);
    // Opens entry `entry` (1 to 18) flying out from `point`; a found object
    // flies along and the window later leaves toward the diary button.
    virtual int OpenWindow(const qrnmath::Vec3f& point, qrngame::CBaseObject* object, int entry);
    virtual void CloseWindow();

    // State, for the game flow and tests.
    int GetState() const { return state_; }
    float GetProgress() const { return progress_; }
    int GetEntry() const { return entry_; }
    const qrnmath::Vec3f& GetStartPoint() const { return start_; }
    const qrnmath::Vec3f& GetEndPoint() const { return end_; }
    // The centre of the frame in its last pose.
    const qrnmath::Vec3f& GetCentre() const { return centre_; }
    qrngame::CBaseObject* GetFlyingObject() const { return flying_; }

private:
    enum EPart {
        kTopShade, kBottomShade, kInside, kTopBar, kBottomBar, kTopLamps, kBottomLamps, kStripes, kPartCount
    };

    void SetContentAlpha(float alpha);
    void Pose(float w, float s, float r, float scale, const qrnmath::Vec3f& centre);

    int state_ = 0;
    float progress_ = 0.0f;
    qrnmath::Vec3f start_{};
    qrnmath::Vec3f end_{};
    qrnmath::Vec3f centre_{};
    qrngame::CBaseObject* flying_ = nullptr;
    float blinkTime_ = 0.0f;
    float blink_ = 1.0f;
    int entry_ = 0;
    unsigned long flags_ = 0;

    qrngame::CGUIBaseObject* close_ = nullptr;
    qrngame::CGUIBaseObject* title_ = nullptr;
    qrngame::CGUIBaseObject* text_ = nullptr;
    std::unique_ptr<qrngame::CStaticObject3D> parts_[kPartCount];
    std::unique_ptr<qrngame::CStaticObject3D> shade_;  // "Alpha_ekran"
    std::unique_ptr<qrngame::CStaticObject3D> picture_;
};

// The one entry window; null when its form is not there.
extern CDataWindow* g_dataWindow;
