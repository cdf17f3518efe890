// CDnevnik, the diary: a book that opens over the current scene. Its main
// layer shows the player's notes as two-page spreads (each note a form of
// its own, "Data\Interface\Note\" + name + ".xml"), turned with two arrows;
// its second layer is the encyclopedia, a grid of 18 cells with the pictures
// of the entries found, in the order found; a cell opens the entry window.
//
// The running episode drives it in its display modes 7 (opening), 8
// (shown) and 9 (closing): OpenDiary, StepOpenClose, Update, StepOpenClose.
// StepOpenClose answers 1 at the end of an opening and of a close; the
// episode then reads OpenMapAfterClose.
//
// The left page p is odd and counted from 1; the player's remembered page
// (DiaryPage) is p - 1.
//
// Split by job: Dnevnik.cpp (loading, opening, closing, the spreads),
// DnevnikUpdate.cpp (input), DnevnikRender.cpp (drawing).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QRNGame/GUIForm.h"

class CBaseEpisod;

namespace qrngame {
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qrngame

class CDnevnik : public qrngame::CGUIForm {
public:
    static constexpr int kCells = 18;

    explicit CDnevnik(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CDnevnik() override;

    int Render() override;
    // 1 when the diary starts closing.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    int UnLoad(unsigned long flags) override;
    long ReInit() override;
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // Applies the alphas of the open value and the encyclopedia fade.
    virtual void AnimateWindow();
    // One step of the opening or closing: 1 when it ends, else 0.
    virtual int StepOpenClose(float dt);

    void OpenDiary(CBaseEpisod* episode);
    void ShowSpread();
    void RequestClose() { animState_ = -3; }
    float GetOpenValue() const { return open_; }
    void SetOpenValue(float value) { open_ = value; }

    // Set by the panel's map button while the diary is shown.
    int OpenMapAfterClose = 0;

    // State, for tests.
    int GetAnimState() const { return animState_; }
    int GetLeftPage() const { return page_; }
    int GetPageCount() const { return pageCount_; }
    int GetEncyclopediaMode() const { return mode_; }
    float GetEncyclopediaFade() const { return fade_; }
    int GetFlip() const { return flip_; }
    float GetWindowAlpha() const { return windowAlpha_; }
    qrngame::CGUIForm* GetLeftPageForm() const { return left_.get(); }
    qrngame::CGUIForm* GetRightPageForm() const { return right_.get(); }
    // The found entries the grid shows: those numbered 1 to 18, at most 18.
    std::vector<int> ShownEntries() const;

private:
    // Dnevnik.cpp
    std::unique_ptr<qrngame::CGUIForm> LoadNote(const std::wstring& name) const;
    void SetPageAlpha();
    // DnevnikUpdate.cpp
    bool ChildClicked(qrngame::CGUIBaseObject* child, float dt, qrngame::CMouseCursor* cursor);
    void UpdateCells(float dt, qrngame::CMouseCursor* cursor);
    // DnevnikRender.cpp
    void RenderChild(qrngame::CGUIBaseObject* child);

    int animState_ = 0;
    float open_ = 0.0f;
    float windowAlpha_ = 0.0f;
    int mode_ = 0;
    float fade_ = 0.0f;
    float hover_[kCells] = {};
    int pageCount_ = 0;
    int page_ = 1;
    int flip_ = 0;
    float pageAlpha_ = 1.0f;
    std::unique_ptr<qrngame::CGUIForm> left_;
    std::unique_ptr<qrngame::CGUIForm> right_;
    CBaseEpisod* episode_ = nullptr;
    bool entriesWarned_ = false;

    qrngame::CGUIBaseObject* close_ = nullptr;            // "BClose"
    qrngame::CGUIBaseObject* encyclopedia_ = nullptr;     // "BZozuvaredu"
    qrngame::CGUIBaseObject* encyclopediaLabel_ = nullptr;  // "L_zozuvaredu"
    qrngame::CGUIBaseObject* backdrop_ = nullptr;         // "BFon"
    qrngame::CGUIBaseObject* furniture_ = nullptr;        // "S_mebelButtonClose"
    qrngame::CGUIBaseObject* leftNumber_ = nullptr;       // "LPageLeft"
    qrngame::CGUIBaseObject* rightNumber_ = nullptr;      // "LPageRight"
    qrngame::CGUIBaseObject* leftArrow_ = nullptr;        // "BLeft"
    qrngame::CGUIBaseObject* rightArrow_ = nullptr;       // "BRight"
    qrngame::CGUIBaseObject* gridBack_ = nullptr;         // "DnevnikZozuvaredu_back"
    qrngame::CGUIBaseObject* gridClose_ = nullptr;        // "B_zozuvareduClose"
    qrngame::CGUIBaseObject* backToDiary_ = nullptr;      // "B_dnevnik"
    qrngame::CGUIBaseObject* backToDiaryLabel_ = nullptr;  // "L_dnevnik"

    std::unique_ptr<qrngame::CStaticObject3D> cellFrame_;  // "S_yacheyka"
    std::unique_ptr<qrngame::CStaticObject3D> pictures_[kCells];
    std::unique_ptr<qrngame::CTriangleObject3D> cellTriggers_[kCells];
};

// The one diary; null when it does not exist.
extern CDnevnik* g_dnevnik;
