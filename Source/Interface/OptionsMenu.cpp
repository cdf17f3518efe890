// The options window (see OptionsMenu.h).
#include "Interface/OptionsMenu.h"

#include <cmath>

#include "Shell/AppGlobals.h"
#include "Common/AppSetting.h"
#include "Common/AppSettingKeys.h"
#include "Common/CoreServices.h"
#include "Shell/Game.h"
#include "Interface/VideoVolume.h"
#include "Interface/Windows.h"
#include "QRNCore/Log.h"
#include "QRNCore/WideFormat.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/GUICheckBox.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GUISlider.h"
#include "QRNGame/ScriptFunctions.h"
#include "Save/UserInfo.h"
#include "Save/UserList.h"
#include "Shell/VideoSettings.h"

namespace {

// Aspect ratios closer than this count as the same screen shape.
constexpr float kAspectTolerance = 0.001f;

// The form's commands are plain functions that carry no object, so they reach the window through
// g_optionsMenu and do nothing while that is null.
void OptionsApply() {
    if (g_optionsMenu) g_optionsMenu->Apply();
}
void OptionsCancel() {
    if (g_optionsMenu) g_optionsMenu->Cancel();
}
void OptionsCredits() {
    if (g_optionsMenu) g_optionsMenu->Credits();
}
void OptionsLeft() {
    if (g_optionsMenu) g_optionsMenu->PreviousResolution();
}
void OptionsRight() {
    if (g_optionsMenu) g_optionsMenu->NextResolution();
}
void OptionsFullDisabled() {
    if (g_optionsMenu) g_optionsMenu->FullScreenClickedWhileDisabled();
}

// Divides the longer side by the shorter, so shapes compare whichever way they are turned: 1280 x
// 720 and 720 x 1280 both give about 1.778. A smaller side of zero or less gives 0 in place of a
// division by zero.
float AspectOf(int width, int height) {
    const int larger = std::max(width, height);
    const int smaller = std::min(width, height);
    return smaller > 0 ? static_cast<float>(larger) / static_cast<float>(smaller) : 0.0f;
}

// Returns a reference, so the same lookup serves reading and writing. A group that is neither
// music nor effects falls to the sound volume.
float& LiveVolume(int group) {
    switch (group) {
        case qrngame::SOUND_GROUP_MUSIC: return g_musikVolume;
        case qrngame::SOUND_GROUP_EFFECTS: return g_effectVolume;
        default: return g_soundVolume;
    }
}

// Apply, Cancel and Credits choose their closing motion by the state to return to, not by
// fromGame_.
bool FromGame() { return g_returnGameState == kGameStatePauseMenu; }

}  // namespace

// The global keeps the value even when there is no sound system, so the sliders still work and the
// volume can still be saved.
void SetLiveVolume(int group, float volume) {
    LiveVolume(group) = volume;
    if (auto* sound = CoreSound(g_gameCore)) sound->SetGroupVolume(group, volume);
    SetVideoVolume(group, volume);
}

COptionsMenu::COptionsMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {
    AddCommand(L"OptionsBCApply", OptionsApply);
    AddCommand(L"OptionsBCCancel", OptionsCancel);
    AddCommand(L"OptionsBCCredits", OptionsCredits);
    AddCommand(L"OptionsBCLeft", OptionsLeft);
    AddCommand(L"OptionsBCRight", OptionsRight);
    AddCommand(L"OptionsCheckFullClickDisable", OptionsFullDisabled);
}

// The base reads the form first, then the children are looked up in it. A child that is absent or
// of another type leaves its pointer null, which is why the other methods test each pointer before
// use.
int COptionsMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    musicSlider_ = dynamic_cast<qrngame::CGUISlider*>(GetChild(L"SlayderMusik"));
    soundSlider_ = dynamic_cast<qrngame::CGUISlider*>(GetChild(L"SlayderSound"));
    ambienceSlider_ = dynamic_cast<qrngame::CGUISlider*>(GetChild(L"SlayderSreda"));
    resolutionLabel_ = dynamic_cast<qrngame::CGUILabel*>(GetChild(L"LSet"));
    fullCheck_ = dynamic_cast<qrngame::CGUICheckBox*>(GetChild(L"CheckFull"));
    wideCheck_ = dynamic_cast<qrngame::CGUICheckBox*>(GetChild(L"CheckWide"));
    cursorCheck_ = dynamic_cast<qrngame::CGUICheckBox*>(GetChild(L"CheckCursor"));
    BuildResolutionTexts();
    return result;
}

// One text per mode, in the order of g_modeList, so that index_ serves both lists. A mode of 1024
// by 768 reads "1024 X 768".
void COptionsMenu::BuildResolutionTexts() {
    resolutions_.clear();
    for (const qrncore::SDisplayMode& mode : g_modeList.Modes)
        resolutions_.push_back(qrncore::FormatWide(L"%i X %i", mode.Width, mode.Height));
}

// An index outside the texts, as with an empty mode list, blanks the label instead of reading past
// the vector.
void COptionsMenu::ShowResolution() {
    if (!resolutionLabel_) return;
    const bool valid = index_ >= 0 && index_ < static_cast<int>(resolutions_.size());
    resolutionLabel_->SetText(valid ? resolutions_[static_cast<size_t>(index_)] : std::wstring());
}

void COptionsMenu::OpenWindow(int fromGame) {
    fromGame_ = fromGame;
    // The display modes may have been read again since the form was loaded.
    if (static_cast<int>(resolutions_.size()) != g_modeList.GetCount()) BuildResolutionTexts();
    // The motion is chosen before the base starts the opening. State 2 is written after the base
    // call so that it is the one that stands; AnimateWindow turns it back into a plain opening for
    // each step.
    SetMotion(fromGame ? EWindowMotion::Drop : EWindowMotion::Dialog);
    CBaseWindow::OpenWindow();
    if (fromGame) animState_ = 2;

    // The sliders start from the live volumes, so that Update, which compares the two, has nothing
    // to pass on until the player moves one.
    if (musicSlider_) musicSlider_->SetValue(g_musikVolume);
    if (soundSlider_) soundSlider_->SetValue(g_soundVolume);
    if (ambienceSlider_) ambienceSlider_->SetValue(g_effectVolume);

    const int count = g_modeList.GetCount();
    index_ = FindModeIndex(g_currentUser.Width, g_currentUser.Height);
    // A profile size that is not in the list is replaced, in the profile itself, by the best
    // full-screen mode, and failing that the first entry is selected. With an empty list index_
    // becomes 0, which the later range checks still treat as no mode.
    if (index_ < 0 || index_ >= count) {
        g_currentUser.Width = g_bestFullscreenMode.Width;
        g_currentUser.Height = g_bestFullscreenMode.Height;
        index_ = FindModeIndex(g_currentUser.Width, g_currentUser.Height);
        if (index_ < 0 || index_ >= count) index_ = 0;
    }
    ShowResolution();
    if (fullCheck_) fullCheck_->SetCheck(g_videoParams.FullScreen);
    if (cursorCheck_) cursorCheck_->SetCheck(g_currentUser.UseWindowsCursor);
    if (wideCheck_) wideCheck_->SetCheck(g_videoParams.Wide);

    g_pendingVideoParams = g_videoParams;
    // Update writes the cursor choice straight into the profile as a preview, so the value from
    // before is kept here for Cancel and Credits.
    savedCursor_ = g_currentUser.UseWindowsCursor;
    // The player's own choices are held apart from the boxes, because RefreshVideoControls may
    // force a box to another value. They must be set before that call, which reads them.
    rememberedFull_ = g_videoParams.FullScreen;
    rememberedWide_ = g_videoParams.Wide;
    RefreshVideoControls();
}

void COptionsMenu::RefreshVideoControls() {
    if (!fullCheck_) return;
    const bool hasMode = index_ >= 0 && index_ < g_modeList.GetCount();
    const qrncore::SDisplayMode mode = hasMode ? g_modeList[index_] : qrncore::SDisplayMode{};
    // A mode whose window does not fit can be used in full screen only, so the box is ticked and
    // locked. rememberedFull_ is left alone: stepping on to a mode that fits brings the player's
    // own choice back.
    if (hasMode && WindowDoesNotFit(mode.Width, mode.Height)) {
        fullCheck_->SetEnable(0);
        fullCheck_->SetCheck(1);
    } else {
        fullCheck_->SetEnable(1);
        fullCheck_->SetCheck(rememberedFull_);
    }
    if (!wideCheck_) return;
    // The wide choice is open only in full screen with a mode of another shape than the desktop.
    // On a 1920 x 1080 desktop (1.778), 1024 x 768 (1.333) differs by 0.444 and enables the box;
    // 1280 x 720 has the same shape, so the box is ticked and locked. The full-screen box must be
    // settled first, since its state is read here.
    const float modeAspect = AspectOf(mode.Width, mode.Height);
    const float desktopAspect = AspectOf(g_desktopWidth, g_desktopHeight);
    if (fullCheck_->GetCheck() && hasMode && std::fabs(modeAspect - desktopAspect) > kAspectTolerance) {
        wideCheck_->SetEnable(1);
        wideCheck_->SetCheck(rememberedWide_);
    } else {
        wideCheck_->SetCheck(1);
        wideCheck_->SetEnable(0);
    }
}

int COptionsMenu::Update(float dt, qrngame::CMouseCursor* cursor) {
    // While the notice shows, it alone is updated: the window's animation, its controls and Escape
    // wait until it is gone.
    if (g_badWindowModeMenu && g_badWindowModeMenu->GetVisible()) {
        g_badWindowModeMenu->Update(dt, cursor);
        return 0;
    }
    // Disabled boxes are drawn at half opacity. This comes before the animation check, so it holds
    // while the window moves too.
    for (qrngame::CGUICheckBox* box : {fullCheck_, wideCheck_})
        if (box) box->SetAlpha(box->GetEnable() ? 1.0f : 0.5f);
    if (animState_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    // The values from before the children's update tell a click by the player from a value set by
    // RefreshVideoControls. Only a change of an enabled box is remembered, as a forced tick is not
    // a choice.
    const int fullBefore = fullCheck_ ? fullCheck_->GetCheck() : 0;
    const int wideBefore = wideCheck_ ? wideCheck_->GetCheck() : 0;
    const int result = qrngame::CGUIBaseObject::Update(dt, cursor);
    const bool fullChanged = fullCheck_ && fullCheck_->GetCheck() != fullBefore;
    if (fullChanged && fullCheck_->GetEnable()) rememberedFull_ = fullCheck_->GetCheck();
    // The wide choice is taken over before the refresh below, which sets the box from
    // rememberedWide_ and would otherwise undo a click of the same frame.
    if (wideCheck_ && wideCheck_->GetCheck() != wideBefore && wideCheck_->GetEnable())
        rememberedWide_ = wideCheck_->GetCheck();
    if (fullChanged) RefreshVideoControls();
    // A command run by the update above may have started the close. Without this return the
    // sliders and the cursor box, which still show the preview, would overwrite what Cancel or
    // Credits has just restored.
    if (animState_ != 0) return result;

    if (cursorCheck_) g_currentUser.UseWindowsCursor = cursorCheck_->GetCheck();
    const std::pair<qrngame::CGUISlider*, int> sliders[] = {
        {soundSlider_, qrngame::SOUND_GROUP_SOUND},
        {musicSlider_, qrngame::SOUND_GROUP_MUSIC},
        {ambienceSlider_, qrngame::SOUND_GROUP_EFFECTS},
    };
    // Only a slider that differs from the live volume is passed on, so the sound system and the
    // video player are not called every frame.
    for (const auto& [slider, group] : sliders)
        if (slider && slider->GetValue() != LiveVolume(group)) SetLiveVolume(group, slider->GetValue());
    // Escape is handled after the preview steps, so that they cannot overwrite the restored
    // settings in the same frame.
    if (IsEscPressed()) Cancel();
    return result;
}

int COptionsMenu::Render() {
    const int result = CBaseWindow::Render();
    if (g_badWindowModeMenu && g_badWindowModeMenu->GetVisible()) g_badWindowModeMenu->Render();
    return result;
}

void COptionsMenu::AnimateWindow(float dt) {
    // The drop and the pause motions run as an opening and a closing of the
    // motion chosen when the window opened or started to close.
    const int state = animState_;
    if (state != 2 && state != -2) {
        CBaseWindow::AnimateWindow(dt);
        return;
    }
    // The base steps states 1 and -1, so 2 becomes 1 and -2 becomes -1 for the call. If the motion
    // is still running afterwards, the original state is put back; if the step ended it, the 0
    // stays.
    animState_ = state / 2;
    CBaseWindow::AnimateWindow(dt);
    if (animState_ != 0) animState_ = state;
}

void COptionsMenu::CloseWindow(int fromGame) {
    SetMotion(fromGame ? EWindowMotion::Pause : EWindowMotion::Dialog);
    CBaseWindow::CloseWindow();
    // As in OpenWindow, the special state is set after the base call has started the plain close.
    if (fromGame) animState_ = -2;
    // The volumes are written as the close starts, whatever they are at that moment. A caller that
    // wants the preview dropped must restore the volumes before calling.
    std::wstring ini;
    GetIniPath(ini);
    IniWriteFloat(ini, kIniSectionGame, kIniKeySoundVolume, g_soundVolume);
    IniWriteFloat(ini, kIniSectionGame, kIniKeyMusikVolume, g_musikVolume);
    IniWriteFloat(ini, kIniSectionGame, kIniKeyEffectVolume, g_effectVolume);
}

// Starts the close, collects the video choices in g_pendingVideoParams, picks the next game state
// by comparing them with the current parameters, and last stores the volumes and the cursor in the
// profile.
void COptionsMenu::Apply() {
    CloseWindow(FromGame() ? 1 : 0);
    // Starting from the current parameters keeps the fields this window does not offer unchanged.
    g_pendingVideoParams = g_videoParams;
    if (index_ >= 0 && index_ < g_modeList.GetCount()) {
        const qrncore::SDisplayMode& mode = g_modeList[index_];
        g_pendingVideoParams.FullScreen = fullCheck_ ? fullCheck_->GetCheck() : g_videoParams.FullScreen;
        g_pendingVideoParams.Width = mode.Width;
        g_pendingVideoParams.Height = mode.Height;
        // The last listed rate is taken; a mode that lists none keeps the current rate.
        if (!mode.RefreshRates.empty()) g_pendingVideoParams.RefreshRate = mode.RefreshRates.back();
        g_pendingVideoParams.Wide = wideCheck_ ? wideCheck_->GetCheck() : g_videoParams.Wide;
        // In full screen the size is the desktop's: another one changes nothing.
        TakeDesktopSize(g_pendingVideoParams);
        // A change of full screen or size goes before a change of wide alone, and the new wide
        // value travels with it in g_pendingVideoParams. If only the box "CheckWide" differs, the
        // wide change starts; if none of these differ, the game returns at once. A different
        // refresh rate alone starts no change.
        if (g_pendingVideoParams.FullScreen != g_videoParams.FullScreen ||
            g_pendingVideoParams.Width != g_videoParams.Width || g_pendingVideoParams.Height != g_videoParams.Height)
            g_pendingGameState = kGameStateStartFullChange;
        else if (g_pendingVideoParams.Wide != g_videoParams.Wide)
            g_pendingGameState = kGameStateStartWideChange;
        else
            g_pendingGameState = g_returnGameState;
    } else {
        // No display mode to choose from: the screen stays as it is.
        QRN_LOG_WARNING(L"Options: no display modes are known; the video settings stay as they are.");
        g_pendingGameState = g_returnGameState;
    }
    // These are kept even when no display mode is known. The chosen resolution is not written to
    // the profile here; it stays in the pending parameters.
    if (cursorCheck_) g_currentUser.UseWindowsCursor = cursorCheck_->GetCheck();
    g_currentUser.SoundVolume = g_soundVolume;
    g_currentUser.MusikVolume = g_musikVolume;
    g_currentUser.EffectVolume = g_effectVolume;
    if (g_userList) g_userList->SaveCurrent(g_currentUser);
}

// The cursor comes from savedCursor_ because the preview changed the profile's own field. The
// volumes come from the profile, as their preview touched only the live values.
void COptionsMenu::RestoreProfileSettings() {
    g_currentUser.UseWindowsCursor = savedCursor_;
    SetLiveVolume(qrngame::SOUND_GROUP_SOUND, g_currentUser.SoundVolume);
    SetLiveVolume(qrngame::SOUND_GROUP_EFFECTS, g_currentUser.EffectVolume);
    SetLiveVolume(qrngame::SOUND_GROUP_MUSIC, g_currentUser.MusikVolume);
}

void COptionsMenu::CloseRestoring(EGameState requestedState) {
    RestoreProfileSettings();
    g_pendingGameState = requestedState;
    CloseWindow(FromGame() ? 1 : 0);
}

void COptionsMenu::Cancel() { CloseRestoring(g_returnGameState); }

void COptionsMenu::Credits() { CloseRestoring(kGameStateCredits); }

void COptionsMenu::PreviousResolution() {
    if (resolutions_.empty() || index_ <= 0) return;
    --index_;
    RefreshVideoControls();
    ShowResolution();
}

void COptionsMenu::NextResolution() {
    // The list does not wrap: with three modes, index 2 gives 2 + 1 >= 3 and the selection stays.
    // An empty list stops here too.
    if (index_ + 1 >= static_cast<int>(resolutions_.size())) return;
    ++index_;
    RefreshVideoControls();
    ShowResolution();
}

// A click on the locked box explains itself through the notice, which Update then serves alone
// until it closes.
void COptionsMenu::FullScreenClickedWhileDisabled() {
    if (g_badWindowModeMenu) g_badWindowModeMenu->Open();
}
