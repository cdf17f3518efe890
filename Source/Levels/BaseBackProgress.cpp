// CBaseBack: the scene's marks in the player's progress and the panel: the Beg and End counters of the live
// episode state, showing or hiding hidden-object entries with a transition (saved like any visible step),
// and pointing the panel's hint effect at an object, or the map's hint at the way on.
#include "Common/PlayWindowsView.h"
#include "Levels/BackPlacement.h"
#include "Levels/BaseBack.h"
#include "Logic/BaseEpisod.h"
#include "QRNCore/Utf.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"

// ---- Beg and End counters ------------------------------------------------------------------

// A region counts under its parent's name and its own; a level under its own.
void CBaseBack::MarkVisited() {
    if (ParentBack)
        Player().EpisodState.DecRegionBeg(ParentBack->GetName(), GetName());
    else
        Player().EpisodState.DecBackBeg(GetName());
}

// A named region of this scene's level (the scene's own name for a level).
void CBaseBack::MarkVisitedByName(const std::wstring& name) {
    if (name.empty()) {
        MarkVisited();
        return;
    }
    Player().EpisodState.DecRegionBeg(ParentBack ? ParentBack->GetName() : GetName(), name);
}

void CBaseBack::DecEnd() {
    if (ParentBack)
        Player().EpisodState.DecRegionEnd(ParentBack->GetName(), GetName());
    else
        Player().EpisodState.DecBackEnd(GetName());
}

void CBaseBack::DecEndByName(const std::wstring& name) {
    if (name.empty()) {
        DecEnd();
        return;
    }
    Player().EpisodState.DecRegionEnd(ParentBack ? ParentBack->GetName() : GetName(), name);
}

// ---- Hidden-object entries shown with a transition -----------------------------------------

namespace {

// Shows or hides the record, put back in place under the scene's view.
void ShowRecord(CBaseBack& scene, int index, int visible, int reload) {
    SBackObject& record = scene.Objects[static_cast<size_t>(index)];
    record.Visible = visible;
    if (!record.FormOwned) backplacement::ReloadPlacement(record.Object, scene.ViewMatrix, reload != 0);
    backplacement::ReloadPlacement(record.HitMesh, scene.ViewMatrix, true);
}

// "camera" (any case) waits for the camera move; any other transition is an
// alpha action.
bool IsCameraTransition(const std::wstring& transition) { return qrncore::EqualsNoCase(transition, L"camera"); }

}  // namespace

void CBaseBack::ShowSimpleWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                                     const std::wstring& transition, int reload) {
    SSimpleObjectInfo* entry = nullptr;
    if (!FindSimpleObject(kind, name, entry) || !entry || !RecordAt(entry->ind)) return;
    const int index = entry->ind;
    ShowRecord(*this, index, visible, reload);
    if (IsCameraTransition(transition))
        AddRevealObject(L"simple", kind, name);
    else if (!transition.empty())
        StartAlphaAction(index, transition);
    SetSavedVisibleAt(index, visible);
}

void CBaseBack::ShowComplexWithCamera(const std::wstring& kind, const std::wstring& name, int visible,
                                      const std::wstring& transition, int reload) {
    SComplexObjectInfo* entry = nullptr;
    if (!FindComplexObject(kind, name, entry) || !entry) return;
    // Copied: the calls below may run script code that changes the tables.
    const std::vector<SComplexPieceInfo> pieces = entry->Pieces;
    for (const SComplexPieceInfo& piece : pieces) {
        if (!RecordAt(piece.ind)) continue;
        ShowRecord(*this, piece.ind, visible, reload);
        if (IsCameraTransition(transition))
            AddRevealObject(L"complex", kind, name);
        else if (!transition.empty())
            StartAlphaAction(piece.ind, transition);
        SetSavedVisibleAt(piece.ind, visible);
    }
}

// ---- The panel's hint -------------------------------------------------------------------------

// At the drawable, else at the hit mesh; without either, without the panel
// or for an index that is no object's, nothing happens.
void CBaseBack::ShowHintAtObject(int index, qrngame::CBaseObject* follow, int slot) {
    if (!Panel()) return;
    SBackObject* record = RecordAt(index);
    if (!record) return;
    const qrngame::CBaseGeometryObject* target = backplacement::Placed(record->Object);
    if (!target) target = record->HitMesh;
    if (!target) return;
    const qrnmath::Vec3f point = target->GetPosition3D();
    Panel()->ShowHintAtPoint(point.x, point.y, point.z, follow, slot);
    HintEffectRunning = 1;
}

void CBaseBack::OpenMapWithHint() {
    if (Episod) Episod->OpenMap();
    if (IPlayWindows* windows = Context().windows) windows->StartMapHint();
}
