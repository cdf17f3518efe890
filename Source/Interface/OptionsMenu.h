// The options window: the three volumes, the screen resolution, full screen,
// wide screen and the system cursor. Volumes and the cursor act at once
// while the window is open (a preview); Apply keeps them in the profile,
// Cancel and Credits put the profile's back. The video choices are only
// collected: Apply hands them to the game flow (states 21 and 22), which
// changes the display and asks whether to keep it. Opened from the main
// menu (as a dialog) or from the pause menu (dropping in, closing toward
// the pause menu's place); it returns where it came from.
#pragma once

#include <string>
#include <vector>

#include "Common/GameFlowView.h"
#include "Interface/BaseWindow.h"

namespace qrngame {
class CGUICheckBox;
class CGUILabel;
class CGUISlider;
}  // namespace qrngame

class COptionsMenu : public CBaseWindow {
public:
    COptionsMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    // The form, then the bad-window-mode notice when it shows.
    int Render() override;
    // Animation states 2 (dropping in) and -2 (leaving toward the pause
    // menu) besides 1 and -1.
    void AnimateWindow(float dt) override;

    // Enables and sets the full-screen and wide boxes for the selected mode.
    virtual void RefreshVideoControls();
    using CBaseWindow::OpenWindow;
    using CBaseWindow::CloseWindow;
    virtual void OpenWindow(int fromGame);
    // Writes the live volumes to "game.ini" and starts the close.
    virtual void CloseWindow(int fromGame);
    // The program got the focus back.
    int UnPause() override {
        RefreshVideoControls();
        return 0;
    }

    // The commands.
    void Apply();
    void Cancel();
    void Credits();
    void PreviousResolution();
    void NextResolution();
    void FullScreenClickedWhileDisabled();

    int GetSelectedIndex() const { return index_; }
    const std::vector<std::wstring>& GetResolutionTexts() const { return resolutions_; }
    int IsFromGame() const { return fromGame_; }

protected:
    void OnCancel() override { Cancel(); }

private:
    void BuildResolutionTexts();
    void ShowResolution();
    // The volumes back to the profile's, with the cursor choice.
    void RestoreProfileSettings();
    // The close of Cancel and Credits: the profile's settings first, so that
    // the settings file gets them and not the preview.
    void CloseRestoring(EGameState requestedState);

    qrngame::CGUISlider* musicSlider_ = nullptr;
    qrngame::CGUISlider* soundSlider_ = nullptr;
    qrngame::CGUISlider* ambienceSlider_ = nullptr;
    qrngame::CGUILabel* resolutionLabel_ = nullptr;
    qrngame::CGUICheckBox* fullCheck_ = nullptr;
    qrngame::CGUICheckBox* wideCheck_ = nullptr;
    qrngame::CGUICheckBox* cursorCheck_ = nullptr;

    std::vector<std::wstring> resolutions_;
    int index_ = 0;
    int rememberedFull_ = 0;
    int rememberedWide_ = 0;
    int savedCursor_ = 0;
    int fromGame_ = 0;
};

// A sound group's live volume and its volume in the sound system and the
// video player at once.
void SetLiveVolume(int group, float volume);
