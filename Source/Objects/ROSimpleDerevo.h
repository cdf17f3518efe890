// CROSimpleDerevo (KACHANIE): a model that sways about its vertical axis
// like a plant or a pennant in a breeze: turned by
// sin(phase offset + phase) * amplitude, the phase running at Chastota
// radians per second.
//
// The amplitude is 1 degree, or what the model's name says: a name of more
// than two "_" pieces gives it in degrees by its last piece ("Flag_a_12"
// sways 12 degrees; a last piece that is a word reads 0, as the XML layer
// reads numbers). Amplituda (degrees) overrides both. The phase offset is
// drawn from 0 to pi at construction unless dAlpha gives it.
#pragma once

#include <string>
#include <vector>

#include "Objects/MotionModel.h"
#include "QRNMath/Vec3.h"

class CROSimpleDerevo : public CMotionModelEffect {
public:
    explicit CROSimpleDerevo(qrngame::CGameCore* core);

    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    float GetAmplitude() const { return amplitude_; }
    float GetFrequency() const { return frequency_; }
    float GetPhaseOffset() const { return phaseOffset_; }
    float GetPhase() const { return phase_; }
    // The turn of the last Update, radians.
    float GetAngle() const { return angle_; }

    // Degrees by the name rule: the last "_" piece of a name of more than
    // two pieces; `fallback` otherwise.
    static float NameAmplitudeDegrees(const std::wstring& modelName, float fallback);

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    float amplitude_;
    float frequency_ = 2.0f;
    float phaseOffset_;
    float phase_ = 0.0f;
    float angle_ = 0.0f;
    qrnmath::Vec3f restDirection_{0.0f, 0.0f, 1.0f};
};
