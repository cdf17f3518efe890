// CBaseRolik, a video clip of the story: a video on a 3D video object, a
// named sound and music played beside it (the video itself plays silent),
// timed subtitles, the skip button and the fade to black of the clip
// overlay (the context's IClipOverlay, Common/ClipOverlay.h). The clip
// factory makes one per entry of the clip list with its name and its clip
// file ("Data\Roliki\" plus the file, format in docs/formats.md), read when
// a step or an episode first plays the clip; the story controller keeps it
// and hands it the game's context.
//
// A caller plays a clip as: IsLoaded() ? Load(3) : Reload(3); Start(); every
// frame Update and Render until IsFinished(); then UnLoad(3) (a clip that
// hides on the level is unloaded by the level instead). Reload answers 1
// or 0 (the file is missing or has no Rolik root); Start answers 0.
//
// Finishing: with a video the clip waits for the overlay's fade to black,
// which begins 1.2 s before TimeEnd or at a skip click. Without the overlay
// the clip finishes at TimeEnd rather than never; without a video it is
// finished at its first check (a clip whose video is missing or cannot be
// decoded must not stop the story).
//
// The class is split into files by job:
//   BaseRolik.cpp      construction, the clip file, loading and unloading
//   BaseRolikPlay.cpp  starting, the frame, drawing, pausing and stopping
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Common/ClipOverlay.h"
#include "Common/GameContext.h"
#include "QRNGame/BaseObject.h"
#include "Save/Utf16Order.h"

namespace qrngame {
class CGameSoundSystem;
class CVideoObject3D;
}  // namespace qrngame


// One subtitle: the text of its key in the text group "Video", shown while
// Time1 < clip time < Time2.
struct SRolikText {
    std::wstring Text;
    float Time1 = 0.0f;
    float Time2 = 0.0f;
};

class CBaseRolik : public qrngame::CBaseObject {
public:
    // `name` is the clip's name (as the list gives it); `file` the clip file.
    CBaseRolik(qrngame::CGameCore* core, const std::wstring& name, const std::wstring& file);
    ~CBaseRolik() override;

    // The clip file as the list names it.
    const std::wstring& GetFile() const { return FileName; }

    // What the clip shares with the game (Common/GameContext.h), kept by
    // address: the context must outlive the clip.
    void SetContext(const SGameContext* context) { context_.Set(context); }
    const SGameContext& Context() const { return context_.Get(); }

    // ---- The engine object's slots ---------------------------------------
    // Creates the video again when UnLoad dropped it (the file is not read
    // again); 1.
    int Load(unsigned long flags) override;
    using qrngame::CBaseObject::Load;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    // Subtitles emptied, video deleted; 0.
    int Release(int flags) override;
    // Not loaded any more, video deleted; 1.
    int UnLoad(unsigned long flags) override;
    void SetAlpha(float alpha) override;
    int Pause() override;
    int UnPause() override;

    // ---- The clip's own slots ---------------------------------------------
    // After a display change; 0.
    virtual long ReInit();
    // Reads the clip file (a given `file` replaces FileName) and creates the
    // video; 1, or 0 when the file is missing or has no Rolik root.
    virtual int LoadFromXML(const std::wstring& file, unsigned long flags);
    virtual int Reload(unsigned long flags);
    // Prepares a playing; 0.
    virtual int Start();

    // Virtual so that the story's tests can stand in for a clip.
    virtual bool IsFinished();
    bool IsLoaded() const { return Loaded != 0; }
    // The caller aborts the clip: the video stops; with `withSounds` the
    // sound and music fade out over a second.
    virtual void StopClip(bool withSounds);

    // ---- What the clip file and the callers set ---------------------------
    std::wstring FileName;
    int Loaded = 0;
    qrngame::CVideoObject3D* Video = nullptr;  // owned
    float Time = 0.0f;
    int Loop = 0;
    std::vector<SRolikText> Subtitles;
    int CurrentSubtitle = -1;
    float TimeEnd = 1000.0f;
    float TimeEnd2 = 0.0f;
    std::wstring SoundName;
    std::wstring MusicName;
    float Aspect = 0.5f;  // height / width of the picture
    int PlayState = 0;    // -1 after Start, 1 from the first update on
    std::wstring VideoName;
    std::wstring VideoFile;
    int HideOnLevel = 0;
    int BlackEnd = 1;
    float TimeToHide = 2.0f;
    int KeepMusic = 0;
    float VolumeAmbienBack = 0.0f;

protected:
    // Creates the video from VideoName and VideoFile; Video stays null when
    // it cannot be created (logged by the video layer with the file).
    void CreateVideo();
    void DeleteVideo();
    // The named sound and music: started (looped with Loop), stopped with a
    // one-second fade, paused.
    void PlayNamedSounds();
    void StopNamedSounds();
    // The subtitle shown and its fade, for the clip's Time.
    void UpdateSubtitles();
    qrngame::CGameSoundSystem* Sound() const;
    // The clip overlay the clip drives; null without one.
    IClipOverlay* Overlay() const { return Context().clipOverlay; }
    // Skipped: no clip fades over the scene any more (the story's overlay
    // clip, IStoryView::OverlayClip).
    void ClearOverlayClip() const;

private:
    CGameContextSlot context_;
};
