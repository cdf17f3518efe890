// The factories from names in the story data to objects: a scene or a
// close-up region by its file name, a clip by its name, and the episode.
//
// Scene scripts register their class under the scene file they belong to
// (RegisterLevelClass / RegisterRegionClass, usually through the registrar
// objects below); the factories look a file name up whole and without
// regard to case. A name with no class registered gives the plain level or
// region. The file names that have a script class in the finished game are
// listed in Factories.cpp: until such a class is registered, the plain
// class stands in and the factory says so once per name (information).
//
// The final clip is chosen by its exact name "FinalLoop": "finalloop" is a
// plain clip.
#pragma once

#include <new>
#include <string>

class CBaseEpisod;
class CBaseLevel;
class CBaseRegion;
class CBaseRolik;

using TLevelMaker = CBaseLevel* (*)();
using TRegionMaker = CBaseRegion* (*)();

// A later registration of the same name (without regard to case) replaces
// the earlier one.
void RegisterLevelClass(const std::wstring& file, TLevelMaker make);
void RegisterRegionClass(const std::wstring& file, TRegionMaker make);

// New objects, owned by the caller; null only when memory runs out.
CBaseLevel* CreateLevelByFile(const std::wstring& file);
CBaseRegion* CreateRegionByFile(const std::wstring& file);
CBaseRolik* CreateRolik(const std::wstring& name, const std::wstring& file);
// The one episode object of the story controller (BaseEpisod.cpp).
CBaseEpisod* CreateEpisod();

// Whether the file name is one that a script class belongs to.
bool IsScriptedLevelFile(const std::wstring& file);
bool IsScriptedRegionFile(const std::wstring& file);

// Registers class T under a file name at start-up:
//   static const CLevelClass<CLevel_2> registered(L"Back_02.xml");
template <class T>
struct CLevelClass {
    explicit CLevelClass(const wchar_t* file) {
        RegisterLevelClass(file, []() -> CBaseLevel* { return new (std::nothrow) T(); });
    }
};
template <class T>
struct CRegionClass {
    explicit CRegionClass(const wchar_t* file) {
        RegisterRegionClass(file, []() -> CBaseRegion* { return new (std::nothrow) T(); });
    }
};
