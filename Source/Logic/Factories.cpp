#include "Logic/Factories.h"

#include <map>
#include <set>

#include "AppGlobals.h"
#include "Levels/BaseLevel.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "Regions/BaseRegion.h"
#include "Roliki/RolikFinal.h"
#include "Scripts/ScriptClasses.h"

namespace {

// A scene file and the script class that belongs to it.
struct SScriptName {
    const wchar_t* file;
    const wchar_t* className;
};

const SScriptName kLevelScripts[] = {
    {L"Back_1.xml", L"CLevel_1"},           {L"Back_02.xml", L"CLevel_2"},
    {L"Back_2_Hog.xml", L"CLevel_2_Hog"},   {L"Back_03_MG1.xml", L"CLevel_3_MG1"},
    {L"Back_5.xml", L"CLevel_5"},           {L"Back_7.xml", L"CLevel_7"},
    {L"Back_7-1.xml", L"CLevel_7_1"},       {L"Back_8.xml", L"CLevel_8"},
    {L"Back_9.xml", L"CLevel_9"},           {L"Back_9_MG2.xml", L"CLevel_9_MG2"},
    {L"Back_10_MG9.xml", L"CLevel_10_MG9"}, {L"Back_14.xml", L"CLevel_14"},
    {L"Back_15_Hog.xml", L"CLevel_15_Hog"}, {L"Back_15_MG_14.xml", L"CLevel_15_MG_14"},
    {L"Back_16.xml", L"CLevel_16"},         {L"Back_17_MG3.xml", L"CLevel_17_MG3"},
    {L"Back_18_MG_7.xml", L"CLevel_18_MG_7"}, {L"Back_19_MG4.xml", L"CLevel_19_MG4"},
    {L"Back_21-1.xml", L"CLevel_21_1"},     {L"Back_21_MG13.xml", L"CLevel_21_MG13"},
    {L"Back_24_MG5.xml", L"CLevel_24_MG5"}, {L"Back_25.xml", L"CLevel_25"},
    {L"Back_26.xml", L"CLevel_26"},         {L"Back_27_MG8.xml", L"CLevel_27_MG8"},
    {L"Back_29_MG10.xml", L"CLevel_29_MG10"}, {L"Back_29_MG2.xml", L"CLevel_29_MG2"},
    {L"Back_33_MG11.xml", L"CLevel_33_MG11"}, {L"Back_41.xml", L"CLevel_41"},
    {L"Back_41-1.xml", L"CLevel_41_1"},     {L"Back_45.xml", L"CLevel_45"},
    {L"Back_41_MG2.xml", L"CLevel_41_MG2"}, {L"Back_44-1.xml", L"CLevel_44_1"},
    {L"Back_43_MG14.xml", L"CLevel_43_MG14"}, {L"Back_45_MG3.xml", L"CLevel_45_MG3"},
    {L"Back_45_MG4.xml", L"CLevel_45_MG4"}, {L"Back_45_MG8.xml", L"CLevel_45_MG8"},
    {L"Back_46-1.xml", L"CLevel_46_1"},     {L"Back_46.xml", L"CLevel_46"},
    {L"Back_47_MG7.xml", L"CLevel_47_MG7"}, {L"Back_48_MG16.xml", L"CLevel_48_MG16"},
    {L"Back_49_MG10.xml", L"CLevel_49_MG10"}, {L"Back_54_MG15.xml", L"CLevel_54_MG15"},
    {L"Back_50.xml", L"CLevel_50"},         {L"Back_51_MG11.xml", L"CLevel_51_MG11"},
    {L"Back_53.xml", L"CLevel_53"},
};

const SScriptName kRegionScripts[] = {
    {L"Back_1-1_reg_1.xml", L"CRegion_1_1_1"}, {L"Back_2_reg_1.xml", L"CRegion_2_1"},
    {L"Back_4_reg_1.xml", L"CRegion_4_1"},     {L"Back_7_reg_3.xml", L"CRegion_7_3"},
    {L"Back_7_reg_5.xml", L"CRegion_7_5"},     {L"Back_9_reg_2.xml", L"CRegion_9_2"},
    {L"Back_9_reg_4.xml", L"CRegion_9_4"},     {L"Back_11_reg_1.xml", L"CRegion_11_1"},
    {L"Back_14_reg_2.xml", L"CRegion_14_2"},   {L"Back_17_reg_1.xml", L"CRegion_17_1"},
    {L"Back_21_reg_3.xml", L"CRegion_21_3"},   {L"Back_26_reg_1.xml", L"CRegion_26_1"},
    {L"Back_28_reg_1.xml", L"CRegion_28_1"},   {L"Back_28_reg_2.xml", L"CRegion_28_2"},
    {L"Back_31_reg_2.xml", L"CRegion_31_2"},   {L"Back_35_reg_4.xml", L"CRegion_35_4"},
    {L"Back_42_reg_1.xml", L"CRegion_42_1"},   {L"Back_42_reg_2.xml", L"CRegion_42_2"},
    {L"Back_44_reg_4.xml", L"CRegion_44_4"},   {L"Back_44_reg_5.xml", L"CRegion_44_5"},
    {L"Back_54_reg_3.xml", L"CRegion_54_3"},   {L"Back_50_reg_1.xml", L"CRegion_50_1"},
};

template <size_t N>
const SScriptName* FindScriptName(const SScriptName (&table)[N], const std::wstring& file) {
    for (const SScriptName& entry : table)
        if (qrncore::EqualsNoCase(entry.file, file)) return &entry;
    return nullptr;
}

// Registered classes by file name folded to capitals.
template <class Maker>
std::map<std::wstring, Maker>& Registry() {
    static std::map<std::wstring, Maker> registry;
    return registry;
}

// The game's own script classes go in first, so that a later registration
// of the same name (a test's) replaces them. The flag is set before they
// register, as registering comes back here.
void RegisterBuiltInScripts() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterScriptClasses();
}

// Notes a scripted name made as the plain class, once per name.
void NoteStandIn(const SScriptName* script, const wchar_t* plain) {
    static std::set<std::wstring> noted;
    if (!script || !noted.insert(qrncore::ToUpperLatin(script->file)).second) return;
    QRN_LOG_INFO(L"%s: its script class %s is not built yet; a plain %s stands in", script->file, script->className,
                 plain);
}

template <class Base, class Maker, size_t N>
Base* Create(const std::wstring& file, const SScriptName (&table)[N], const wchar_t* plain) {
    RegisterBuiltInScripts();
    const auto& registry = Registry<Maker>();
    const auto it = registry.find(qrncore::ToUpperLatin(file));
    if (it != registry.end()) return it->second();
    NoteStandIn(FindScriptName(table, file), plain);
    return new (std::nothrow) Base();
}

}  // namespace

void RegisterLevelClass(const std::wstring& file, TLevelMaker make) {
    RegisterBuiltInScripts();
    Registry<TLevelMaker>()[qrncore::ToUpperLatin(file)] = make;
}

void RegisterRegionClass(const std::wstring& file, TRegionMaker make) {
    RegisterBuiltInScripts();
    Registry<TRegionMaker>()[qrncore::ToUpperLatin(file)] = make;
}

CBaseLevel* CreateLevelByFile(const std::wstring& file) {
    return Create<CBaseLevel, TLevelMaker>(file, kLevelScripts, L"CBaseLevel");
}

CBaseRegion* CreateRegionByFile(const std::wstring& file) {
    return Create<CBaseRegion, TRegionMaker>(file, kRegionScripts, L"CBaseRegion");
}

CBaseRolik* CreateRolik(const std::wstring& name, const std::wstring& file) {
    if (name == L"FinalLoop") return new (std::nothrow) CRolikFinal(g_gameCore, name, file);
    return new (std::nothrow) CBaseRolik(g_gameCore, name, file);
}

bool IsScriptedLevelFile(const std::wstring& file) { return FindScriptName(kLevelScripts, file) != nullptr; }
bool IsScriptedRegionFile(const std::wstring& file) { return FindScriptName(kRegionScripts, file) != nullptr; }
