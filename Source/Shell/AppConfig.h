// The game's configuration, read once at start from "DataLoc\config.xml":
// save sub-folder, data packs and typed search paths, render-settings files,
// fonts, text files, logo timings and two switches. It also hands its lists
// to the engine (file system, render settings and fonts, texts).
#pragma once

#include <string>
#include <vector>

#include "Common/DebugSwitch.h"

class TiXmlElement;

namespace qrnfile { class CFileSystem; }
namespace qrncore { class CFontManager; class CRenderSystem; }
namespace qrngame { class CTextManager; }

struct SSubFontInfo {
    std::wstring FileFont;
    std::wstring FileEffect;
    std::wstring FileMetrik;
};

// A named font made of sub-fonts (FontName set), or a plain font with its
// own three files (FontName empty).
struct SFontInfo {
    std::wstring FileFont;
    std::wstring FileEffect;
    std::wstring FileMetrik;
    std::wstring FontName;
    std::vector<SSubFontInfo> SubFonts;
};

class CConfigApp {
public:
    std::wstring SaveDir;
    std::vector<std::wstring> PathTextures;
    std::vector<std::wstring> PathModels;
    std::vector<std::wstring> PathSounds;
    std::vector<std::wstring> PathVideos;
    std::vector<std::wstring> PathXml;
    std::vector<std::wstring> PathAnimations;
    std::vector<std::wstring> DataFiles;
    std::vector<std::wstring> TextFiles;
    std::vector<std::wstring> TextRoots;
    std::vector<std::wstring> RenderSetingFiles;
    std::vector<SFontInfo> Fonts;
    int Debug = 0;
    int GuideOn = 0;
    float LogoTimePlus = 0.5f;
    float LogoTimeMinus = 0.5f;
    float LogoTimeVisible = 2.0f;
    int LogoSkip = 0;

    // Resets to the defaults, then reads the file. False when the file cannot
    // be read or has no Config root; the defaults stay then.
    bool Load(const std::wstring& fileName);
    void Clear();

    // Packs, then the typed search folders. False only without a file system.
    bool MountFileSystem(qrnfile::CFileSystem* fileSystem) const;
    // The render-settings files, then the fonts. False at the first file that
    // fails (logged).
    bool InitRender(qrncore::CRenderSystem* render, qrncore::CFontManager* fonts) const;
    // The group roots, then the text files (a failed file is logged and the
    // rest still load). False only without a text manager.
    bool InitText(qrngame::CTextManager* textManager) const;

    int IsDebug() const { return Debug; }
    int IsGuideOn() const { return GuideOn; }

private:
    void ReadFonts(const TiXmlElement* fonts);
};

extern CConfigApp ConfigApp;
