// Stand-ins for the windows whose contents come later: each is a window
// object that loads its form, opens, closes and hands over its state, and
// nothing more, so the game flow can drive every state honestly until the
// real window replaces it.
#pragma once

#include "Interface/BaseWindow.h"
#include "QRNMath/Vec3.h"

// A dialog-style stand-in: opens, closes, requests the pending state.
class CStandInWindow : public CBaseWindow {
public:
    CStandInWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent,
                   EWindowMotion motion = EWindowMotion::Dialog)
        : CBaseWindow(core, parent, motion) {}
};

// A stand-in shown over something else: hidden until opened, hides itself
// when its close ends and requests nothing.
class CStandInOverlay : public CBaseWindow {
public:
    CStandInOverlay(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent,
                    EWindowMotion motion = EWindowMotion::Fade);
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    void OpenWindow() override;

protected:
    void OnCloseEnd() override;
};

#define AMBER_STAND_IN(Name, Base, ...)                                                          \
    class Name : public Base {                                                                   \
    public:                                                                                      \
        explicit Name(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)       \
            : Base(core, parent __VA_OPT__(, ) __VA_ARGS__) {}                                    \
    }

AMBER_STAND_IN(CPlayMenu, CStandInOverlay);
AMBER_STAND_IN(CNoSoundMenu, CNoticeWindow);
AMBER_STAND_IN(CWinMenu, CNoticeWindow);
AMBER_STAND_IN(CWallpaperMenu, CNoticeWindow);

#undef AMBER_STAND_IN

// The encyclopedia window.
class CDataWindow : public CStandInOverlay {
public:
    explicit CDataWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)
        : CStandInOverlay(core, parent) {}
    using CStandInOverlay::OpenWindow;
    // Opens the entry `entry`, flying out from `point` and `object`.
    virtual int OpenWindow(const qrnmath::Vec3f& point, qrngame::CBaseObject* object, int entry) {
        (void)point;
        (void)object;
        entry_ = entry;
        OpenWindow();
        return 1;
    }
    int GetEntry() const { return entry_; }

private:
    int entry_ = 0;
};

class CExtrasMenu : public CStandInOverlay {
public:
    explicit CExtrasMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr)
        : CStandInOverlay(core, parent) {}
    using CStandInOverlay::OpenWindow;
    // fromGame 1: over the running game.
    virtual void OpenWindow(int fromGame) {
        fromGame_ = fromGame;
        OpenWindow();
    }

private:
    int fromGame_ = 0;
};
