// The records a scene is made of: one record per scene object, the
// hidden-object entries of the scene's <Info> part, the rectangle of the
// particle emitters, and the small records of the scene's running work
// (interface modes, fades, glows, path objects, sounds). Scene scripts get
// the object record handed to them; everything else reaches a record by its
// index in the scene's object list.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/RectF.h"
#include "QRNMath/Vec3.h"

class CMaxAnim;

namespace qrngame {
class CBaseObject;
class CGroupPathObject;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

// The pass a record is drawn in (SBackObject::RenderPass, kept in the saved
// scene state): the scene draws its normal pass, then the region and the
// panel's parts, then the top pass; a glow pass draws the object highlighted.
enum EBackRenderPass : int32_t {
    kPassNormal = 0,
    kPassNormalGlow = 1,
    kPassTop = 2,
    kPassTopGlow = 3,
};
// The top twin of a pass adds this: 0 -> 2, 1 -> 3.
constexpr int32_t kPassTopOffset = kPassTop - kPassNormal;

inline bool IsTopPass(int32_t pass) { return pass == kPassTop || pass == kPassTopGlow; }
inline bool IsGlowPass(int32_t pass) { return pass == kPassNormalGlow || pass == kPassTopGlow; }

// One scene object. The defaults are the values a record gets when the
// scene file is read.
struct SBackObject {
    // The drawable: the static model, an effect object that took its place,
    // or a child of the scene's form. Owned unless `FormOwned`.
    qrngame::CBaseObject* Object = nullptr;
    // Companions whose truncation texture is drawn first (borrowed).
    qrngame::CStaticObject3D* TruncateModel = nullptr;
    CMaxAnim* TruncateAnim = nullptr;
    // The picking mesh (owned).
    qrngame::CTriangleObject3D* HitMesh = nullptr;
    std::wstring NameModel;      // the object's name and its model in FileRender
    std::wstring TriangleModel;  // the hit mesh's name in FileTriangle
    int32_t Visible = 1;
    int32_t Open = 0;           // the hit mesh takes part in picking
    int32_t State = 0;          // 0 reset, 1 in play, 3 found or done
    int32_t NeedsModel = 1;     // the static model is to be loaded
    float RotationSpeed = 0.0f; // about Y, per second
    int32_t FollowsView = 1;    // takes the scene's view matrix
    int32_t Render2D = 0;
    int32_t ZTest = 0;
    int32_t CustomRender = 0;   // drawn by the scene's RenderCustomObject
    int32_t Update = 1;         // updated and pickable
    int32_t RenderPass = kPassNormal;  // an EBackRenderPass
    int32_t StaticModel = 1;    // `Object` is the plain static model
    int32_t Mark = 0;           // clickable even when covered
    int32_t FormOwned = 0;      // `Object` belongs to the form
    int32_t Video = 0;          // `Object` is a video object
};

// A simple hidden-object entry: one object, with an optional glow object.
struct SSimpleObjectInfo {
    std::wstring Name;
    int32_t ind = 0;       // object index
    int32_t ind_sel = -1;  // glow object index, -1 none
    bool operator==(const SSimpleObjectInfo&) const = default;
};

// One piece of a complex hidden-object entry.
struct SComplexPieceInfo {
    int32_t num = 0;  // the piece's number
    int32_t ind = 0;
    int32_t ind_sel = -1;
    bool operator==(const SComplexPieceInfo&) const = default;
};

// A complex hidden-object entry made of pieces; `ActivePieces` is filled
// during play.
struct SComplexObjectInfo {
    std::wstring Name;
    std::vector<SComplexPieceInfo> Pieces;
    std::vector<SComplexPieceInfo> ActivePieces;
    bool operator==(const SComplexObjectInfo&) const = default;
};

// Interface modes of the mode queue; the front one is active.
enum EBackMode : int32_t {
    kBackModeMiniGame = 1,
    kBackModeCameraMove = 2,
    kBackModePause = 3,
    kBackModeRegionOpening = 4,
    kBackModeRegionClosing = 5,
    kBackModeItemMenu = 6,
    kBackModePathGroup = 7,
    kBackModeMagnifier = 8,
    kBackModeBlackoutIn = 9,
    kBackModeBlackoutOut = 10,
    kBackModeRegionDone = 11,
    kBackModeTutorialHint = 12,
};

// A pause before an action (pause mode).
struct SBackPause {
    std::wstring Action;
    float Time = 0.0f;
};

// A queued camera move ("start" or "end").
struct SCameraMove {
    std::wstring Kind;
    std::wstring Action;
    std::wstring Object;
    qrnmath::Vec3f Point;
    float ScaleX = 0.0f, ScaleY = 0.0f, Speed = 0.0f;
    int32_t NoFrame = 0;
};

// An alpha fade of one object.
struct SAlphaFade {
    int32_t Index = 0;
    int32_t Direction = 0;  // 0 in, 1 out
    float Alpha = 0.0f;
    float Time = 0.0f;
    float Duration = 0.0f;
};

// A glow on a highlighted object.
struct SHighlight {
    int32_t State = 0;  // 0 dark, 1 fading in, 2 lit, -1 fading out, -2 fading out to go
    float T = 0.0f;
    float PulsePhase = 0.0f;
    float Alpha = 0.0f;
    float Pulse = 0.0f;
    int32_t Key = 0;        // the highlighted object's index
    int32_t GlowIndex = 0;  // its glow object's index
    int32_t Hold = 0;
    int32_t Flashes = 0;
    float AlphaFactor = 1.0f;
    float PulseDirection = 1.0f;
};

// A selection particle on an object.
struct SSelectionParticle {
    int32_t Key = 0;
    int32_t Style = 0;
    int32_t Phase = 0;  // 0 waiting, 1 counting down, 2 bursting
    float Timer = 0.0f;
    int32_t EmitterId = -1;
};

// An entry of the camera-reveal list: ("object", "", name), or a hidden
// object entry by category, kind and name.
struct SRevealObject {
    std::wstring Category;
    std::wstring Kind;
    std::wstring Name;
    bool operator==(const SRevealObject&) const = default;
};

// One scene object bound to a path object; -1 settings are not given.
struct SPathObjectItem {
    int32_t Index = -1;
    int32_t StartVisible = -1;
    int32_t EndVisible = -1;
    int32_t LoadTransf = -1;
    int32_t SaveEndPos = -1;
    int32_t StartSmooth = -1;
    int32_t EndSmooth = -1;
};

// A path object of the scene's path file. `Group` is owned by the scene.
struct SPathObjectEntry {
    std::wstring Name;
    qrngame::CGroupPathObject* Group = nullptr;
    std::vector<SPathObjectItem> Items;
};

struct SRunningPath {
    int32_t Entry = 0;  // index into PathObjects
    std::wstring Action;
    int32_t InMode = 0;  // 1 while it runs as the path-group mode
};

struct SPathGroupRequest {
    int32_t Entry = 0;
    std::wstring Action;
};

// An ambient sound group played at random intervals.
struct SRandomSoundGroup {
    std::wstring Name;
    int32_t Count = 0;
    float MinInterval = 0.0f;
    float MaxInterval = 0.0f;
    float Interval = 0.0f;
    float Timer = 0.0f;
    float Volume = 1.0f;
};

struct SNamedValue {
    std::wstring Name;
    float Value = 0.0f;
};
