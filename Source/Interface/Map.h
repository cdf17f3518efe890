// CMap, the travel map: a brass device that opens over the current scene
// and shows every location of the story as a marker (locked ones as locks),
// where the player is, where work waits and (in the main game) where a morph
// object hides; a location's name shows while the cursor rests on it, and a
// click sends the player there by the location's open action. It also
// answers the scene's hint search with a route toward the nearest location
// with work (MapRoute.h) and can point the hint effect at its marker.
//
// The running episode drives it, through the windows' view
// (Interface/PlayWindows.h), in its display modes 12 (opening), 13
// (shown) and 14 (closing): OpenFromScene, AnimateWindow, Update,
// AnimateWindow, then RunPendingOpenBack and the two after-close flags.
// AnimateWindow answers 1 at the end of an opening and of a close.
//
// Split by job: MapLoad.cpp (the form's locations and parts), MapOpen.cpp
// (opening, closing and the device's look), MapUpdate.cpp (input),
// MapRender.cpp (drawing), MapLocations.cpp (the player's locations, the
// route search and the map hint).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Interface/MapRoute.h"
#include "Levels/HintStateKey.h"
#include "QRNGame/GUIForm.h"
#include "QRNMath/Vec3.h"

class CBaseEpisod;

namespace qrngame {
class CGUIBaseObject;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

// One location of the map, in the order of the form file.
struct SMapLocation {
    std::wstring Name;            // key of everything else
    std::wstring Text;            // display name, text group "k_map"
    std::wstring LevelPath;       // "Data\Level\" + Name + ".xml"
    std::wstring ModelName;       // marker model; Name unless a Model element says
    std::wstring OpenBackAction;  // suffix of "a_open_back_"
    int Known = 0;
    int HasWork = 0;
    int IsCurrent = 0;
    int HasMorph = 0;
    int InCurrentGame = 1;
    int Bonus = 0;
    int InMap = 1;
    std::wstring ParentBack;
    std::vector<SMapNeighbour> Neighbours;

    std::unique_ptr<qrngame::CStaticObject3D> Marker;
    std::unique_ptr<qrngame::CStaticObject3D> Lock;         // "_zamok"
    std::unique_ptr<qrngame::CStaticObject3D> WorkGlow;     // "_ef1"
    std::unique_ptr<qrngame::CStaticObject3D> CurrentGlow;  // "_ef2"
    std::unique_ptr<qrngame::CStaticObject3D> WorkSign;     // "_vosklznak"
    std::unique_ptr<qrngame::CStaticObject3D> HereSign;     // "_nogiBack"
    std::unique_ptr<qrngame::CTriangleObject3D> Trigger;    // "_T"
    float Hover = -1.0f;

    SMapLocation();
    ~SMapLocation();
    SMapLocation(SMapLocation&&) noexcept;
    SMapLocation& operator=(SMapLocation&&) noexcept;
};

class CMap : public qrngame::CGUIForm {
public:
    static constexpr int kMaxLocations = 100;
    // A device part: one per side (0 left, 1 right); the glass has only a left one.
    enum EDevicePart {
        kHandle, kRedButton, kGlass, kUpperLight1, kUpperLight2, kBlue1, kBlue2, kBlue3, kBlue4, kRedLight,
        kHandleOverlay, kDevicePartCount
    };

    explicit CMap(qrngame::CGameCore* core = nullptr, qrngame::CGUIBaseObject* parent = nullptr);
    ~CMap() override;

    int Render() override;
    // 1 when the map starts closing because of a click.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    int UnLoad(unsigned long flags) override;
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // One step of the opening or closing: 1 when it ends, else 0.
    virtual int AnimateWindow(float dt);
    // Applies the open value to every part (the factor is 1).
    virtual void ApplyOpenValue(float factor);

    void OpenFromScene(CBaseEpisod* episode);
    void Close();
    void SetCurrentLocation(const std::wstring& scenePath);
    int RunPendingOpenBack();
    // Known, current, in this game and morph marks of every location; with
    // `askWork`, also whether each known one has work (its scenes' hint
    // search).
    void RefreshLocations(CBaseEpisod* episode, bool askWork = true);
    // The route search (LastRoute holds its answer); the portal that leads
    // the first step.
    std::wstring FindRoute(CBaseEpisod* episode);
    void StartHint();

    int IsLocationKnown(const std::wstring& name) const;
    int HasWorkAt(const std::wstring& name) const;
    CHintStateLog& WorkState() { return workState_; }

    // The last route search's answer, read by the hint search and scripts
    // (through the windows' view); before the first search both ways are
    // open.
    const SRouteResult& LastRoute() const { return route_; }
    // Set by the panel's diary button while the map is shown.
    int OpenDiaryAfterClose = 0;

    // State, for the episode and tests.
    int GetAnimState() const { return animState_; }
    float GetOpenValue() const { return open_; }
    float GetMapAlpha() const { return alpha_; }
    const std::vector<SMapLocation>& GetLocations() const { return locations_; }
    std::vector<SMapLocation>& GetLocations() { return locations_; }
    const std::wstring& GetPendingAction() const { return pending_; }
    int GetHintState() const { return hintState_; }
    const qrnmath::Vec3f& GetHintTarget() const { return hintTarget_; }
    int IsBonusGame() const;
    int GetHoverFlag(int which) const { return which == 0 ? hoverWork_ : hoverMorph_; }
    const qrngame::CStaticObject3D* GetDevicePart(int side, int part) const { return device_[side][part].get(); }

private:
    // MapLoad.cpp
    void LoadFixedParts(unsigned long flags);
    void ReadLocation(TiXmlElement* level, unsigned long flags);
    void LoadLocationParts(SMapLocation& location, unsigned long flags);
    void ForEachPart(void (*action)(qrngame::CBaseObject&, unsigned long), unsigned long flags);
    // MapOpen.cpp
    void SetDeviceAlpha(float alpha, bool withButtons);
    // MapUpdate.cpp
    bool ClickedOnce() const;
    bool Pressed() const;
    void ClearHint();
    // MapRender.cpp
    void RenderNamePlate(const SMapLocation& location);
    void RenderSigns(SMapLocation& location);
    int PlateOffset() const;
    // MapLocations.cpp
    std::vector<SRouteNode> BuildGraph() const;

    std::vector<SMapLocation> locations_;
    // The state of play the levels' answers to "is there work here" are
    // kept for, taken whenever the levels are asked.
    CHintStateLog workState_;
    int animState_ = 0;
    float open_ = 0.0f;
    float alpha_ = 1.0f;
    CBaseEpisod* episode_ = nullptr;
    SRouteResult route_{.Portal = {}, .RouteSteps = 0, .RouteViaBack11 = 1, .RouteViaBack6 = 1, .HintLocation = -1};
    std::wstring pending_;
    int hintState_ = 0;
    float hintTimer_ = 0.0f;
    qrnmath::Vec3f hintTarget_{};
    int hoverWork_ = 0;
    int hoverMorph_ = 0;
    bool partsWarned_ = false;

    qrngame::CGUIBaseObject* closeButton_ = nullptr;
    qrnmath::Vec3f closeRest_{};
    qrngame::CGUIBaseObject* locationLabel_ = nullptr;
    qrngame::CGUIBaseObject* legendCurrent_ = nullptr;
    qrngame::CGUIBaseObject* legendWork_ = nullptr;

    std::unique_ptr<qrngame::CStaticObject3D> background_;      // "S_karta_back"
    std::unique_ptr<qrngame::CStaticObject3D> mapBack_;         // "Map_back"
    std::unique_ptr<qrngame::CStaticObject3D> symbols_;         // "S_znachki"
    std::unique_ptr<qrngame::CStaticObject3D> bonusBackground_;
    std::unique_ptr<qrngame::CStaticObject3D> bonusSymbols_;
    std::unique_ptr<qrngame::CStaticObject3D> workCheck_;       // "Galka_lokaciya"
    std::unique_ptr<qrngame::CStaticObject3D> morphCheck_;      // "Galka_flashka"
    std::unique_ptr<qrngame::CStaticObject3D> morphMarker_;     // "Flashka"
    std::unique_ptr<qrngame::CTriangleObject3D> morphCheckTrigger_;
    std::unique_ptr<qrngame::CTriangleObject3D> workCheckTrigger_;
    // Name plate: right, left, right shade, left shade, back.
    std::unique_ptr<qrngame::CStaticObject3D> plate_[5];
    std::unique_ptr<qrngame::CStaticObject3D> device_[2][kDevicePartCount];
};

// The one map; null when it does not exist.
extern CMap* g_map;
