// A horizontal slider: a value between the form file's Min and Max (Step
// 0 for any value between), set by pressing on the track and dragging.
#pragma once

#include "QRNGame/GUIBaseObject.h"

namespace qrngame {

class CGUISlider : public CGUIBaseObject {
public:
    explicit CGUISlider(CGameCore* core, CGUIBaseObject* parent = nullptr);
    ~CGUISlider() override;

    using CGUIBaseObject::Load;
    long Load(TiXmlElement* element, unsigned long flags) override;
    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;

    // Kept inside the range and on the step.
    void SetValue(float value);
    float GetValue() const { return value_; }
    float GetMin() const { return min_; }
    float GetMax() const { return max_; }
    void SetRange(float minValue, float maxValue);

protected:
    bool IsInteractive() const override { return true; }
    void UpdateSelf(float dt) override;
    void RenderSelf() override;

private:
    float Fraction() const;
    float ThumbWidth() const;
    float Snap(float value) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float step_ = 0.0f;
    float value_ = 0.0f;
    float thumbWidth_ = 0.0f;  // 0: as wide as the slider is high
    uint32_t fillColor_ = 0xFFB08840u;
    uint32_t thumbColor_ = 0xFFFFFFFFu;
    std::unique_ptr<CStaticObject3D> thumbPicture_;
};

}  // namespace qrngame
