// CBaseRolik, a video clip of the story: made by the clip factory for each
// entry of the clip list, with its name and its clip file ("Data\Roliki\"
// plus the file), which is read when a step or an episode plays the clip.
// So far the clip holds what the list gives it and has no video: it loads,
// starts and reports that it has finished at once, so that the story's clip
// steps pass. Playing joins here.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "QRNGame/BaseObject.h"
#include "Save/Utf16Order.h"

class CBaseRolik : public qrngame::CBaseObject {
public:
    CBaseRolik(qrngame::CGameCore* core, const std::wstring& name, const std::wstring& file);

    // The clip file as the list names it.
    const std::wstring& GetFile() const { return file_; }
    // After a display change; 1 on success.
    virtual long ReInit();
    // Reads the clip file; 1 on success.
    virtual int Reload(unsigned long flags);
    // Prepares playback; negative on failure.
    virtual int Start();
    virtual bool IsFinished();
    bool IsLoaded() const { return Loaded != 0; }
    // Stops the clip (with its sound and music when asked).
    virtual void StopClip(bool withSounds);

    int Load(unsigned long flags) override;
    int UnLoad(unsigned long flags) override;

    int32_t Loaded = 0;
    int32_t HideOnLevel = 0;  // the clip plays on over the back
    int32_t KeepMusic = 0;    // set by the episode: the scene's music goes on
    float VolumeAmbienBack = 0.0f;  // factor on the episode's global loops while the clip plays

    // Seconds over which a clip that hides on the level fades out there.
    float TimeToHide = 2.0f;

private:
    std::wstring file_;
};

// The clips of the clip list by exact name, owned by the story logic.
extern TNameMap<CBaseRolik*> g_rolikMap;
// The clip that plays over a scene, borrowed from g_rolikMap; null when none.
extern CBaseRolik* g_overlayRolik;
