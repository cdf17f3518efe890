// The main menu's construction, loading and release (see MainMenu.h).
#include "Interface/MainMenu.h"

#include <cstdio>

#include "Common/GameRandom.h"
#include "ParticleEngine/ParticleEffect.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/VideoObject3D.h"

namespace {

const wchar_t* const kMenuModelFile = L"AMBR_MM.qrnm";
const wchar_t* const kStartModelFile = L"AMBR_startscreen.qrnm";
const wchar_t* const kLineTexture = L"MM_Start_Screenline.tga";
constexpr unsigned long kModelFlags = 11;
constexpr unsigned long kFormFlags = 11;

const wchar_t* const kEffectFiles[] = {
    L"Data\\Particles\\AMBR_MM_play_button",   L"Data\\Particles\\AMBR_MM_options_button",
    L"Data\\Particles\\AMBR_MM_exit_button",   L"Data\\Particles\\AMBR_MM_change_button",
    L"Data\\Particles\\AMBR_MM_extras_button", L"Data\\Particles\\AMBR_MM_luchiExtras",
};

std::wstring Numbered(const wchar_t* format, int a, int b = -1) {
    wchar_t name[64];
    if (b < 0) {
        std::swprintf(name, std::size(name), format, a);
    } else {
        std::swprintf(name, std::size(name), format, a, b);
    }
    return name;
}

}  // namespace

CMainMenu::CMainMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent)
    : CBaseWindow(core, parent, EWindowMotion::Dialog) {
    anchorX_ = 512.0f;
    anchorY_ = 384.0f;
    AddCommand(L"MainBCExit", OnExit);
    AddCommand(L"MainBCChange", OnChange);
    AddCommand(L"MainBCPlay", OnPlay);
    AddCommand(L"MainBCOptions", OnOptions);
    AddCommand(L"MainBCExtras", OnExtras);
    stoneCount_.fill(kStoneFrames);
    for (auto& track : rayTracks_) qrngame::BuildFlickerTrack(track, 0.1f, 0.3f, 0.85f, 1.0f);
    rayTimer_ = 2.0f + 3.0f * Rand01();
}

CMainMenu::~CMainMenu() { CMainMenu::Release(0); }

std::unique_ptr<qrngame::CStaticObject3D> CMainMenu::LoadPart(const wchar_t* file, const std::wstring& name) const {
    auto model = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    // The model file names the file and the part in the log when it fails.
    if (!model->LoadModel(file, name, kModelFlags, 0)) return nullptr;
    return model;
}

void CMainMenu::LoadVideo() {
    video_ = std::make_unique<qrngame::CVideoObject3D>(GetCore());
    // The video's own sound track stays silent: "MM" is played by name.
    if (!video_->CreateClip(1024, 768, L"MM", L"MM.ogv", nullptr)) {
        video_.reset();
        return;
    }
    video_->SetLighting(false);
    video_->SetVolume(0.0f);
    video_->Play(0.0f);
    video_->Stop(0);
}

void CMainMenu::LoadEffects() {
    for (size_t i = 0; i < effects_.size(); ++i) {
        auto effect = std::make_unique<ParticleEngine::CParticleEffect>(GetCore());
        if (!effect->LoadEffect(kEffectFiles[i])) continue;
        effects_[i] = std::move(effect);
    }
    if (effects_[kButtons]) effects_[kButtons]->Stop(0);
}

long CMainMenu::Load(const std::wstring& fileName, unsigned long) {
    const long result = CBaseWindow::Load(fileName, kFormFlags);
    // Without its form the game does not start: nothing more to load.
    if (result < 0 || !GetCore()) return result;
    // 1. The intro video, waiting on its first picture.
    LoadVideo();
    // 2. The start screen's back and logo, and the logo's glint.
    start_[0] = LoadPart(kStartModelFile, L"startscreen_back");
    start_[1] = LoadPart(kStartModelFile, L"S_logoCE");
    logoGlint_ = LoadPart(kMenuModelFile, L"S_logoBlikCE");
    if (logoGlint_) logoGlint_->SetRender2D(0);
    // 3. The glint's line. The original stopped loading here when it was
    // missing; only the glint needs it.
    qrncore::CRenderSystem* render = GetCore()->GetRender();
    if (!render || !render->LoadTexture(kLineTexture, lineTexture_)) {
        QRN_LOG_ERROR(L"Start_Screen_line.tga");
        logoGlint_.reset();
    }
    // 4. The rest of the start screen and the menu's pictures.
    const wchar_t* const startRest[] = {L"S_loader_podlojka", L"Alpha_loader_shkala", L"S_loader_shkala",
                                        L"S_textClick"};
    for (int i = 0; i < 4; ++i) start_[static_cast<size_t>(2 + i)] = LoadPart(kStartModelFile, startRest[i]);
    back_ = LoadPart(kMenuModelFile, L"Main_menu_back");
    logo_ = LoadPart(kMenuModelFile, L"S_logoCE");
    sunFurniture_ = LoadPart(kMenuModelFile, L"S_solnceMebel");
    // 5. The stones: slot j of group g holds frame 64 - j.
    for (int g = 0; g < kStoneGroups; ++g) {
        for (int j = 0; j < kStoneFrames; ++j) {
            Model& slot = stones_[static_cast<size_t>(g)][static_cast<size_t>(j)];
            slot = LoadPart(kMenuModelFile, Numbered(L"A_kamen%i_%.2d", g + 1, kStoneFrames - j));
            if (slot) slot->SetRender2D(0);
        }
    }
    // 6. Rays and the screen glint.
    for (int k = 0; k < kRays; ++k) rays_[static_cast<size_t>(k)] = LoadPart(kMenuModelFile, Numbered(L"A_solnceAnim_%.2d", k + 1));
    for (int i = 0; i < kScreenGlintFrames; ++i)
        screenGlint_[static_cast<size_t>(i)] = LoadPart(kMenuModelFile, Numbered(L"O_ekranBlik_%.2d", i + 1));
    // 7. The buttons' glows.
    LoadEffects();
    return result;
}

int CMainMenu::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    // The base anchors the form at (512, 384) (set in the constructor).
    const int result = CBaseWindow::LoadProperty(element, index, flags);
    for (int i = 0; i < kRestChildren; ++i) {
        qrngame::CGUIBaseObject* child = GetChild(kSlidingChildren[i]);
        sliding_[static_cast<size_t>(i)] = child;
        if (child) rest_[static_cast<size_t>(i)] = child->GetPosition3D();
    }
    return result;
}

int CMainMenu::UnLoad(unsigned long flags) {
    auto unload = [flags](Model& model) {
        if (model) model->UnLoad(flags);
    };
    for (Model* model : {&back_, &logo_, &sunFurniture_, &logoGlint_}) unload(*model);
    for (auto& group : stones_)
        for (Model& frame : group) unload(frame);
    for (Model& ray : rays_) unload(ray);
    for (Model& part : start_) unload(part);
    for (Model& frame : screenGlint_) unload(frame);
    return CBaseWindow::UnLoad(flags);
}

int CMainMenu::Release(int flags) {
    for (Model* model : {&back_, &logo_, &sunFurniture_, &logoGlint_}) model->reset();
    for (auto& group : stones_)
        for (Model& frame : group) frame.reset();
    for (Model& ray : rays_) ray.reset();
    for (Model& part : start_) part.reset();
    for (Model& frame : screenGlint_) frame.reset();
    video_.reset();
    for (Effect& effect : effects_) effect.reset();
    lineTexture_.Release();
    sliding_.fill(nullptr);  // the children go with the form
    return CBaseWindow::Release(flags);
}

const qrngame::CStaticObject3D* CMainMenu::GetStoneFrame(int group, int slot) const {
    if (group < 0 || group >= kStoneGroups || slot < 0 || slot >= kStoneFrames) return nullptr;
    return stones_[static_cast<size_t>(group)][static_cast<size_t>(slot)].get();
}
