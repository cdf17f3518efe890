/*
 * Plays a video file held in memory and draws its current picture on a quad. CreateClip, directly
 * or through Load, opens the clip; the playback calls pass through to it and do nothing when there
 * is none. Render brings the picture into the texture through RefreshTexture just before drawing.
 * The clip's picture serial is remembered beside the texture, so a picture that stays on screen
 * for several draws is converted once.
 */
#include "QRNGame/VideoObject3D.h"

#include "QRNCore/RenderSystem.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/FileSystem.h"
#include "QRNFileSystem/PathTypes.h"
#include "QRNGame/GameCore.h"
#include "QRNVideoPlayer/VideoLog.h"
#include "QRNVideoPlayer/VideoPlayer.h"

namespace qrngame {

CVideoObject3D::CVideoObject3D(CGameCore* core, int flags) : CBaseGeometryObject(core, flags) {}

CVideoObject3D::~CVideoObject3D() { Release(0); }

bool CVideoObject3D::CreateClip(int width, int height, const std::wstring& name, const std::wstring& file, void*) {
    // The previous clip goes first, so a failed open leaves nothing of the old video to draw. The
    // name and size are set before reading, which lets the error messages name the new clip.
    Release(0);
    CGameCore* core = GetCore();
    clipName_ = name.empty() ? file : name;
    quadWidth_ = width;
    quadHeight_ = height;
    std::string bytes;
    const qrnfile::CFileSystem* files = core ? core->GetFileSystem() : nullptr;
    // With a file system the name is looked up as a video path; an object without a core, or a
    // core without a file system, reads it as a plain resource file.
    const bool read = files ? files->ReadFile(file, bytes, qrnfile::PATH_VIDEOS) : qrncore::ReadResourceFile(file, bytes);
    if (!read) {
        QRN_VIDEO_LOG_ERROR(L"Video %s cannot be played: the file %s cannot be opened.", clipName_.c_str(),
                            file.c_str());
        return false;
    }
    clip_ = std::make_unique<qrnvideo::CVideoClip>(core ? core->GetVideoPlayer() : nullptr);
    if (!clip_->Open(std::move(bytes), file)) {
        // Dropping the clip makes HasClip false, and Play, Render and the rest then do nothing.
        clip_.reset();
        return false;
    }
    return true;
}

int CVideoObject3D::Load(TiXmlElement* element, const wchar_t* sceneFile, unsigned long) {
    if (!element) return -1;
    std::wstring file;
    if (!ReadAttribute(element, "File", file) || file.empty()) {
        QRN_VIDEO_LOG_ERROR(L"Video object without a File.");
        return -1;
    }
    std::wstring name;
    ReadAttribute(element, "Name", name);
    int width = 1024;
    int height = 768;
    ReadAttribute(element, "Width", width);
    ReadAttribute(element, "Height", height);
    if (!CreateClip(width, height, name, file, nullptr)) return -1;
    std::wstring model;
    if (ReadAttribute(element, "NameModel", model) && !model.empty()) {
        // The placement model is sought in the scene's own file unless FileModel names another
        // one.
        std::wstring modelFile = sceneFile ? sceneFile : L"";
        ReadAttribute(element, "FileModel", modelFile);
        qrnmath::Mat4f placement = qrnmath::Mat4f::Identity();
        qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
        if (render && render->GetMatrixTransform(placement, modelFile, model) >= 0) {
            AdoptMeshPlacement(placement);
        } else {
            // A missing placement is only a warning; the video still loads and can play.
            QRN_VIDEO_LOG_WARNING(L"Video %s: no placement %s in %s; it stays at the origin.", clipName_.c_str(),
                                  model.c_str(), modelFile.c_str());
        }
    }
    int loop = 0;
    int play = 0;
    ReadAttribute(element, "Loop", loop);
    ReadAttribute(element, "Play", play);
    // Playback starts last, after the placement is settled. Loop matters only together with Play;
    // alone it starts nothing and is not remembered.
    if (play != 0) {
        if (loop != 0) PlayLoop(0.0f);
        else Play(0.0f);
    }
    return 1;
}

int CVideoObject3D::UnLoad(unsigned long) {
    // The picture is converted again at the next draw.
    texture_.Release();
    // The highest value stands for "no picture converted". The clip itself is kept, so unloading
    // does not lose the playing position.
    textureSerial_ = UINT64_MAX;
    return 1;
}

int CVideoObject3D::Release(int) {
    clip_.reset();
    texture_.Release();
    textureSerial_ = UINT64_MAX;
    return 0;
}

int CVideoObject3D::Update(float, CMouseCursor*) { return 0; }

int CVideoObject3D::Play(float offset) {
    if (clip_) clip_->Play(offset, false);
    return 0;
}

int CVideoObject3D::PlayLoop(float offset) {
    if (clip_) clip_->Play(offset, true);
    return 0;
}

int CVideoObject3D::Stop(int flags) {
    if (clip_) clip_->Stop(flags);
    return 0;
}

int CVideoObject3D::Pause() {
    if (clip_) clip_->Pause();
    return 0;
}

int CVideoObject3D::UnPause() {
    if (clip_) clip_->UnPause();
    return 0;
}

qrnvideo::EVideoState CVideoObject3D::GetState() const {
    // Without a clip the object counts as stopped, not as finished, so code waiting on IsFinished
    // gets no answer from a video that failed to open.
    return clip_ ? clip_->GetState() : qrnvideo::EVideoState::Stopped;
}

void CVideoObject3D::SetVolume(float volume) {
    if (clip_) clip_->SetVolume(volume);
}

float CVideoObject3D::GetVolume() const { return clip_ ? clip_->GetVolume() : 0.0f; }

bool CVideoObject3D::RefreshTexture() {
    if (!HasClip() || clip_->GetFrameShown() < 0) return false;
    // Both tests are needed: the serial tells whether the picture changed, and the texture may
    // have been released meanwhile.
    if (textureSerial_ == clip_->GetPictureSerial() && !texture_.IsEmpty()) return true;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render) return false;
    // Created at the first draw and reused afterwards. CreateClip releases it through Release, so
    // a texture still held here was made for the present clip.
    if (texture_.IsEmpty() &&
        !render->CreateTexture(texture_, clip_->GetWidth(), clip_->GetHeight(), 1, 0, qrncore::D3DFMT_A8R8G8B8, 0))
        return false;
    qrncore::SLockedRect locked;
    if (texture_.LockRect(0, locked, nullptr, 0) < 0) return false;
    // Pitch counts bytes per row while the converter is given pixels; at 4 bytes per A8R8G8B8
    // pixel a pitch of 4096 becomes 1024. The pitch can exceed the picture's width, so it must not
    // be replaced by the width.
    const bool converted = clip_->ConvertPicture(static_cast<uint32_t*>(locked.pBits), locked.Pitch / 4);
    texture_.UnlockRect(0);
    // Recorded only on success, after the unlock that happens either way, so a failed conversion
    // is tried again at the next draw.
    if (converted) textureSerial_ = clip_->GetPictureSerial();
    return converted;
}

int CVideoObject3D::Render() {
    if (!HasClip() || GetAlpha() <= 0.0f) return 0;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    // RefreshTexture stands last so that no picture is converted when there is no renderer or no
    // frame is open.
    if (!render || !render->InFrame() || !RefreshTexture()) return 0;
    qrncore::SFlatQuad quad;
    quad.width = float(quadWidth_);
    quad.height = float(quadHeight_);
    quad.maxU = texture_.GetMaxU();
    quad.maxV = texture_.GetMaxV();
    quad.alpha = GetAlpha();
    quad.lit = lit_;
    quad.interface2D = GetRender2D() != 0;
    render->SetTransform(qrncore::D3DTS_WORLD, GetTempMatrix3D());
    // The record's name tells the picture shown; it is made only when draws
    // are recorded.
    render->DrawFlatQuad(texture_, quad,
                         render->IsRecordingDraws()
                             ? L"video:" + clipName_ + L":" + std::to_wstring(clip_->GetFrameShown())
                             : std::wstring());
    return 0;
}

}  // namespace qrngame
