// CRolikFinal, the final clip ("FinalLoop"): the clip that closes the main
// game. Over its video (heard through the video's own sound track, unlike
// every other clip) a black window of closing texts scrolls upward, the
// logo grows in, flashes and carries a glint, "The End" and a prompt to
// click fade in, three named sounds start at fixed moments, and the first
// click after SceneTime 56.3 ends the clip. Starting it records that the
// current player completed the game.
//
// Timeline in SceneTime (which runs at a sixth of the speed up to 0.5, so
// the first half unit lasts about three seconds): 0-5 the black window
// fades in; texts scroll throughout, 24 units per unit; 50-55 the window
// fades out; 50-53 the logo grows in (overshooting to 1.2); 53-54 it
// flashes; from 54 the glint runs and "The End" fades in (54-56); 56-58
// the click prompt fades in; after 56.3 a click anywhere leaves and the
// clip overlay's skip button goes (once no press begun on it is held).
//
// Its assets (docs/formats.md): the form "Data\Interface\FinalRolik.xml"
// with the label "Text", the five parts of "Final_text_window.QRNM", the
// texture "MM_Start_Screenline.tga", the texts "t_final_text_01" to
// "t_final_text_06" of the group "Video", and the sounds "AS_Nature",
// "track03" and "FinalText". Whatever is missing is logged and not drawn;
// the clip still plays and can be clicked away.
//
// Once loaded the final clip keeps its video, models and form: Load and
// UnLoad change nothing; Release or a reload frees them.
//
// Split into files by job: RolikFinal.cpp (loading, starting, releasing),
// RolikFinalPlay.cpp (the frame and the drawing).
#pragma once

#include <memory>
#include <string>

#include "QRNCore/Texture.h"
#include "Roliki/BaseRolik.h"

namespace qrngame {
class CGUIForm;
class CGUILabel;
class CStaticObject3D;
}  // namespace qrngame

class CRolikFinal : public CBaseRolik {
public:
    CRolikFinal(qrngame::CGameCore* core, const std::wstring& name, const std::wstring& file);
    ~CRolikFinal() override;

    int Load(unsigned long flags) override;
    using CBaseRolik::Load;
    int UnLoad(unsigned long flags) override;
    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    long ReInit() override;
    int LoadFromXML(const std::wstring& file, unsigned long flags) override;
    int Start() override;
    // Start without the glint's restart and without recording the
    // completion; not called by the game.
    virtual int Restart();

    float SceneTime = 0.0f;
    int Clicked = 0;
    qrngame::CStaticObject3D* BlackRect = nullptr;  // owned
    qrngame::CStaticObject3D* Logo = nullptr;       // owned
    qrngame::CStaticObject3D* LogoGlint = nullptr;  // owned, drawn in 3D
    float GlintTimer = 0.0f;
    qrncore::CTexture ScreenLineTexture;
    qrngame::CGUIForm* TextForm = nullptr;     // owned
    qrngame::CGUILabel* TextLabel = nullptr;   // borrowed from TextForm
    qrngame::CStaticObject3D* TheEnd = nullptr;     // owned
    qrngame::CStaticObject3D* ClickText = nullptr;  // owned

    // The closing text: the six texts with an empty line between them.
    static std::wstring JoinClosingTexts(qrngame::CGameCore* core);

private:
    qrngame::CStaticObject3D* LoadPart(const wchar_t* name);
    void StopTimedSounds();
    void StartTimedSound(const wchar_t* name, bool loop);
    void RenderGlint();
};

// The final clip's fixed names.
constexpr const wchar_t* kFinalRolikForm = L"Data\\Interface\\FinalRolik.xml";
constexpr const wchar_t* kFinalRolikModels = L"Final_text_window.QRNM";
constexpr const wchar_t* kFinalRolikScreenLine = L"MM_Start_Screenline.tga";
constexpr const wchar_t* kFinalSoundNature = L"AS_Nature";
constexpr const wchar_t* kFinalSoundTrack = L"track03";
constexpr const wchar_t* kFinalSoundText = L"FinalText";
// The glint's render setting and the one it goes back to.
constexpr const wchar_t* kGlintSeting = L"MT_TEXTURE_ALPHA_SMOOTH_SECONDTEX_MULTALPHA";
constexpr const wchar_t* kGlintSetingAfter = L"MT_TEXTURE_ALPHA_SMOOTH";
