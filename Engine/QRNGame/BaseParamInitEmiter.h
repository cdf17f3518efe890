// The start parameters of one emitter that game code fills in and hands to a
// particle system (CParticleSystem::AddEmiter): which named emitter state to
// start, where, over which area, with which texture and render setting, and
// how it lives. Fields keep the order the particle system reads them in.
//
// What the particle system reads (the rest is carried and ignored):
//   stateName       the emitter state of "Emiters.xml" (required)
//   textureFile     replaces the state's texture when not empty
//   renderName      replaces the state's render setting when not empty
//   position        the emitter's origin (particles are born at its height)
//   kind            0: births over `rect` (x and z offsets around the
//                   position); 8: over `region` (the rectangle when the
//                   region is empty); other kinds: the state's own shape
//   mode            1: a burst that ends after the state's emitting time and
//                   removes itself once its particles are gone; 5: switched
//                   by SetEmiterState until it is ended; other modes: runs
//                   like 5 but ends by itself when the state's emitting time
//                   is over
//   flags[2]        kept for the caller (1 for sparkles, 2 for bursts)
#pragma once

#include <string>
#include <vector>

#include "QRNCore/Texture.h"
#include "QRNGame/GeometryRegion3D.h"

namespace qrngame {

struct SEmiterPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

// A rectangle of the emitter: corners, their absolute differences, and two
// scale factors.
struct SEmiterRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    // Corners given; width and height follow, the scales stay.
    void Set(float x1, float y1, float x2, float y2);
};

class CBaseParamInitEmiter {
public:
    CBaseParamInitEmiter();
    virtual ~CBaseParamInitEmiter();
    CBaseParamInitEmiter(const CBaseParamInitEmiter&) = default;
    CBaseParamInitEmiter& operator=(const CBaseParamInitEmiter&) = default;

    // Back to the values after construction, except the texture file name
    // and the rectangle, which stay.
    virtual void Reset();
    virtual void AddPointA(const SEmiterPoint& point);
    virtual void AddPointB(const SEmiterPoint& point);
    virtual void ClearPointsA();
    virtual void ClearPointsB();

    std::vector<SEmiterPoint> pointsA;
    std::vector<SEmiterPoint> pointsB;
    CGeometryRegion3D region;
    std::wstring renderName;
    std::wstring names2[2];
    std::wstring names6[6];
    std::wstring textureFile;
    int textureIndex = -1;
    qrncore::CTexture texture;
    int kind = 0;
    std::wstring typeName = L"TBaseEmiter";
    std::wstring stateName;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float floats2[2] = {0.0f, 0.0f};
    float scale1[2] = {1.0f, 0.0f};
    float scale2[2] = {1.0f, 0.0f};
    SEmiterRect rect;
    int mode = 0;
    int handle = -1;
    int flags[4] = {0, 0, 1, 0};
};

}  // namespace qrngame
