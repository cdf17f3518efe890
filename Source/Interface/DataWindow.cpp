// The entry window's loading, opening, closing, input and drawing.
#include "Interface/DataWindow.h"

#include <cmath>
#include <cstdio>

#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TextManager.h"

namespace {

// Loads the entry window's models, starts its opening and closing, and handles its input and
// drawing. LoadProperty has to come first, as it finds the form's children and loads the frame
// parts. After that `state_` steers everything: OpenWindow sets 1 and CloseWindow sets -2, and
// while it isn't 0 Update hands each frame to AnimateWindow. State 0 means at rest, either open or
// hidden, and the visible flag tells which.
const wchar_t* const kWindowModels = L"Zozuvaredu.qrnm";
const wchar_t* const kPanelModels = L"AMBR_GP.qrnm";
// The order must match EPart, because LoadProperty stores name i in parts_[i]; a new part needs
// its name and its enum value at the same place.
const wchar_t* const kPartNames[] = {L"Alpha_sverhu",   L"Alpha_snizu",           L"S_vnutryanka",
                                     L"S_plankaSverhu", L"S_plankaSnizu",         L"A_lampochkiSverhuMigaut",
                                     L"A_lampochkiSnizuMigaut", L"A_poloskiMigaut"};

// The formats used here pad to two digits, so entry 3 asks for S_image_03.
std::wstring Numbered(const wchar_t* format, int number) {
    wchar_t text[32];
    std::swprintf(text, 32, format, number);
    return text;
}

// Gives null when loading returns zero or less, and the half-made object is freed on the way out.
// Callers keep the null and skip that part.
std::unique_ptr<qrngame::CStaticObject3D> LoadPart(qrngame::CGameCore* core, const wchar_t* file,
                                                   const std::wstring& name, unsigned long flags) {
    auto part = std::make_unique<qrngame::CStaticObject3D>(core);
    if (part->LoadModel(file, name, flags, 0) <= 0) return nullptr;
    return part;
}

// The cast yields null both for a missing child and for one that isn't a label, so either is
// passed over.
void SetText(qrngame::CGUIBaseObject* child, const std::wstring& text) {
    if (auto* label = dynamic_cast<qrngame::CGUILabel*>(child)) label->SetText(text);
}

void Draw(qrngame::CBaseObject* part) {
    if (part) part->Render();
}

}  // namespace

CDataWindow::CDataWindow(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent) : qrngame::CGUIForm(core, parent) {
    SetVisible(0);
}

CDataWindow::~CDataWindow() { Release(0); }

int CDataWindow::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    const int result = qrngame::CGUIForm::LoadProperty(element, index, flags);
    KorectOpornPoint2D({516.0f, 388.0f, 0.0f}, 1, 1);
    close_ = GetChild(L"BClose");
    title_ = GetChild(L"Title");
    text_ = GetChild(L"Text");
    state_ = 0;
    SetVisible(0);
    flags_ = flags;
    int missing = 0;
    // A missing part doesn't fail the load: its slot stays null, which drawing and posing check
    // for, and the form's own result is returned.
    for (int i = 0; i < kPartCount; ++i) {
        parts_[i] = LoadPart(GetCore(), kWindowModels, kPartNames[i], flags);
        missing += parts_[i] ? 0 : 1;
    }
    if (missing)
        QRN_LOG_WARNING(L"%s: %d parts of the entry window missing in %s; they are not drawn.",
                        GetFileName().c_str(), missing, kWindowModels);
    shade_ = LoadPart(GetCore(), kPanelModels, L"Alpha_ekran", 11);
    return result;
}

int CDataWindow::OpenWindow(const qrnmath::Vec3f& point, qrngame::CBaseObject* object, int entry) {
    ClearState();
    progress_ = 0.0f;
    state_ = 1;
    PlaySound(L"Otkrytie_okna");
    SetVisible(1);
    Load(2);
    start_ = point;
    // With an object the window later leaves toward a fixed point; without one it goes back to
    // where it came from.
    end_ = object ? qrnmath::Vec3f{-400.0f, 0.0f, -300.0f} : point;
    // Borrowed, not owned: the object must outlive the flight until Pose lets go of it.
    flying_ = object;
    entry_ = entry;
    picture_ = LoadPart(GetCore(), kWindowModels, Numbered(L"S_image_%.2d", entry), 11);
    if (!picture_)
        QRN_LOG_WARNING(L"Entry window: no picture %s in %s.", Numbered(L"S_image_%.2d", entry).c_str(),
                        kWindowModels);
    const qrngame::CTextManager* texts = GetCore() ? GetCore()->GetTextManager() : nullptr;
    // Without a text manager the labels are set to empty text, so the previous entry's words don't
    // remain.
    SetText(title_, texts ? texts->GetText(L"k_zozuvaredu", Numbered(L"t_Title_%.2d", entry)) : std::wstring());
    SetText(text_, texts ? texts->GetText(L"k_zozuvaredu", Numbered(L"t_Text_%.2d", entry)) : std::wstring());
    PlaySound(L"I_Vzyatie_fleshki");
    // A step of zero poses the frame at its start point at a tenth of its size, so the first
    // drawing doesn't show the last pose of an earlier opening.
    AnimateWindow(0.0f);
    return 1;
}

void CDataWindow::CloseWindow() {
    ClearState();
    // The content fade counts down from 1, and the opening left progress at 0.
    progress_ = 1.0f;
    state_ = -2;
    PlaySound(L"Zakrytie_okna");
    PlaySound(L"I_Zakrytie_fleshki");
}

int CDataWindow::Update(float dt, qrngame::CMouseCursor* cursor) {
    if (!GetVisible()) return 0;
    blinkTime_ += dt;
    // Swings between 0.6 and 1.0. It is computed before the state check because Pose uses it
    // during flights too.
    blink_ = 0.8f + 0.2f * std::sin(4.0f * blinkTime_);
    // The close button isn't updated while the window animates, so it can't be closed halfway.
    if (state_ != 0) {
        AnimateWindow(dt);
        return 0;
    }
    // Pose isn't called at rest, so the lamps' and stripes' alpha is set here.
    for (int part : {kTopLamps, kBottomLamps, kStripes})
        if (parts_[part]) parts_[part]->SetAlpha(blink_);
    if (close_) {
        close_->Update(dt, cursor);
        if (close_->GetEvent() & 0x10) CloseWindow();
    }
    return 0;
}

int CDataWindow::Render() {
    if (!GetVisible()) return 0;
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    Draw(shade_.get());
    Draw(flying_);
    if (render) render->SetZEnable(1);
    // The depth setting is on only for the shades, the inside and the stripes. What follows relies
    // on call order: the bars come after the picture, and the close button last.
    for (int part : {kTopShade, kBottomShade})
        if (parts_[part]) parts_[part]->RenderTruncateTexture();
    Draw(parts_[kInside].get());
    Draw(parts_[kStripes].get());
    if (render) render->SetZEnable(0);
    Draw(title_);
    Draw(text_);
    Draw(picture_.get());
    for (int part : {kTopBar, kBottomBar, kBottomLamps, kTopLamps}) Draw(parts_[part].get());
    Draw(close_);
    return 1;
}

// Lets go of the children's pointers before the base class releases the form, so none is left
// dangling. The flying object is only forgotten, not deleted.
int CDataWindow::Release(int flags) {
    for (auto& part : parts_) part.reset();
    shade_.reset();
    picture_.reset();
    flying_ = nullptr;
    close_ = title_ = text_ = nullptr;
    return qrngame::CGUIForm::Release(flags);
}
