// The game panel's construction, loading, re-initialisation and release.
#include <cstdint>
#include <cstdio>
#include <utility>

#include "Shell/AppConfig.h"
#include "Interface/DialogTrack.h"
#include "Interface/GamePanel.h"
#include "Interface/PredmetMenu.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GUILabel.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Texture.h"
#include "QRNGame/ParticleSystem.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

// The cast through int32_t makes this -2147467259 even where long has 64 bits, so a test for "< 0"
// sees the failure.
constexpr long kFail = static_cast<int32_t>(0x80004005u);  // E_FAIL
const wchar_t* const kPanelModels = L"AMBR_GP.qrnm";
const wchar_t* const kPanelTriggers = L"AMBR_GP.qrnt";

// A model of the panel's file, or null (logged) when it is not there.
std::unique_ptr<qrngame::CStaticObject3D> LoadPart(qrngame::CGameCore* core, const wchar_t* file,
                                                   const std::wstring& name, const wchar_t* failure = nullptr) {
    auto model = std::make_unique<qrngame::CStaticObject3D>(core);
    if (model->LoadModel(file, name, 11, 0)) return model;
    // The failure text picks the log level: with it a miss is an error, without it a warning. The
    // caller gets null either way and has to test for it.
    if (failure)
        QRN_LOG_ERROR(L"%s (%s in %s)", failure, name.c_str(), file);
    else
        QRN_LOG_WARNING(L"Game panel: no model %s in %s", name.c_str(), file);
    return nullptr;
}

// Works as LoadPart does, for the shapes the cursor is tested against; a miss is logged as an
// error here and gives null.
std::unique_ptr<qrngame::CTriangleObject3D> LoadTrigger(qrngame::CGameCore* core, const wchar_t* file,
                                                        const wchar_t* name, const wchar_t* failure) {
    auto trigger = std::make_unique<qrngame::CTriangleObject3D>(core);
    if (trigger->LoadModel(file, name, 9, 0)) return trigger;
    QRN_LOG_ERROR(L"%s (%s in %s)", failure, name, file);
    return nullptr;
}

// The format must take exactly one int, and the result has to fit 63 characters and the
// terminator. "L_Hog_L%i" with 8 gives "L_Hog_L8"; "O_blikHint_%.2d" with 1 gives "O_blikHint_01".
std::wstring Numbered(const wchar_t* format, int number) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, number);
    return buffer;
}

}  // namespace

// The acceleration of the last UpdateInScene call that had a cursor, kept so that the next one can
// tell a change of direction. Release leaves it alone, so it outlives a reload of the panel.
float g_panelSlideAcceleration = 0.0f;

// The item slots are made once, up front, and Release empties them without removing them. Code may
// therefore dereference items_[i] for an index below kMaxItems without a null test, whether the
// place is filled or not.
CGamePanel::CGamePanel(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent) : qrngame::CGUIForm(core, parent) {
    items_.reserve(kMaxItems);
    for (int i = 0; i < kMaxItems; ++i) items_.push_back(std::make_unique<SPanelItem>());
    // Indexed like particles_: systems 0 and 2 get no capacity, 1 and 3 get 1000. The getters at
    // the end of the file hand out 0 and 1 for the scene, 2 and 3 for the region.
    const int capacities[4] = {0, 1000, 0, 1000};
    for (int i = 0; i < 4; ++i) {
        particles_[static_cast<size_t>(i)] = std::make_unique<qrngame::CParticleSystem>(core);
        particles_[static_cast<size_t>(i)]->Init(capacities[i]);
    }
}

// Release does not drop the item menu, so it goes here first. The qualified call names this
// class's own Release, which is also as far as a virtual call could reach from a destructor.
CGamePanel::~CGamePanel() {
    predmetMenu_.reset();
    CGamePanel::Release(0);
}

// Fills the borrowed child pointers, so it can run only after the form has loaded. A child the
// layout lacks stays null, and the drawing code tests for that. Release nulls these pointers
// before the form frees the children.
void CGamePanel::LookUpChildren() {
    // The cast gives null both for a missing child and for one that is not a label, so one null
    // test covers both cases.
    const auto label = [this](const wchar_t* name) { return dynamic_cast<qrngame::CGUILabel*>(GetChild(name)); };
    lGhost_ = GetChild(L"LGhost");
    lGhost2_ = GetChild(L"LGhost2");
    podlojkaNiz_ = GetChild(L"gp_podlojka_niz");
    podlojka_ = GetChild(L"gp_podlojka");
    leftSide_ = GetChild(L"gp_left_side");
    rightSide_ = GetChild(L"gp_right_side");
    verh_ = GetChild(L"gp_verh");
    bDnevnik_ = GetChild(L"BDnevnik");
    bMap_ = GetChild(L"BMap");
    bDnevnikClose_ = GetChild(L"BDnevnikClose");
    bRight_ = GetChild(L"BRight");
    bLeft_ = GetChild(L"BLeft");
    bMenu_ = GetChild(L"BMenu");
    bHint_ = GetChild(L"BHint");
    bSkip_ = GetChild(L"BSkip");
    bSkipDialog_ = GetChild(L"BSkipDialog");
    lOstalos_ = label(L"LOstalos");
    lInventory_ = label(L"LInventory");
    lTipsMiniGame_ = label(L"LTipsMiniGame");
    lTextMiniGame_ = label(L"LTextMiniGame");
    lTextDialog_ = label(L"LTextDialog");
    for (int i = 0; i < 8; ++i) {
        const std::wstring name = Numbered(L"L_Hog_L%i", i + 1);
        qrngame::CGUILabel* place = label(name.c_str());
        hogLabels_[static_cast<size_t>(i)] = place;
        SHogListEntry& entry = hogList_[static_cast<size_t>(i)];
        // Starts the entry from its defaults, because Release clears just the label pointer and
        // the other fields would carry over from the previous load.
        entry = SHogListEntry{};
        entry.label = place;
        if (place)
            entry.home = place->GetPosition3D();
        else
            QRN_LOG_WARNING(L"Game panel: no label %s; that place of the hidden-object list is not shown.",
                            name.c_str());
    }
    lMoveText_ = GetChild(L"L_MoveText");
    // With the guide switched off the button stays null, and Render then leaves it out.
    bStrategy_ = ConfigApp.IsGuideOn() ? GetChild(L"BStrategy") : nullptr;
    // Render draws these labels at their home plus the strip's slide, so the homes are taken here
    // as the layout gives them.
    if (lTextMiniGame_) homeTextMiniGame_ = lTextMiniGame_->GetPosition3D();
    if (lInventory_) homeInventory_ = lInventory_->GetPosition3D();
    ostalosText_ = lOstalos_ ? lOstalos_->GetText() : std::wstring();
}

// Loads the button faces, their covers and the full-screen models. Each cover is set five units
// above its lit face on Y, 805 over 800 for the hint and 905 over 900 for the skip; a change to
// one height needs the same change to the other.
void CGamePanel::LoadPanelModels() {
    qrngame::CGameCore* core = GetCore();
    zaglushkaMap_ = LoadPart(core, kPanelModels, L"Zaglushka_map");
    hintDis_ = LoadPart(core, kPanelModels, L"B_hint_dis");
    hintDef_ = LoadPart(core, kPanelModels, L"B_hint_def");
    if (hintDef_) hintDef_->SetPositionY3D(800.0f);
    alphaHint_ = LoadPart(core, kPanelModels, L"Alpha_hint");
    // The covers stay in the interface's space (drawn 2D, as every model
    // loaded here): a cover is a depth mask over the lit face, which is drawn
    // there, so it must be too. In the scene's camera it masked nothing and a
    // charging button looked fully lit while it took no press.
    if (alphaHint_) alphaHint_->SetPositionY3D(805.0f);
    skipDis_ = LoadPart(core, kPanelModels, L"B_skip_dis");
    skipDef_ = LoadPart(core, kPanelModels, L"B_skip_def");
    if (skipDef_) skipDef_->SetPositionY3D(900.0f);
    alphaSkip_ = LoadPart(core, kPanelModels, L"Alpha_skip");
    if (alphaSkip_) alphaSkip_->SetPositionY3D(905.0f);
    // A screen that failed stays null and no copies of nothing are made:
    // every borrower tests for null.
    darkScreen_ = LoadPart(core, kPanelModels, L"Alpha_ekran", L"Load game panel Alpha_ekran");
    // The model is read from the file once and the other three screens are built from its mesh.
    // The position belongs to the object and not to the mesh, so it is copied separately.
    if (darkScreen_) {
        for (auto* copy : {&darkScreen2_, &darkScreen3_, &darkScreen4_}) {
            *copy = std::make_unique<qrngame::CStaticObject3D>(core);
            (*copy)->GetMesh()->Clone(*darkScreen_->GetMesh(), 2);
            (*copy)->SetPosition3D(darkScreen_->GetPosition3D());
        }
    }
    holeOverlay_ = LoadPart(core, kPanelModels, L"Dirka", L"Load game panel Dirka");
}

// Checks what Load left behind and loads no panel part itself, so it must be called after Load.
// Load returns 0 even when these two models are missing; this method is what reports them as
// fatal. A missing file is tested first and gives one message instead of one for each model.
bool CGamePanel::HasNeededModels() const {
    if (!qrncore::GetModelFile(kPanelModels)) {
        QRN_LOG_ERROR(L"Game panel: its model file %s is missing or unreadable; the game cannot start without it.",
                      kPanelModels);
        return false;
    }
    // The loop goes on after a miss, so that one run logs both names when both are absent.
    bool whole = true;
    for (const auto& [model, name] :
         {std::pair{darkScreen_.get(), L"Alpha_ekran"}, std::pair{holeOverlay_.get(), L"Dirka"}}) {
        if (model) continue;
        QRN_LOG_ERROR(L"Game panel: its model file %s has no readable model %s; the game cannot start without it.",
                      kPanelModels, name);
        whole = false;
    }
    return whole;
}

// May be called again on a loaded panel, since it releases the old contents first. It fails only
// when the form or the item menu does not load; other missing models, triggers, effects and
// textures are logged and the panel works without them.
long CGamePanel::Load(const std::wstring& fileName, unsigned long flags) {
    Release(0);
    if (qrngame::CGUIForm::Load(fileName, flags) < 0) {
        QRN_LOG_ERROR(L"Init form game panel (%s)", fileName.c_str());
        return kFail;
    }
    LookUpChildren();
    LoadPanelModels();
    // Release keeps the old menu, so on a reload this assignment is what destroys it.
    predmetMenu_ = std::make_unique<CPredmetMenu>(GetCore());
    if (predmetMenu_->Load(L"Data\\Interface\\PredmetMenu.xml", 3) < 0) {
        QRN_LOG_ERROR(L"Load predmet menu. (Data\\Interface\\PredmetMenu.xml)");
        // Drops the half-loaded menu, so that ShowItemMenu, UpdateItemMenu and RenderItemMenu find
        // null and do nothing.
        predmetMenu_.reset();
        return kFail;
    }
    ScrollItems(firstVisible_);
    qrngame::CGameCore* core = GetCore();
    // Indexes count from 0 but the names from 01: frame 0 is O_DnevnikAnim_01 and frame 15 is
    // O_DnevnikAnim_16. The glint frames below follow the same rule, 01 to 07.
    for (int i = 0; i < 16; ++i)
        diaryFrames_[static_cast<size_t>(i)] = LoadPart(core, kPanelModels, Numbered(L"O_DnevnikAnim_%.2d", i + 1));
    for (int i = 0; i < 7; ++i)
        glintFrames_[static_cast<size_t>(i)] = LoadPart(core, kPanelModels, Numbered(L"O_blikHint_%.2d", i + 1));
    dnevnikCloseSel_ = LoadPart(core, kPanelModels, L"B_dnevnikClose_sel");
    trigger02_ = LoadTrigger(core, kPanelTriggers, L"Kursor_panel_02_T", L"Load game panel Kursor_panel_T");
    trigger03_ = LoadTrigger(core, kPanelTriggers, L"Kursor_panel_03_T", L"Load game panel Kursor_panel_T");
    trigger01_ = LoadTrigger(core, kPanelTriggers, L"Kursor_panel_01_T", L"Load game panel Kursor_panel_T");
    // The strip's own trigger follows the strip, which starts closed.
    if (trigger02_) trigger02_->SetPosition3D({0.0f, 0.0f, slideOffset_});
    dialogBarTop_ = LoadPart(core, L"Rolik_interface.qrnm", L"Rolik_interface_01");
    dialogBarBottom_ = LoadPart(core, L"Rolik_interface.qrnm", L"Rolik_interface_02");
    LoadPanelEffects();
    ghostWindowBack_ = LoadPart(core, L"ghost_window.qrnm", L"ghost_window_back", L"Load ghost_window_back");
    closeWindowTrigger_ = LoadTrigger(core, L"ghost_window.qrnt", L"Close_window_T", L"Load T ghost_window_back");
    // Without a core or a renderer the arrow textures are simply not loaded, and Load still
    // succeeds.
    if (qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr) {
        for (auto [name, texture] : {std::pair{L"Strelki_system.tga", &arrowSystemTexture_},
                                     std::pair{L"Strelki.tga", &arrowTexture_}}) {
            if (!render->LoadTexture(name, *texture, true)) QRN_LOG_ERROR(L"Game panel: texture %s", name);
        }
    }
    return 0;
}

// Loads the hint's sparks and the two notebook effects. One that is missing becomes null, and
// Render skips it.
void CGamePanel::LoadPanelEffects() {
    qrngame::CGameCore* core = GetCore();
    const auto effect = [core](const wchar_t* file) {
        auto made = std::make_unique<ParticleEngine::CParticleEffect>(core);
        if (made->LoadEffect(file)) {
            // Each effect waits until it is asked to run.
            made->Stop(1);
            return made;
        }
        QRN_LOG_WARNING(L"Game panel: no effect %s; it is left out.", file);
        return std::unique_ptr<ParticleEngine::CParticleEffect>();
    };
    hintEffects_[0] = effect(L"Data\\Particles\\AMbr Hint");
    // Only the first effect is read from disk; the others are clones whose raw pointers are taken
    // over here. The test of element 0 ends the loop at once when there is nothing to clone.
    for (size_t i = 1; i < hintEffects_.size() && hintEffects_[0]; ++i) {
        hintEffects_[i].reset(hintEffects_[0]->Clone());
        if (hintEffects_[i]) hintEffects_[i]->Stop(1);
    }
    bloknot_ = effect(L"Data\\Particles\\Bloknot");
    bloknot2_ = effect(L"Data\\Particles\\Bloknot2");
    // The helper has just stopped these two, so they are started again here. They run from the
    // load on, but Render draws them only while diaryFlash_ is above 0.01.
    if (bloknot_) bloknot_->Start(1);
    if (bloknot2_) bloknot2_->Start(1);
}

// The item menu is a separate object held by the panel, so it gets its own call after the form's.
// Places of the hidden-object list without a label are skipped.
long CGamePanel::ReInit() {
    qrngame::CGUIForm::ReInit();
    if (predmetMenu_) predmetMenu_->ReInit();
    for (qrngame::CGUILabel* label : hogLabels_)
        if (label) label->ReInit();
    return 0;
}

// Runs from both Load and the destructor, so it must also work on a panel that holds nothing yet.
// The item slots, the particle systems and the item menu survive it. The form's own Release comes
// last, once the pointers to its children are cleared.
int CGamePanel::Release(int flags) {
    arrowSystemTexture_.Release();
    arrowTexture_.Release();
    for (auto* model : {&darkScreen_, &darkScreen2_, &darkScreen3_, &darkScreen4_, &holeOverlay_, &zaglushkaMap_,
                        &hintDis_, &hintDef_, &alphaHint_, &skipDis_, &skipDef_, &alphaSkip_, &ghostWindowBack_,
                        &dnevnikCloseSel_, &dialogBarTop_, &dialogBarBottom_})
        model->reset();
    for (auto& frame : diaryFrames_) frame.reset();
    for (auto& frame : glintFrames_) frame.reset();
    // Only the models are freed; with count_ set to 0 below, the remaining slots count as empty
    // places.
    for (auto& item : items_) item->model.reset();
    trigger01_.reset();
    trigger02_.reset();
    trigger03_.reset();
    closeWindowTrigger_.reset();
    // Cleared along with the item models, so that Render does not try to draw a returning item
    // after the release.
    carriedModel_ = nullptr;
    returningModel_ = nullptr;
    count_ = 0;
    // The children go with the form.
    podlojkaNiz_ = podlojka_ = leftSide_ = rightSide_ = verh_ = bDnevnik_ = bMap_ = bDnevnikClose_ = nullptr;
    bRight_ = bLeft_ = bMenu_ = bHint_ = bSkip_ = bSkipDialog_ = bStrategy_ = lGhost_ = lGhost2_ = lMoveText_ =
        nullptr;
    lOstalos_ = lInventory_ = lTipsMiniGame_ = lTextMiniGame_ = lTextDialog_ = nullptr;
    hogLabels_.fill(nullptr);
    for (SHogListEntry& entry : hogList_) entry.label = nullptr;
    for (auto& effect : hintEffects_) effect.reset();
    bloknot_.reset();
    bloknot2_.reset();
    flights_.clear();
    hintedObject_ = markObject_ = portalModel_ = nullptr;
    return qrngame::CGUIForm::Release(flags);
}

// The caller borrows these five models. They are null before Load, after Release and when the
// model could not be read, so a pointer must be fetched again after a reload.
qrngame::CStaticObject3D* CGamePanel::GetDarkScreen() { return darkScreen_.get(); }
qrngame::CStaticObject3D* CGamePanel::GetDarkScreen2() { return darkScreen2_.get(); }
qrngame::CStaticObject3D* CGamePanel::GetDarkScreen3() { return darkScreen3_.get(); }
qrngame::CStaticObject3D* CGamePanel::GetDarkScreen4() { return darkScreen4_.get(); }
qrngame::CStaticObject3D* CGamePanel::GetHoleOverlay() { return holeOverlay_.get(); }
// These come from the constructor and Release does not touch them, so they are there before Load
// and stay the same across a reload.
qrngame::CParticleSystem* CGamePanel::GetSceneParticles() { return particles_[0].get(); }
qrngame::CParticleSystem* CGamePanel::GetSceneParticles2() { return particles_[1].get(); }
qrngame::CParticleSystem* CGamePanel::GetRegionParticles() { return particles_[2].get(); }
qrngame::CParticleSystem* CGamePanel::GetRegionParticles2() { return particles_[3].get(); }
