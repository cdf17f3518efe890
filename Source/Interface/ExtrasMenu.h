// The extras, open once the main game is completed: concept art (13
// pictures), the strategy guide (pages of text with up to three screenshots,
// in chapters) and wallpapers (9 pictures, each offered in two sizes, kept
// in the player's pictures folder and set on the desktop where it can be).
// Over the running game it offers the guide only. It fades in and out and
// closes with its own button; it requests no state.
//
// Split by job: ExtrasMenu.cpp (loading, opening, closing, the frame's
// dispatch), ExtrasMenuPictures.cpp (the two picture sections),
// ExtrasMenuGuide.cpp (the guide), ExtrasMenuRender.cpp (drawing) and
// SetWallpaper.cpp (the wallpaper operation).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Interface/BaseWindow.h"
#include "Interface/GuidePages.h"
#include "QRNCore/Texture.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

// One picture of a picture section. Models load while their section is open
// (the big one only while zoomed); a slot whose model is missing is logged
// once and then shows nothing and ignores clicks.
struct SExtrasPicture {
    std::unique_ptr<qrngame::CStaticObject3D> thumbnail;
    std::unique_ptr<qrngame::CStaticObject3D> big;
    std::unique_ptr<qrngame::CTriangleObject3D> trigger;
    qrnmath::Vec3f bigPosition;  // where the big picture rests, from its model
    float highlight = 0.0f;
    int hovered = 0;
    bool missing = false;     // thumbnail or trigger missing: logged, inert
    bool bigMissing = false;  // big picture missing: logged, no zoom

    SExtrasPicture();
    ~SExtrasPicture();
    SExtrasPicture(SExtrasPicture&&) noexcept;
    SExtrasPicture& operator=(SExtrasPicture&&) noexcept;
};

struct SPictureSection {
    const wchar_t* prefix = L"";  // "ST_concept" or "ST_wallpaper"
    std::vector<SExtrasPicture> pictures;
    int zoomed = -1;  // index, -1 none
    float progress = 0.0f;
    bool closing = false;
};

class CExtrasMenu : public CBaseWindow {
public:
    enum ESection { kConcept = 1, kGuide = 2, kWallpapers = 3 };

    explicit CExtrasMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CExtrasMenu() override;

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;

    using CBaseWindow::OpenWindow;
    // fromGame 1: over the running game, the guide only.
    virtual void OpenWindow(int fromGame);
    void OpenWindow() override { OpenWindow(0); }

    // State, for the game flow and tests.
    int GetSection() const { return section_; }
    int IsFromGame() const { return fromGame_; }
    const std::vector<SGuidePage>& GetPages() const { return pages_; }
    int GetPageIndex() const { return pageIndex_; }
    int GetPageLimit() const { return pageLimit_; }
    bool IsContentsShown() const { return contentsShown_; }
    const std::wstring& GetPageText() const { return pageText_; }
    const SPictureSection& GetConcept() const { return concept_; }
    const SPictureSection& GetWallpapers() const { return wallpapers_; }
    int GetZoomedScreenshot() const { return shotZoom_; }
    // The screenshot shown in a slot of this page (0 none or missing).
    int GetScreenshot(int slot) const { return shotShown_[slot]; }
    void ShowPage(int index);

protected:
    void OnAnimationStep(float e, bool opening) override;
    void OnCloseEnd() override;

private:
    // ExtrasMenu.cpp
    void EnterSection(int section);
    void UpdateSectionButtons(float dt, qrngame::CMouseCursor* cursor);
    bool AnythingZoomed() const;
    qrnmath::Vec3f CursorPoint(qrngame::CMouseCursor* cursor) const;
    bool IsCompleted() const;
    void HideChaptersBeyondGuide();
    // ExtrasMenuPictures.cpp
    void LoadSectionModels(SPictureSection& section);
    void UnloadSection(SPictureSection& section);
    bool LoadBig(SPictureSection& section, int index);
    void UpdatePictures(SPictureSection& section, float dt, qrngame::CMouseCursor* cursor);
    void UpdateWallpaperLabels(float dt, qrngame::CMouseCursor* cursor);
    void Unzoom(SPictureSection& section);
    // ExtrasMenuGuide.cpp
    void LoadScreenshotModels();
    void UpdateGuide(float dt, qrngame::CMouseCursor* cursor);
    void UpdateScreenshots(float dt, qrngame::CMouseCursor* cursor);
    void MoveNavigation(float dz);
    // ExtrasMenuRender.cpp
    void RenderChild(const wchar_t* name, float alphaFactor = 1.0f);
    void RenderPictures(const SPictureSection& section);
    void RenderGuide();

    SPictureSection concept_;
    SPictureSection wallpapers_;
    std::vector<SGuidePage> pages_;
    int pageIndex_ = 0;
    int pageLimit_ = 0;
    bool contentsShown_ = true;
    std::wstring marker_;
    std::wstring pageText_;
    // Screenshots of the page: textures, small models and their triggers,
    // the big model; per slot the number shown (0 none), highlight, hover.
    qrncore::CTexture shotTextures_[3];
    std::unique_ptr<qrngame::CStaticObject3D> shotSmall_[3];
    std::unique_ptr<qrngame::CTriangleObject3D> shotTriggers_[3];
    qrnmath::Vec3f shotSmallStart_[3];
    std::unique_ptr<qrngame::CStaticObject3D> shotBig_;
    qrnmath::Vec3f shotBigStart_;
    int shotShown_[3] = {0, 0, 0};
    float shotHighlight_[3] = {0.0f, 0.0f, 0.0f};
    int shotHovered_[3] = {0, 0, 0};
    int shotZoom_ = 0;  // 0 none, n zooming in on slot n - 1, -n zooming out
    float shotProgress_ = 0.0f;
    std::vector<int> shotsWarned_;  // screenshot numbers already logged missing

    int fromGame_ = 0;
    int section_ = kConcept;
    bool guideOn_ = false;
};

// Where the extras' models are.
constexpr const wchar_t* kExtrasModelFile = L"Extras_window.qrnm";
constexpr const wchar_t* kExtrasTriggerFile = L"Extras_window.qrnt";
constexpr int kConceptCount = 13;
constexpr int kWallpaperCount = 9;

// Sets the wallpaper at a data path (style 0 stretched, 1 tiled, 2 centred).
// Without force while the game runs full screen, with a desktop tool at
// hand, the picture is saved now and set when the player leaves the game
// (g_pendingWallpaper); otherwise it is saved and set now. Unless forced,
// the wallpaper notice then opens and says what happened.
void SetDesktopWallpaper(const std::wstring& path, int style, int force);

namespace qrncore {
class IWallpaperService;
}
// The service SetDesktopWallpaper uses; null: one for this process's
// desktop, made on first use.
void SetWallpaperService(std::shared_ptr<qrncore::IWallpaperService> service);
