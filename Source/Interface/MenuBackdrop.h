// The main menu stand-in's moving background: the menu video "MM.ogv"
// looped behind the menu's form, the video's sound "MM" by name beside it,
// and the menu ambience "AS_Main_menu" through an ambient manager. A video
// that cannot be played is logged by the engine; the menu then goes on
// without it (and without its sound), the ambience still plays.
#pragma once

#include <memory>

namespace qrngame {
class CGameCore;
class CGManagerAmbientSound;
class CVideoObject3D;
}  // namespace qrngame

class CMenuBackdrop {
public:
    explicit CMenuBackdrop(qrngame::CGameCore* core);
    ~CMenuBackdrop();
    CMenuBackdrop(const CMenuBackdrop&) = delete;
    CMenuBackdrop& operator=(const CMenuBackdrop&) = delete;

    // Creates the video and starts the video, its sound and the ambience.
    void Start();
    // Stops the sounds (over `fade` seconds) and drops the video.
    void Stop(float fade);
    void Update(float dt);
    // Draws the video; called before the form so the form lies over it.
    void Render();

    qrngame::CVideoObject3D* GetVideo() { return video_.get(); }
    qrngame::CGManagerAmbientSound* GetAmbience() { return ambience_.get(); }

private:
    qrngame::CGameCore* core_;
    bool started_ = false;
    std::unique_ptr<qrngame::CVideoObject3D> video_;
    std::unique_ptr<qrngame::CGManagerAmbientSound> ambience_;
};
