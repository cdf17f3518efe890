// The map's form: its labels, the fixed and device parts from the map's
// model files, and one location per Level element.
#include <tinyxml.h>

#include <cctype>

#include "Interface/Map.h"
#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

const wchar_t* const kMapModels = L"AMBR_MAP.QRNM";
const wchar_t* const kMapTriggers = L"AMBR_MAP.QRNT";
const wchar_t* const kBonusModels = L"AMBR_mapCE.QRNM";
const wchar_t* const kBonusTriggers = L"AMBR_mapCE.QRNT";

// Device parts in the order they load, left and right ("" none).
const wchar_t* const kDeviceNames[][2] = {
    {L"S_ruchkaLeft", L"S_ruchkaRight"},
    {L"S_knopkiRedSleva", L"S_knopkiRedSprava"},
    {L"S_stekloDiagramma", L""},
    {L"S_lightVerhSleva_01", L"S_lightVerhSprava_01"},
    {L"S_lightVerhSleva_02", L"S_lightVerhSprava_02"},
    {L"S_lightBlueSleva_01", L"S_lightBlueSprava_01"},
    {L"S_lightBlueSleva_02", L"S_lightBlueSprava_02"},
    {L"S_lightBlueSleva_03", L"S_lightBlueSprava_03"},
    {L"S_lightBlueSleva_04", L"S_lightBlueSprava_04"},
    {L"S_lightRedSleva", L"S_lightRedSprava"},
    {L"Alpha_slevaRuchka", L"Alpha_spravaRuchka"},
};

// A part that fails to load comes back as null rather than as an empty object, so code that uses a
// part has to test its pointer first.
std::unique_ptr<qrngame::CStaticObject3D> LoadStatic(qrngame::CGameCore* core, const wchar_t* file,
                                                     const std::wstring& name, unsigned long flags) {
    auto part = std::make_unique<qrngame::CStaticObject3D>(core);
    if (part->LoadModel(file, name, flags, 0) == 0) return nullptr;
    return part;
}

// `negativeOnly`: a location's trigger is kept unless the load reports an
// error; the fixed triggers go on any failure.
std::unique_ptr<qrngame::CTriangleObject3D> LoadTrigger(qrngame::CGameCore* core, const wchar_t* file,
                                                        const std::wstring& name, unsigned long flags,
                                                        bool negativeOnly) {
    auto part = std::make_unique<qrngame::CTriangleObject3D>(core);
    const int result = part->LoadModel(file, name, flags, 0);
    // A result of 0 is where the two rules differ: a location's trigger survives it, a fixed
    // trigger is dropped.
    if (negativeOnly ? result < 0 : result == 0) return nullptr;
    return part;
}

// Element names are compared without regard to case; `upper` is upper case.
bool IsNamed(const TiXmlElement* element, const char* upper) {
    const char* name = element->Value();
    // Stops at the end of the shorter string, so the check after the loop must see both ended. For
    // "Sosedi" against "SOSED" the loop matches five letters, then the leftover "i" makes the
    // answer false.
    for (; *name && *upper; ++name, ++upper)
        if (std::toupper(static_cast<unsigned char>(*name)) != *upper) return false;
    return *name == 0 && *upper == 0;
}

std::wstring Attribute(const TiXmlElement* element, const char* name) {
    std::wstring value;
    if (element) FindAttributeUpper(element, name, value);
    return value;
}

// Accepts a null element, which lets callers pass the result of a child search straight in. The
// fallback stands in only for a missing element or attribute; one that is present is converted
// whatever it holds.
int IntAttribute(const TiXmlElement* element, const char* name, int fallback) {
    const TiXmlAttribute* attribute = element ? FindUpper(element, name) : nullptr;
    return attribute ? IntValue(attribute) : fallback;
}

}  // namespace

// These are defaulted here and not in the header because the header only forward-declares the
// model classes, and destroying a unique_ptr to them needs the complete types included above.
SMapLocation::SMapLocation() = default;
SMapLocation::~SMapLocation() = default;
SMapLocation::SMapLocation(SMapLocation&&) noexcept = default;
SMapLocation& SMapLocation::operator=(SMapLocation&&) noexcept = default;

CMap* g_map = nullptr;

CMap::CMap(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent) : qrngame::CGUIForm(core, parent) {
    // LoadProperty stores no more than this many locations, so the vector does not reallocate
    // while the form is read.
    locations_.reserve(kMaxLocations);
}

CMap::~CMap() { Release(0); }

int CMap::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    // The base form goes first, since the GetChild calls below look for children it has read. Its
    // result is also the one returned: missing models or skipped locations lead to warnings or
    // null parts, not to a failed load.
    const int result = qrngame::CGUIForm::LoadProperty(element, index, flags);
    closeButton_ = GetChild(L"BClose");
    if (closeButton_) closeRest_ = closeButton_->GetPosition3D();
    locationLabel_ = GetChild(L"LLocation");
    legendCurrent_ = GetChild(L"L_tekushayaLokaciya");
    legendWork_ = GetChild(L"L_LokaciyaDeistviya");
    LoadFixedParts(flags);

    // Loading the form again replaces the old locations instead of adding to them.
    locations_.clear();
    partsWarned_ = false;
    int levels = 0;
    for (TiXmlElement* level = element ? FirstChildElementUpper(element, "Level") : nullptr; level;
         level = IterateChildrenElementUpper(element, "Level", level)) {
        ++levels;
        // The limit is tested against the stored locations, not the elements counted, so a Level
        // skipped for its missing Name takes up no slot.
        if (static_cast<int>(locations_.size()) < kMaxLocations) ReadLocation(level, flags);
    }
    if (levels > kMaxLocations)
        QRN_LOG_WARNING(L"%s: %d Level elements; the map holds %d, the rest are left out.",
                        GetFileName().c_str(), levels, kMaxLocations);
    for (SMapLocation& location : locations_) {
        // This path is the link between a location and the episode's scenes: it is compared
        // exactly with scene paths, so the Name must match the level file's spelling. A Name of
        // "Hall" gives "Data\Level\Hall.xml".
        location.LevelPath = L"Data\\Level\\" + location.Name + L".xml";
        location.Known = location.HasWork = location.IsCurrent = location.HasMorph = 0;
    }
    // A neighbour that names no location is never entered; say so once here.
    for (const SMapLocation& location : locations_)
        for (const SMapNeighbour& neighbour : location.Neighbours) {
            // Checked only after the whole form is read, because a neighbour may name a location
            // that comes later in the file. The comparison is case-sensitive, and an unknown
            // neighbour stays in the list.
            bool found = false;
            for (const SMapLocation& other : locations_) found = found || other.Name == neighbour.Name;
            if (!found)
                QRN_LOG_WARNING(L"%s: location %s has a neighbour %s that is no location of the map.",
                                GetFileName().c_str(), location.Name.c_str(), neighbour.Name.c_str());
        }
    return result;
}

void CMap::LoadFixedParts(unsigned long flags) {
    qrngame::CGameCore* core = GetCore();
    const unsigned long f = flags | 8;
    background_ = LoadStatic(core, kMapModels, L"S_karta_back", f);
    mapBack_ = LoadStatic(core, kMapModels, L"Map_back", f);
    symbols_ = LoadStatic(core, kMapModels, L"S_znachki", f);
    bonusBackground_ = LoadStatic(core, kBonusModels, L"S_karta_back", f);
    bonusSymbols_ = LoadStatic(core, kBonusModels, L"S_znachki", f);
    workCheck_ = LoadStatic(core, kMapModels, L"Galka_lokaciya", f);
    morphCheck_ = LoadStatic(core, kMapModels, L"Galka_flashka", f);
    morphMarker_ = LoadStatic(core, kMapModels, L"Flashka", f);
    morphCheckTrigger_ = LoadTrigger(core, kMapTriggers, L"Galka_flashka_T", f, false);
    workCheckTrigger_ = LoadTrigger(core, kMapTriggers, L"Galka_lokaciya_T", f, false);
    const wchar_t* const plateNames[5] = {L"Lokaciya_name_right", L"Lokaciya_name_left", L"Alpha_sprava",
                                          L"Alpha_sleva", L"Lokaciya_name_back"};
    // Stays true only if all five plate parts load, which lets the scaling loop below use each
    // pointer without testing it.
    bool plateComplete = true;
    for (int i = 0; i < 5; ++i) {
        plate_[i] = LoadStatic(core, kMapModels, plateNames[i], f);
        plateComplete = plateComplete && plate_[i];
    }
    // The plate is drawn around the name label, which lives in the interface
    // space: its parts stay with the interface camera (drawn in the scene's
    // perspective they would drift off the label), only taller.
    if (plateComplete)
        for (auto& part : plate_) part->SetScaleZ(1.2f);
    // The name table is indexed by part and then side, device_ by side and then part. The table's
    // rows must keep the order of EDevicePart: row 0 puts "S_ruchkaLeft" in device_[0][kHandle].
    for (int part = 0; part < kDevicePartCount; ++part)
        for (int side = 0; side < 2; ++side) {
            const wchar_t* name = kDeviceNames[part][side];
            device_[side][part] = *name ? LoadStatic(core, kMapModels, name, f) : nullptr;
        }
}

void CMap::ReadLocation(TiXmlElement* level, unsigned long flags) {
    SMapLocation location;
    location.Name = Attribute(level, "Name");
    if (location.Name.empty()) {
        QRN_LOG_WARNING(L"%s: a Level element without a Name is skipped.", GetFileName().c_str());
        return;
    }
    // The location's own name is the default model name; a Model element replaces it further down,
    // and only when InMap is 1.
    location.ModelName = location.Name;
    location.OpenBackAction = Attribute(level, "AtionBackOpen");
    // Without Bonus and InMap elements a location belongs to the main game and is on the map.
    location.Bonus = IntAttribute(FirstChildElementUpper(level, "Bonus"), "Value", 0);
    location.InMap = IntAttribute(FirstChildElementUpper(level, "InMap"), "Value", 1);
    if (location.InMap != 0 && GetCore() && GetCore()->GetTextManager())
        location.Text = GetCore()->GetTextManager()->GetText(L"k_map", location.Name);
    TiXmlElement* parent = FirstChildElementUpper(level, "ParentBack");
    location.ParentBack = Attribute(parent, "Name");

    // Neighbours are read after ParentBack when there is one; one placed
    // before it is left out, as the format says, but not in silence.
    bool afterParent = parent == nullptr;
    // With children Sosed A, ParentBack, Sosed B, only B is stored. Without a ParentBack the flag
    // starts true and both are.
    for (TiXmlElement* child = IterateChildrenElement(level, nullptr); child;
         child = IterateChildrenElement(level, child)) {
        if (child == parent) {
            afterParent = true;
            continue;
        }
        if (!IsNamed(child, "SOSED")) continue;
        if (!afterParent) {
            QRN_LOG_WARNING(L"%s: location %s has a Sosed before its ParentBack; it is not read.",
                            GetFileName().c_str(), location.Name.c_str());
            continue;
        }
        location.Neighbours.push_back({Attribute(child, "Name"), Attribute(child, "Portal")});
    }
    // Stricter than the text lookup above: an InMap of 2 would get a display name but no models or
    // trigger.
    if (location.InMap == 1) {
        const std::wstring model = Attribute(FirstChildElementUpper(level, "Model"), "Name");
        if (!model.empty()) location.ModelName = model;
        LoadLocationParts(location, flags);
    }
    location.Hover = -1.0f;
    // The location has to be moved, since its unique_ptr members cannot be copied.
    locations_.push_back(std::move(location));
}

// Bonus picks the model and trigger files together, and each part's name is the model name plus a
// fixed suffix: a model "Hall" needs "Hall", "Hall_zamok", "Hall_ef1" and so on, with "Hall_T" in
// the trigger file.
void CMap::LoadLocationParts(SMapLocation& location, unsigned long flags) {
    qrngame::CGameCore* core = GetCore();
    const wchar_t* models = location.Bonus == 0 ? kMapModels : kBonusModels;
    const wchar_t* triggers = location.Bonus == 0 ? kMapTriggers : kBonusTriggers;
    const std::wstring& m = location.ModelName;
    location.Marker = LoadStatic(core, models, m, flags | 8);
    location.Lock = LoadStatic(core, models, m + L"_zamok", flags | 8);
    location.WorkGlow = LoadStatic(core, models, m + L"_ef1", flags | 8);
    location.CurrentGlow = LoadStatic(core, models, m + L"_ef2", flags | 8);
    location.WorkSign = LoadStatic(core, models, m + L"_vosklznak", flags | 8);
    location.HereSign = LoadStatic(core, models, m + L"_nogiBack", flags | 8);
    location.Trigger = LoadTrigger(core, triggers, m + L"_T", flags | 9, true);
    // A location with gaps is still kept and takes part in routes; its missing parts simply stay
    // null.
    const bool complete = location.Marker && location.Lock && location.WorkGlow && location.CurrentGlow &&
                          location.WorkSign && location.HereSign && location.Trigger;
    if (!complete)
        QRN_LOG_WARNING(L"%s: location %s lacks some of its parts %s* in %s; those are not drawn.",
                        GetFileName().c_str(), location.Name.c_str(), m.c_str(), models);
}

// Runs the action on each part that exists. A new part member has to be added here as well as in
// Release, or it will be left out of UnLoad. The action is a plain function pointer, so a lambda
// passed in cannot capture and gets its flags as an argument.
void CMap::ForEachPart(void (*action)(qrngame::CBaseObject&, unsigned long), unsigned long flags) {
    auto apply = [&](auto& part) {
        if (part) action(*part, flags);
    };
    apply(background_);
    apply(mapBack_);
    apply(symbols_);
    apply(bonusBackground_);
    apply(bonusSymbols_);
    apply(workCheck_);
    apply(morphCheck_);
    apply(morphMarker_);
    apply(morphCheckTrigger_);
    apply(workCheckTrigger_);
    for (auto& part : plate_) apply(part);
    for (SMapLocation& l : locations_) {
        apply(l.Marker);
        apply(l.Lock);
        apply(l.WorkGlow);
        apply(l.CurrentGlow);
        apply(l.WorkSign);
        apply(l.HereSign);
        apply(l.Trigger);
    }
    for (auto& side : device_)
        for (auto& part : side) apply(part);
}

// Unloads the parts but keeps the objects and the locations, unlike Release, which destroys them.
// The results of the parts' own unloads are dropped.
int CMap::UnLoad(unsigned long flags) {
    ForEachPart([](qrngame::CBaseObject& part, unsigned long f) { part.UnLoad(f); }, flags);
    return qrngame::CGUIBaseObject::UnLoad(flags);
}

// Can run more than once, as the destructor calls it again: resetting an empty pointer or clearing
// an empty list does nothing.
int CMap::Release(int flags) {
    background_.reset();
    mapBack_.reset();
    symbols_.reset();
    bonusBackground_.reset();
    bonusSymbols_.reset();
    workCheck_.reset();
    morphCheck_.reset();
    morphMarker_.reset();
    morphCheckTrigger_.reset();
    workCheckTrigger_.reset();
    for (auto& part : plate_) part.reset();
    for (auto& side : device_)
        for (auto& part : side) part.reset();
    locations_.clear();
    // These point to children of the form and are not owned here, so they are cleared before the
    // base class releases the form and could leave them dangling.
    closeButton_ = locationLabel_ = legendCurrent_ = legendWork_ = nullptr;
    return qrngame::CGUIForm::Release(flags);
}
