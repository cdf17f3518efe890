// Construction, the clip file, loading and unloading of CBaseRolik (see
// BaseRolik.h).
#include "Roliki/BaseRolik.h"

#include <algorithm>

#include "Common/StoryView.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/VideoObject3D.h"


namespace {

const wchar_t* const kRolikFolder = L"Data\\Roliki\\";

// The Value attribute of the named child into `out`; kept when absent.
template <class T>
void ReadValue(const TiXmlElement* root, const char* name, T& out) {
    if (const TiXmlElement* element = FirstChildElementUpper(root, name)) ReadAttribute(element, "Value", out);
}

// The largest side of a picture the renderer takes.
constexpr float kMaxPictureSide = 16384.0f;
// A clip time beyond a day is a slip of the author (1e38): it keeps its
// default, as a time that is no number does.
constexpr float kMaxClipTime = 86400.0f;

void ReadTime(const TiXmlElement* root, const char* name, float& out, const std::wstring& path) {
    float value = out;
    ReadValue(root, name, value);
    if (value <= kMaxClipTime) {
        out = value;
        return;
    }
    QRN_LOG_WARNING(L"%s: %s %g is beyond a day; the default %g is kept", path.c_str(),
                    qrncore::Utf8ToWide(name).c_str(), value, out);
}

}  // namespace

CBaseRolik::CBaseRolik(qrngame::CGameCore* core, const std::wstring& name, const std::wstring& file)
    : qrngame::CBaseObject(core), FileName(file) {
    SetName(name);
}

// The story controller owns its clips and lets go of the overlay clip
// before it deletes them (CLogic::DeleteRoliki).
CBaseRolik::~CBaseRolik() { CBaseRolik::Release(0); }

void CBaseRolik::ClearOverlayClip() const {
    if (IStoryView* story = Context().story) story->SetOverlayClip(nullptr);
}

qrngame::CGameSoundSystem* CBaseRolik::Sound() const { return GetCore() ? GetCore()->GetSound() : nullptr; }

long CBaseRolik::ReInit() { return 0; }

int CBaseRolik::LoadFromXML(const std::wstring& file, unsigned long /*flags*/) {
    QRN_LOG_INFO(L"CBaseRolik::LoadFromXML Start");
    Release(0);
    if (!file.empty()) FileName = file;
    const std::wstring path = kRolikFolder + FileName;
    TiXmlDocument doc;
    const TiXmlElement* root = nullptr;
    if (LoadXmlDocument(doc, path)) root = doc.RootElement();
    if (!root || !qrncore::EqualsNoCaseUtf8(root->Value(), "Rolik")) {
        QRN_LOG_WARNING(L"CBaseRolik::LoadFromXML: %s is missing, malformed or has no Rolik root", path.c_str());
        return 0;
    }
    if (const TiXmlElement* video = FirstChildElementUpper(root, "Video")) {
        ReadAttribute(video, "Name", VideoName);
        ReadAttribute(video, "File", VideoFile);
        float width = -1.0f;
        float height = -1.0f;
        ReadAttribute(video, "Width", width);
        ReadAttribute(video, "Height", height);
        if (width > kMaxPictureSide || height > kMaxPictureSide)
            QRN_LOG_WARNING(L"%s: the video's Width %g or Height %g is beyond the texture limit %g; only their "
                            L"proportion is used",
                            path.c_str(), width, height, kMaxPictureSide);
        if (width > 0.0f && height > 0.0f) Aspect = height / width;
    }
    if (const TiXmlElement* sound = FirstChildElementUpper(root, "Sound")) ReadAttribute(sound, "Name", SoundName);
    if (const TiXmlElement* music = FirstChildElementUpper(root, "Music")) ReadAttribute(music, "Name", MusicName);
    ReadTime(root, "TimeEnd", TimeEnd, path);
    ReadTime(root, "TimeEnd2", TimeEnd2, path);
    ReadValue(root, "HideOnLevel", HideOnLevel);
    ReadValue(root, "TimeToHide", TimeToHide);
    ReadValue(root, "BlackEnd", BlackEnd);
    ReadValue(root, "Loop", Loop);
    ReadValue(root, "VolumeAmbienBack", VolumeAmbienBack);
    qrngame::CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr;
    for (const TiXmlElement* text = IterateChildrenElementUpper(root, "Text", nullptr); text;
         text = IterateChildrenElementUpper(root, "Text", text)) {
        SRolikText subtitle;
        std::wstring key;
        ReadAttribute(text, "Key", key);
        // A subtitle without its times could never be placed: skipped.
        if (!ReadAttribute(text, "Time1", subtitle.Time1) || !ReadAttribute(text, "Time2", subtitle.Time2)) {
            QRN_LOG_WARNING(L"%s: subtitle %s has no Time1 or Time2; skipped", path.c_str(), key.c_str());
            continue;
        }
        if (subtitle.Time2 < subtitle.Time1) {
            QRN_LOG_WARNING(L"%s: subtitle %s ends (Time2 %g) before it begins (Time1 %g); skipped", path.c_str(),
                            key.c_str(), subtitle.Time2, subtitle.Time1);
            continue;
        }
        if (!key.empty() && texts) subtitle.Text = texts->GetText(L"Video", key);
        Subtitles.push_back(std::move(subtitle));
    }
    Loaded = 1;
    QRN_LOG_INFO(L"CBaseRolik::LoadFromXML Video->CreateClip");
    CreateVideo();
    QRN_LOG_INFO(L"CBaseRolik::LoadFromXML Video->CreateClip OK");
    return 1;
}

int CBaseRolik::Reload(unsigned long flags) { return LoadFromXML(FileName, flags); }

void CBaseRolik::CreateVideo() {
    DeleteVideo();
    auto* video = new qrngame::CVideoObject3D(GetCore());
    // An absurd proportion in the file must not overflow the quad's height.
    const int height = static_cast<int>(std::clamp(Aspect * 1024.0f, 1.0f, 16384.0f));
    if (!video->CreateClip(1024, height, VideoName, VideoFile, nullptr)) {
        QRN_LOG_ERROR(L"Clip %s: the video %s could not be created; the clip plays without it", GetName().c_str(),
                      VideoFile.c_str());
        delete video;
        return;
    }
    Video = video;
    // Drawn through the scene camera as a plain textured quad, in the
    // picture's own colours.
    Video->SetRender2D(0);
    Video->SetLighting(false);
}

void CBaseRolik::DeleteVideo() {
    delete Video;
    Video = nullptr;
}

int CBaseRolik::Load(unsigned long /*flags*/) {
    if (!Video) CreateVideo();
    Loaded = 1;
    return 1;
}

int CBaseRolik::UnLoad(unsigned long /*flags*/) {
    Loaded = 0;
    DeleteVideo();
    return 1;
}

int CBaseRolik::Release(int /*flags*/) {
    Subtitles.clear();
    CurrentSubtitle = -1;
    DeleteVideo();
    return 0;
}
