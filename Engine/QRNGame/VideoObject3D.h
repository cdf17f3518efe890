// A video shown on a flat quad of the scene: the menu's background video,
// story clips, videos placed in scenes (VIDEO_OBJ). The clip's time belongs
// to the video player, which advances every playing video once per frame;
// this object's Update moves nothing, so a caller that updates it as well
// does not make it run twice as fast.
//
// The picture is converted to ARGB into a writable texture only when the
// frame shown has changed and the object is drawn. It is drawn on a
// width x height quad of the x-z plane centred on the object, alpha
// blended, with the depth test off; lit as models are unless the lighting
// option is switched off. Headless, each draw is recorded as
// "video:<clip name>:<frame number>".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "QRNCore/Texture.h"
#include "QRNGame/BaseGeometryObject.h"
#include "QRNVideoPlayer/VideoClip.h"

namespace qrngame {

class CVideoObject3D : public CBaseGeometryObject {
public:
    explicit CVideoObject3D(CGameCore* core, int flags = 0);
    ~CVideoObject3D() override;

    // Opens `file` (a data path, or a bare name found in the video search
    // folders) and shows it on a width x height quad. False, logged in the
    // video log with the file and the reason, when it cannot be opened or is
    // not a video that can be shown; the object then draws nothing.
    // `name` names the clip in the log and the draw record (the file when
    // empty); `reserved` is not used.
    bool CreateClip(int width, int height, const std::wstring& name, const std::wstring& file, void* reserved);

    using CBaseGeometryObject::Load;
    // A scene's VIDEO_OBJ entry: File, Name, Width, Height, Loop, Play,
    // NameModel, FileModel (docs/formats.md). Below 0 on failure.
    int Load(TiXmlElement* element, const wchar_t* sceneFile, unsigned long flags) override;
    int UnLoad(unsigned long flags) override;
    int Release(int flags) override;
    int Render() override;
    int Update(float dt, CMouseCursor* cursor) override;

    // From `offset` seconds, once or looped.
    int Play(float offset);
    int PlayLoop(float offset);
    // 0: stop on the first picture; otherwise stop on the picture shown.
    int Stop(int flags) override;
    int Pause() override;
    int UnPause() override;
    qrnvideo::EVideoState GetState() const;
    bool IsStopped() const { return GetState() == qrnvideo::EVideoState::Stopped; }
    bool IsFinished() const { return GetState() == qrnvideo::EVideoState::Finished; }

    // The clip's own sound level (0 for a new video).
    void SetVolume(float volume);
    float GetVolume() const;
    // The render option story clips switch off: lit as models are (on) or
    // in the picture's own colours (off).
    void SetLighting(bool lit) { lit_ = lit; }
    bool GetLighting() const { return lit_; }

    bool HasClip() const { return clip_ && clip_->IsOpen(); }
    const std::wstring& GetClipName() const { return clipName_; }
    int GetQuadWidth() const { return quadWidth_; }
    int GetQuadHeight() const { return quadHeight_; }
    int GetFrameShown() const { return clip_ ? clip_->GetFrameShown() : -1; }
    qrnvideo::CVideoClip* GetClip() { return clip_.get(); }
    // The picture shown as the texture holds it (for tests).
    const qrncore::CTexture& GetTexture() const { return texture_; }
    // Converts the picture into the texture when it changed; false without
    // a picture or a render system.
    bool RefreshTexture();

private:
    std::unique_ptr<qrnvideo::CVideoClip> clip_;
    qrncore::CTexture texture_;
    uint64_t textureSerial_ = UINT64_MAX;
    std::wstring clipName_;
    int quadWidth_ = 0;
    int quadHeight_ = 0;
    bool lit_ = true;
};

}  // namespace qrngame
