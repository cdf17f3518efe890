/*
 * Reads the XML configuration into plain lists and values, then passes those lists to the engine
 * in separate steps. Load has to run before MountFileSystem, InitRender and InitText, which are
 * const and only replay what it stored, in file order. Default font and text settings are the
 * exception: they go to the engine while the file is being read and are not kept here. Fonts take
 * the longest path, since ReadFonts sorts them into named and plain records and InitRender picks
 * the registration call from which strings are empty.
 */
#include "Shell/AppConfig.h"

#include "QRNCore/Environment.h"


#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNGame/FontInitInfo.h"
#include "QRNGame/TextInitInfo.h"
#include "QRNGame/TextManager.h"

CConfigApp ConfigApp;

namespace {

// Every `Path Value=...` child of one typed element, in file order.
void ReadPathList(const TiXmlElement* paths, const char* type, std::vector<std::wstring>& out) {
    // Load passes its "Path" element on without a null check, and a missing typed element is
    // passed on the same way, so the lookup helpers have to accept a null parent.
    const TiXmlElement* typed = FirstChildElementUpper(paths, type);
    for (const TiXmlElement* p = FirstChildElementUpper(typed, "Path"); p;
         p = IterateChildrenElementUpper(typed, "Path", p)) {
        std::wstring value;
        if (ReadAttribute(p, "Value", value)) out.push_back(value);
    }
}

// Every `File Name=...` child of an element, in file order.
void ReadFileList(const TiXmlElement* parent, const char* child, std::vector<std::wstring>& out) {
    for (const TiXmlElement* f = FirstChildElementUpper(parent, child); f;
         f = IterateChildrenElementUpper(parent, child, f)) {
        std::wstring name;
        if (ReadAttribute(f, "Name", name)) out.push_back(name);
    }
}

}  // namespace

void CConfigApp::Clear() {
    SaveDir.clear();
    // Load appends to these lists, so a list left out here would keep its old entries and gain
    // duplicates on a second Load.
    for (auto* list : {&PathTextures, &PathModels, &PathSounds, &PathVideos, &PathXml,
                       &PathAnimations, &DataFiles, &TextFiles, &TextRoots, &RenderSetingFiles})
        list->clear();
    Fonts.clear();
    Debug = 0;
    GuideOn = 0;
    LogoTimePlus = 0.5f;
    LogoTimeMinus = 0.5f;
    LogoTimeVisible = 2.0f;
    LogoSkip = 0;
}

bool CConfigApp::Load(const std::wstring& fileName) {
    Clear();
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, fileName)) return false;
    const TiXmlElement* root = doc.RootElement();
    // The root's name is compared without regard to case, so "CONFIG" is accepted as well.
    if (!root || !qrncore::EqualsNoCaseUtf8(root->Value(), "Config")) return false;

    ReadAttribute(FirstChildElementUpper(root, "SaveDir"), "Value", SaveDir);

    const TiXmlElement* paths = FirstChildElementUpper(root, "Path");
    ReadPathList(paths, "Textures", PathTextures);
    ReadPathList(paths, "Models", PathModels);
    ReadPathList(paths, "Sounds", PathSounds);
    ReadPathList(paths, "Videos", PathVideos);
    ReadPathList(paths, "Xml", PathXml);
    ReadPathList(paths, "Animations", PathAnimations);

    // Only the first render-settings file is taken.
    std::wstring renderFile;
    if (ReadAttribute(FirstChildElementUpper(FirstChildElementUpper(root, "RenderSetings"), "File"),
                      "Name", renderFile))
        RenderSetingFiles.push_back(renderFile);

    ReadFileList(FirstChildElementUpper(root, "Data"), "File", DataFiles);

    ReadFonts(FirstChildElementUpper(root, "Fonts"));

    const TiXmlElement* text = FirstChildElementUpper(root, "Text");
    ReadFileList(text, "File", TextFiles);
    ReadFileList(text, "AddRoot", TextRoots);
    // These defaults take effect at once and are not stored in this object, so Clear does not undo
    // them.
    if (const TiXmlElement* defaults = FirstChildElementUpper(text, "DefaultInit"))
        qrngame::LoadDefaultInitText(defaults);

    // No element switches the developer aids on: the environment does, so a
    // shipped configuration can never enable them by accident.
    Debug = DebugSwitchFromEnvironment();
    // Only the element's presence counts: even <GuideOn Value="0"/> switches it on.
    GuideOn = FirstChildElementUpper(root, "GuideOn") ? 1 : 0;

    // Without a Logo element the values set by Clear stand: 0.5, 2.0 and 0.5, with Skip at 0.
    if (const TiXmlElement* logo = FirstChildElementUpper(root, "Logo")) {
        ReadAttribute(logo, "TimePlus", LogoTimePlus);
        ReadAttribute(logo, "TimeVisible", LogoTimeVisible);
        ReadAttribute(logo, "TimeMinus", LogoTimeMinus);
        ReadAttribute(logo, "Skip", LogoSkip);
    }
    return true;
}

// Each Font element is tried first as a named font with sub-fonts and, if that yields nothing
// usable, as a plain font from its own attributes. An element that fits neither form is left out
// without a message.
void CConfigApp::ReadFonts(const TiXmlElement* fonts) {
    for (const TiXmlElement* f = FirstChildElementUpper(fonts, "Font"); f;
         f = IterateChildrenElementUpper(fonts, "Font", f)) {
        SFontInfo font;
        if (ReadAttribute(f, "FontName", font.FontName)) {
            // One working record for all sub-fonts of this font: a sub-font
            // without its own effect file keeps the previous one's.
            SSubFontInfo sub;
            for (const TiXmlElement* s = FirstChildElementUpper(f, "SubFont"); s;
                 s = IterateChildrenElementUpper(f, "SubFont", s)) {
                // FileFont and FileMetrik are required, FileEffect is not. A sub-font dropped for
                // lack of FileMetrik has already written to the shared record, so its effect file
                // can still carry over to the next sub-font.
                if (!ReadAttribute(s, "FileFont", sub.FileFont)) continue;
                ReadAttribute(s, "FileEffect", sub.FileEffect);
                if (ReadAttribute(s, "FileMetrik", sub.FileMetrik)) font.SubFonts.push_back(sub);
            }
            // InitRender takes an empty FontName as the mark of a plain font and would ignore the
            // sub-fonts, so they are discarded here and the element falls through to the plain
            // reading.
            if (font.FontName.empty()) font.SubFonts.clear();
            if (!font.SubFonts.empty()) {
                Fonts.push_back(font);
                continue;
            }
        }
        // A plain font, or a named one without a usable sub-font.
        font = SFontInfo();
        // The record was reset just before, so FontName is empty and InitRender will register this
        // entry as a plain font.
        if (!ReadAttribute(f, "FileFont", font.FileFont)) continue;
        ReadAttribute(f, "FileEffect", font.FileEffect);
        if (ReadAttribute(f, "FileMetrik", font.FileMetrik)) Fonts.push_back(font);
    }
    if (const TiXmlElement* defaults = FirstChildElementUpper(fonts, "DefaultInit"))
        qrngame::LoadDefaultInitFont(defaults);
}

bool CConfigApp::MountFileSystem(qrnfile::CFileSystem* fileSystem) const {
    if (!fileSystem) return false;
    for (const auto& pack : DataFiles) fileSystem->InsertPack(pack);
    // Pairs each path list with the type its folders are mounted under. A new typed list needs a
    // row here as well as its lines in Clear and Load, or its folders are read but never mounted.
    const std::pair<const std::vector<std::wstring>*, uint32_t> lists[] = {
        {&PathModels, qrnfile::PATH_MODELS},   {&PathTextures, qrnfile::PATH_TEXTURES},
        {&PathSounds, qrnfile::PATH_SOUNDS},   {&PathXml, qrnfile::PATH_XML},
        {&PathVideos, qrnfile::PATH_VIDEOS},   {&PathAnimations, qrnfile::PATH_ANIMATIONS}};
    for (const auto& [list, type] : lists) {
        for (const auto& path : *list) fileSystem->InsertPath(path, type);
    }
    return true;
}

bool CConfigApp::InitRender(qrncore::CRenderSystem* render, qrncore::CFontManager* fonts) const {
    if (!render || !fonts) return false;
    for (const auto& file : RenderSetingFiles) {
        // The manager and the font calls below report failure as a negative number. Returning at
        // that point leaves whatever was registered earlier in place; nothing is rolled back here.
        if (render->GetRenderSetingsManager()->LoadSetingsFromXml(file, 1) < 0) {
            QRN_LOG_ERROR(L"Init render setings. File %s", file.c_str());
            return false;
        }
    }
    for (const SFontInfo& font : Fonts) {
        // Two choices select the call: whether the font is named, and whether it has an effect
        // file. A named font with two sub-fonts, one of them with an effect, makes one
        // AddResourceFontEffect and one AddResourceFont call, both under the same FontName.
        if (!font.FontName.empty()) {
            for (const SSubFontInfo& sub : font.SubFonts) {
                if (!sub.FileEffect.empty()) {
                    if (fonts->AddResourceFontEffect(font.FontName, sub.FileFont, sub.FileEffect,
                                                     sub.FileMetrik) < 0) {
                        QRN_LOG_ERROR(L"No add ResourceFontEffect %s.", sub.FileMetrik.c_str());
                        return false;
                    }
                } else if (fonts->AddResourceFont(font.FontName, sub.FileFont, sub.FileMetrik) < 0) {
                    QRN_LOG_ERROR(L"No add ResourceFont %s.", sub.FileMetrik.c_str());
                    return false;
                }
            }
        } else if (!font.FileEffect.empty()) {
            if (fonts->AddResourceFontEffect(font.FileFont, font.FileEffect, font.FileMetrik) < 0) {
                QRN_LOG_ERROR(L"No add ResourceFontEffect %s.", font.FileMetrik.c_str());
                return false;
            }
        } else if (fonts->AddResourceFont(font.FileFont, font.FileMetrik) < 0) {
            QRN_LOG_ERROR(L"No add ResourceFont %s.", font.FileMetrik.c_str());
            return false;
        }
    }
    return true;
}

bool CConfigApp::InitText(qrngame::CTextManager* textManager) const {
    if (!textManager) return false;
    for (const auto& root : TextRoots) {
        // ReadFileList does not filter out empty names, so they are dropped here.
        if (!root.empty()) textManager->AddGroupRoot(root);
    }
    for (const auto& file : TextFiles) {
        // Unlike a font, a text file that fails does not stop the start: the loop goes on and the
        // result stays true.
        if (!textManager->Load(file)) QRN_LOG_ERROR(L"Load text from file %s", file.c_str());
    }
    return true;
}
