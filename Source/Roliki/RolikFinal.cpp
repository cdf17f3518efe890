// Loading, starting and releasing of the final clip (see RolikFinal.h).
#include "Roliki/RolikFinal.h"

#include "Logic/Logic.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GUIForm.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"
#include "QRNGame/VideoObject3D.h"

namespace {

// How far below its place in the form the closing text starts.
constexpr float kTextStartDepth = 650.0f;

// Takes the pointer by reference and nulls it, so a second call on the same field does nothing.
template <class T>
void DeleteOwned(T*& object) {
    if (object) object->Release(0);
    delete object;
    object = nullptr;
}

}  // namespace

CRolikFinal::CRolikFinal(qrngame::CGameCore* core, const std::wstring& name, const std::wstring& file)
    : CBaseRolik(core, name, file) {}

// The base destructor calls only CBaseRolik::Release, which knows nothing of the parts and the
// form, so they are freed here first.
CRolikFinal::~CRolikFinal() { CRolikFinal::Release(0); }

int CRolikFinal::Load(unsigned long /*flags*/) { return 1; }
// Loaded is left as it is, so after a good load IsLoaded stays true and the next play goes through
// Load without reading the file.
int CRolikFinal::UnLoad(unsigned long /*flags*/) { return 1; }

long CRolikFinal::ReInit() {
    if (TextForm) TextForm->ReInit();
    return 0;
}

// The 0 is fixed in the key, so the pattern holds for one-digit numbers. Without a text manager
// the result is just the five separators.
std::wstring CRolikFinal::JoinClosingTexts(qrngame::CGameCore* core) {
    qrngame::CTextManager* texts = core ? core->GetTextManager() : nullptr;
    std::wstring joined;
    for (int i = 1; i <= 6; ++i) {
        if (i > 1) joined += L"\n\n";
        const std::wstring key = L"t_final_text_0" + std::to_wstring(i);
        if (texts) joined += texts->GetText(L"Video", key);
    }
    return joined;
}

qrngame::CStaticObject3D* CRolikFinal::LoadPart(const wchar_t* name) {
    auto* part = new qrngame::CStaticObject3D(GetCore());
    if (part->LoadModel(kFinalRolikModels, name, 11, 0) > 0) return part;
    QRN_LOG_ERROR(L"Final clip: no model %s in %s; it is not drawn", name, kFinalRolikModels);
    delete part;
    return nullptr;
}

int CRolikFinal::LoadFromXML(const std::wstring& file, unsigned long flags) {
    SceneTime = 0.0f;
    Clicked = 0;
    // Releases the models and the form of an earlier load as well.
    CBaseRolik::LoadFromXML(file, flags);
    DeleteOwned(TextForm);
    TextLabel = nullptr;
    TextForm = new qrngame::CGUIForm(GetCore());
    // Fails below 0, unlike a model load, which succeeds only above 0 (LoadPart).
    if (TextForm->Load(kFinalRolikForm, 3) < 0) {
        QRN_LOG_ERROR(L"Final clip: form %s did not load; no closing texts", kFinalRolikForm);
        DeleteOwned(TextForm);
    } else {
        TextLabel = dynamic_cast<qrngame::CGUILabel*>(TextForm->GetChild(L"Text"));
        if (TextLabel) {
            // Render adds 24 per unit of SceneTime and takes it off again, so this one shift per
            // load serves each playing: the text is back at its place in the form at about 27.1
            // (650 / 24).
            TextLabel->AddPositionZ3D(-kTextStartDepth);
            TextLabel->SetText(JoinClosingTexts(GetCore()));
        } else {
            QRN_LOG_ERROR(L"Final clip: form %s has no label Text; no closing texts", kFinalRolikForm);
        }
    }
    BlackRect = LoadPart(L"Back_black_rect");
    LogoGlint = LoadPart(L"S_logoBlik");
    if (LogoGlint) LogoGlint->SetRender2D(0);
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    // RenderGlint asks IsEmpty, so a failed load has to leave the texture empty.
    if (!render || !render->LoadTexture(kFinalRolikScreenLine, ScreenLineTexture, true)) ScreenLineTexture.Release();
    Logo = LoadPart(L"S_logo");
    TheEnd = LoadPart(L"S_textTheEnd");
    ClickText = LoadPart(L"S_textClick");
    return 1;
}

// Also called from within a reload, since CBaseRolik::LoadFromXML calls Release virtually:
// whatever LoadFromXML makes here has to be made after that call.
int CRolikFinal::Release(int flags) {
    DeleteOwned(BlackRect);
    DeleteOwned(Logo);
    DeleteOwned(LogoGlint);
    DeleteOwned(TheEnd);
    DeleteOwned(ClickText);
    TextLabel = nullptr;
    DeleteOwned(TextForm);
    ScreenLineTexture.Release();
    return CBaseRolik::Release(flags);
}

int CRolikFinal::Restart() {
    SceneTime = 0.0f;
    Clicked = 0;
    CBaseRolik::Start();
    if (Video) {
        Video->Stop(0);
        // Unlike the other clips, the closing sequence is heard through the
        // video's own sound track.
        Video->SetVolume(1.0f);
        if (Loop) {
            Video->PlayLoop(0.0f);
        } else {
            Video->Play(0.0f);
        }
        Video->Update(0.0f, nullptr);
    }
    return 0;
}

int CRolikFinal::Start() {
    // The glint is drawn only below 1.0 and the timer falls by 0.2 per unit from SceneTime 54 on,
    // so the first one shows at about 54.5.
    GlintTimer = 1.1f;
    Restart();
    // Once per play, whether the story's end or this clip gets there first.
    if (CLogic* logic = StoryLogic(Context())) {
        logic->RecordGameCompleted();
    } else {
        QRN_LOG_ERROR(L"Final clip: no story controller to record the completion");
    }
    return 0;
}
