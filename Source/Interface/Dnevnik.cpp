// The diary's loading, opening and closing, and its two-page spreads.
#include "Interface/Dnevnik.h"

#include <algorithm>
#include <cstdio>

#include "QRNCore/Log.h"
#include "QRNCore/WideFormat.h"
#include "QRNGame/GUILabel.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"
#include "Save/UserInfo.h"
#include "Shell/AppGlobals.h"

namespace {

const wchar_t* const kEntryModels = L"AMBR_dnevnikZozuvaredu.qrnm";
const wchar_t* const kEntryTriggers = L"AMBR_dnevnikZozuvaredu.qrnt";

// The precision in %.2d pads to at least two digits, so 7 becomes "07" and 18 stays "18". The
// models in both entry files are looked up by names built this way, for example S_imageFound_07
// and Yacheyka_07_T.
std::wstring Numbered(const wchar_t* prefix, int number) {
    wchar_t digits[8];
    std::swprintf(digits, 8, L"%.2d", number);
    return prefix + std::wstring(digits);
}

// A missing child, or one that is not a label, is passed over, because dynamic_cast then gives
// null.
void SetLabelNumber(qrngame::CGUIBaseObject* child, int number) {
    if (auto* label = dynamic_cast<qrngame::CGUILabel*>(child)) label->SetText(number);
}

}  // namespace

CDnevnik* g_dnevnik = nullptr;

CDnevnik::CDnevnik(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent) : qrngame::CGUIForm(core, parent) {}

CDnevnik::~CDnevnik() { Release(0); }

// The base runs first and the named children are looked up after it. The pointers are borrowed
// from the form and any of them may be null, so every use tests them.
int CDnevnik::LoadProperty(TiXmlElement* element, int index, unsigned long flags) {
    open_ = 0.0f;
    animState_ = 0;
    const int result = qrngame::CGUIForm::LoadProperty(element, index, flags);
    close_ = GetChild(L"BClose");
    encyclopedia_ = GetChild(L"BZozuvaredu");
    encyclopediaLabel_ = GetChild(L"L_zozuvaredu");
    backdrop_ = GetChild(L"BFon");
    furniture_ = GetChild(L"S_mebelButtonClose");
    leftNumber_ = GetChild(L"LPageLeft");
    rightNumber_ = GetChild(L"LPageRight");
    leftArrow_ = GetChild(L"BLeft");
    rightArrow_ = GetChild(L"BRight");
    gridBack_ = GetChild(L"DnevnikZozuvaredu_back");
    gridClose_ = GetChild(L"B_zozuvareduClose");
    backToDiary_ = GetChild(L"B_dnevnik");
    backToDiaryLabel_ = GetChild(L"L_dnevnik");

    // A model that fails to load is reset to null, and that null is what Render and UpdateCells
    // test to leave a cell out. pictures_ is indexed by entry number minus 1, cellTriggers_ by
    // place in the grid, so the same index in the two arrays does not mean the same entry.
    cellFrame_ = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    if (cellFrame_->LoadModel(kEntryModels, L"S_yacheyka", flags, 0) == 0) cellFrame_.reset();
    int missing = cellFrame_ ? 0 : 1;
    for (int i = 0; i < kCells; ++i) {
        pictures_[i] = std::make_unique<qrngame::CStaticObject3D>(GetCore());
        if (pictures_[i]->LoadModel(kEntryModels, Numbered(L"S_imageFound_", i + 1), flags, 0) == 0) {
            pictures_[i].reset();
            ++missing;
        }
        cellTriggers_[i] = std::make_unique<qrngame::CTriangleObject3D>(GetCore());
        if (cellTriggers_[i]->LoadModel(kEntryTriggers, Numbered(L"Yacheyka_", i + 1) + L"_T", flags | 8, 0) == 0) {
            cellTriggers_[i].reset();
            ++missing;
        }
    }
    if (missing)
        QRN_LOG_WARNING(L"%s: %d encyclopedia parts missing in %s or %s; their cells stay empty.",
                        GetFileName().c_str(), missing, kEntryModels, kEntryTriggers);
    return result;
}

// Keeps the order of finding and also repeats: found entries 3, 40, 3 give 3, 3. The range test
// lets callers index pictures_ with entry - 1, and the cap of kCells lets them index cellTriggers_
// and hover_ with the position in this list.
std::vector<int> CDnevnik::ShownEntries() const {
    std::vector<int> shown;
    for (int32_t entry : g_currentUser.Collectibles)
        if (entry >= 1 && entry <= kCells && static_cast<int>(shown.size()) < kCells) shown.push_back(entry);
    return shown;
}

// Resets everything a previous showing may have left behind, then loads the remembered spread. The
// page and the page count must be set before ShowSpread, which clamps one against the other.
void CDnevnik::OpenDiary(CBaseEpisod* episode) {
    open_ = 0.0f;
    episode_ = episode;
    OpenMapAfterClose = 0;
    pageAlpha_ = 1.0f;
    animState_ = 1;
    flip_ = 0;
    // The remembered page counts from 0 and the left page must be odd: 4 becomes 5, while 5
    // becomes 6 and is then moved back to 5.
    page_ = g_currentUser.DiaryPage + 1;
    if (page_ % 2 == 0) page_ -= 1;
    fade_ = 0.0f;
    mode_ = 0;
    pageCount_ = static_cast<int>(g_currentUser.DiaryPages.size());
    std::fill(std::begin(hover_), std::end(hover_), 0.0f);
    // Entries the grid has no cell or picture for are left out.
    const size_t found = g_currentUser.Collectibles.size();
    const size_t shown = ShownEntries().size();
    if (shown != found)
        QRN_LOG_WARNING(L"Diary: %d of the player's %d found entries are not numbered 1 to %d or exceed the %d "
                        L"cells; they are not shown.",
                        static_cast<int>(found - shown), static_cast<int>(found), kCells, kCells);
    ShowSpread();
    // A step of zero time gives the freshly loaded note forms and all other parts alpha 0. It has
    // to follow ShowSpread, which creates those forms.
    StepOpenClose(0.0f);
}

// The form is created without a parent and belongs to the caller. A negative result of Load counts
// as failure and gives null, which leaves that side of the spread blank.
std::unique_ptr<qrngame::CGUIForm> CDnevnik::LoadNote(const std::wstring& name) const {
    auto form = std::make_unique<qrngame::CGUIForm>(GetCore());
    const std::wstring path = L"Data\\Interface\\Note\\" + name + L".xml";
    if (form->Load(path, 3) < 0) {
        QRN_LOG_WARNING(L"Diary: the note form %s did not load; its page stays empty.", path.c_str());
        return nullptr;
    }
    return form;
}

// Brings arrows, numbers, remembered page and note forms in line with page_. Both arrows are
// enabled first, because the previous spread may have disabled one. Callers may pass a page_
// outside the book, as it is clamped here.
void CDnevnik::ShowSpread() {
    if (leftArrow_) leftArrow_->SetEnable(1);
    if (rightArrow_) rightArrow_->SetEnable(1);
    const int n = pageCount_;
    if (page_ < 1) page_ = 1;
    // The last left page is the last odd number within the count: with 5 pages a page_ of 7
    // becomes 5, and with 6 pages it also becomes 5.
    if (n > 0 && page_ > n) page_ = n % 2 == 1 ? n : n - 1;
    SetLabelNumber(leftNumber_, page_);
    SetLabelNumber(rightNumber_, page_ + 1);
    if (page_ <= 2 && leftArrow_) leftArrow_->SetEnable(0);
    // With 6 pages the right arrow goes off at left page 5. With 5 pages it stays on at 3, since
    // page 5 still has a spread of its own.
    if (page_ >= n - 1 && rightArrow_) rightArrow_->SetEnable(0);
    g_currentUser.DiaryPage = page_ - 1;

    const std::vector<std::wstring>& notes = g_currentUser.DiaryPages;
    left_.reset();
    // page_ counts from 1 and the vector from 0, so the left note is at page_ - 1 and the right
    // one at page_. pageCount_ was taken when the diary opened, hence the extra test against the
    // vector's present size.
    if (n > 0 && page_ - 1 < static_cast<int>(notes.size())) left_ = LoadNote(notes[page_ - 1]);
    right_.reset();
    // With an odd count the last spread has no right note: 5 pages at left page 5 fail page_ < n.
    if (n > 0 && page_ < n && page_ < static_cast<int>(notes.size())) {
        right_ = LoadNote(notes[page_]);
        // The same kind of form serves both sides, so the right one is moved over after loading.
        if (right_) right_->AddPositionX3D(445.0f);
    }
}

// Moves open_ up to 1 while animState_ is 1 and down to 0 while it is negative. Any negative state
// closes, so -3 from a click and -1 set by Update work alike. In state 0 nothing moves and the
// answer is 0.
int CDnevnik::StepOpenClose(float dt) {
    if (animState_ == 1) {
        open_ += dt;
        if (open_ > 1.0f) {
            open_ = 1.0f;
            animState_ = 0;
            AnimateWindow();
            return 1;
        }
        AnimateWindow();
        return 0;
    }
    if (animState_ >= 0) return 0;
    open_ -= dt;
    if (open_ >= 0.0f) {
        AnimateWindow();
        return 0;
    }
    // The parts are set to alpha 0 before UnLoad drops the note forms and unloads the cell models.
    open_ = 0.0f;
    AnimateWindow();
    UnLoad(2);
    return 1;
}

// The fade fills only the first half of either movement. Opening, open_ 0.25 gives alpha 0.5 and
// 0.5 gives 1. Closing, 0.75 gives 0.5 and 0.5 gives 0, and the clamp holds it there for the rest.
void CDnevnik::AnimateWindow() {
    float d = open_;
    if (animState_ < 0) d = (open_ - 0.5f) * 2.0f;
    if (animState_ == 1) d = open_ * 2.0f;
    d = std::clamp(d, 0.0f, 1.0f);
    for (qrngame::CBaseObject* part :
         {static_cast<qrngame::CBaseObject*>(close_), static_cast<qrngame::CBaseObject*>(encyclopedia_),
          static_cast<qrngame::CBaseObject*>(encyclopediaLabel_), static_cast<qrngame::CBaseObject*>(backdrop_),
          static_cast<qrngame::CBaseObject*>(furniture_), static_cast<qrngame::CBaseObject*>(leftNumber_),
          static_cast<qrngame::CBaseObject*>(rightNumber_), static_cast<qrngame::CBaseObject*>(leftArrow_),
          static_cast<qrngame::CBaseObject*>(rightArrow_), static_cast<qrngame::CBaseObject*>(left_.get()),
          static_cast<qrngame::CBaseObject*>(right_.get())})
        if (part) part->SetAlpha(d);
    // The encyclopedia layer follows both the window and its own fade: a window alpha of 0.5 with
    // fade_ at 0.5 gives 0.25.
    const float e = d * fade_;
    for (qrngame::CBaseObject* part :
         {static_cast<qrngame::CBaseObject*>(gridBack_), static_cast<qrngame::CBaseObject*>(gridClose_),
          static_cast<qrngame::CBaseObject*>(backToDiary_), static_cast<qrngame::CBaseObject*>(backToDiaryLabel_),
          static_cast<qrngame::CBaseObject*>(cellFrame_.get())})
        if (part) part->SetAlpha(e);
    for (int entry : ShownEntries())
        if (pictures_[entry - 1]) pictures_[entry - 1]->SetAlpha(e);
    windowAlpha_ = d;
}

// A page turn fades only the numbers and the notes; the book and its buttons keep their alpha. The
// clamp is needed because pageAlpha_ can step past 1 when rising.
void CDnevnik::SetPageAlpha() {
    const float a = std::clamp(pageAlpha_, 0.0f, 1.0f);
    for (qrngame::CBaseObject* part :
         {static_cast<qrngame::CBaseObject*>(leftNumber_), static_cast<qrngame::CBaseObject*>(rightNumber_),
          static_cast<qrngame::CBaseObject*>(left_.get()), static_cast<qrngame::CBaseObject*>(right_.get())})
        if (part) part->SetAlpha(a);
}

// The note forms are destroyed rather than unloaded, as ShowSpread loads them anew for each
// spread.
int CDnevnik::UnLoad(unsigned long flags) {
    left_.reset();
    right_.reset();
    if (cellFrame_) cellFrame_->UnLoad(flags);
    for (auto& picture : pictures_)
        if (picture) picture->UnLoad(flags);
    return qrngame::CGUIForm::UnLoad(flags);
}

// The note forms have no parent, so the diary passes the call on to them itself.
long CDnevnik::ReInit() {
    if (left_) left_->ReInit();
    if (right_) right_->ReInit();
    return qrngame::CGUIForm::ReInit();
}

// Frees what the diary owns and forgets the borrowed child pointers before the base releases the
// form, so none of them outlives it here.
int CDnevnik::Release(int flags) {
    left_.reset();
    right_.reset();
    cellFrame_.reset();
    for (auto& picture : pictures_) picture.reset();
    for (auto& trigger : cellTriggers_) trigger.reset();
    close_ = encyclopedia_ = encyclopediaLabel_ = backdrop_ = furniture_ = nullptr;
    leftNumber_ = rightNumber_ = leftArrow_ = rightArrow_ = nullptr;
    gridBack_ = gridClose_ = backToDiary_ = backToDiaryLabel_ = nullptr;
    return qrngame::CGUIForm::Release(flags);
}
