/*
 * Keeps a vector of strings and three indexes into it: the selected item, the first row shown and
 * the row under the mouse. UpdateSelf and OnClick both turn the mouse point into an item through
 * ItemAt, and RenderSelf draws the rows from the first shown with the same row height, so what is
 * drawn and what is hit agree. Inserting and deleting move the selection along with its item. The
 * scroll position is clamped where items are deleted and where the list scrolls, so that the last
 * page stays full.
 */
#include "QRNGame/GUIListBox.h"

#include "QRNCore/InputSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNMath/IntCast.h"

#include <algorithm>
#include <cmath>

namespace qrngame {

CGUIListBox::CGUIListBox(CGameCore* core, CGUIBaseObject* parent) : CGUIBaseObject(core, parent) {
    look_.align = qrncore::ETextAlign::Left;
}

long CGUIListBox::Load(TiXmlElement* element, unsigned long flags) {
    const long result = CGUIBaseObject::Load(element, flags);
    if (result < 0) return result;
    ReadTextLook(element, look_);
    ReadAttribute(element, "ItemHeight", itemHeight_);
    ReadAttribute(element, "Padding", padding_);
    ReadText(element, "MarkText", "NameMarkText", markText_);
    ReadAttribute(element, "MarkWidth", markWidth_);
    ReadAttribute(element, "ColorSelect", selectColor_);
    ReadAttribute(element, "ColorItemOver", hoverColor_);
    // The flag records whether the element names the colour, so that 0 stays usable as a colour;
    // without it RenderSelf keeps the normal text colour on the selected row.
    hasSelectTextColor_ = ReadAttribute(element, "ColorTextSelect", selectTextColor_);
    for (TiXmlElement* item = IterateChildrenElementUpper(element, "Item", nullptr); item;
         item = IterateChildrenElementUpper(element, "Item", item)) {
        std::wstring text;
        ReadText(item, "Text", "NameText", text);
        AddItem(text);
    }
    // Read after the items, because Select checks the index against the current count and would
    // turn it into -1 on an empty list.
    int selected = -1;
    if (ReadAttribute(element, "Select", selected)) Select(selected);
    return 0;
}

void CGUIListBox::Select(int index, int) {
    selected_ = index >= 0 && index < GetCount() ? index : -1;
    if (selected_ >= 0) ScrollTo(selected_);
}

int CGUIListBox::AddItem(const std::wstring& text, int position) {
    if (position < 0 || position > GetCount()) position = GetCount();
    items_.insert(items_.begin() + position, text);
    // Keeps the same item selected: with item 1 selected, an insert at 1 makes it item 2. A
    // selection of -1 is below any position and stays.
    if (selected_ >= position) ++selected_;
    return position;
}

void CGUIListBox::DeleteItem(int index) {
    if (index < 0 || index >= GetCount()) return;
    items_.erase(items_.begin() + index);
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
    // Fewer items can leave the view past the end: with 10 items, 4 visible and first_ 6, a
    // deletion lowers the limit to 5 and first_ follows.
    first_ = std::clamp(first_, 0, std::max(0, GetCount() - GetVisibleCount()));
}

void CGUIListBox::Clear() {
    items_.clear();
    selected_ = -1;
    first_ = 0;
    hover_ = -1;
}

std::wstring CGUIListBox::GetItemText(int index) const {
    return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : std::wstring();
}

void CGUIListBox::SetItemText(int index, const std::wstring& text) {
    if (index >= 0 && index < GetCount()) items_[static_cast<size_t>(index)] = text;
}

// The result is above zero in both branches, which GetVisibleCount and ItemAt need because they
// divide by it.
float CGUIListBox::ItemHeight() const {
    if (itemHeight_ > 0.0f) return itemHeight_;
    return std::max(1.0f, GuiLineHeight(GetCore(), look_) + 6.0f);
}

// Counts whole rows: a box 100 high with items of 30 shows 3. A box lower than one item still
// counts 1.
int CGUIListBox::GetVisibleCount() const {
    // Sizes come from the form file: any float, the int is clamped.
    return std::max(1, qrnmath::FloorToInt(GetLayoutRect().Height() / ItemHeight()));
}

// Scrolls no further than needed to show the item: with 4 rows visible from 0, index 6 gives
// first_ 3, so rows 3 to 6 are shown.
void CGUIListBox::ScrollTo(int index) {
    const int visible = GetVisibleCount();
    if (index < first_) first_ = index;
    if (index >= first_ + visible) first_ = index - visible + 1;
    first_ = std::clamp(first_, 0, std::max(0, GetCount() - visible));
}

int CGUIListBox::ItemAt(float x, float y, bool& onMark) const {
    onMark = false;
    float lx = 0.0f, ly = 0.0f;
    const SGUIRect& r = GetLayoutRect();
    // The point is taken back into the list's own layout space first, since the rectangle and row
    // heights are in that space.
    if (!GetWorldTransform().Invert(x, y, lx, ly) || !r.Contains(lx, ly)) return -1;
    const int row = qrnmath::FloorToInt((ly - r.top) / ItemHeight(), -1);
    // The strip under the last whole row belongs to no item: at 95 in a box 100 high with items of
    // 30, row 3 is refused because 3 rows are visible.
    if (row < 0 || row >= GetVisibleCount() || row >= GetCount() - first_) return -1;
    const int index = first_ + row;
    onMark = !markText_.empty() && lx >= r.right - markWidth_;
    return index;
}

void CGUIListBox::UpdateSelf(float dt) {
    CGUIBaseObject::UpdateSelf(dt);
    // Reset before the early return, so the highlight goes out when the cursor leaves the list.
    hover_ = -1;
    float mx = 0.0f, my = 0.0f;
    if (!(GetEvent() & GUI_EVENT_OVER) || !GetMouse2D(mx, my)) return;
    bool onMark = false;
    hover_ = ItemAt(mx, my, onMark);
    qrncore::CInputSystem* input = GetCore()->GetInput();
    const int wheel = input ? input->GetMouseWheel() : 0;
    // A positive wheel value moves towards the start of the list. The wheel acts only while the
    // cursor is over the list.
    if (wheel != 0) first_ = std::clamp(first_ - wheel, 0, std::max(0, GetCount() - GetVisibleCount()));
}

void CGUIListBox::OnClick() {
    float mx = 0.0f, my = 0.0f;
    if (!GetMouse2D(mx, my)) return;
    bool onMark = false;
    const int index = ItemAt(mx, my, onMark);
    if (index < 0) return;  // a click below the last item keeps the selection
    // Compared before selected_ is overwritten; a click on the item already selected reports no
    // change. Select, called from code, raises no event at all.
    if (index != selected_) AddEvent(GUI_EVENT_CHANGED);
    selected_ = index;
    // Runs after the selection is stored, so a command that asks for the selection gets the
    // clicked item. It runs even when that item was already selected.
    if (onMark) RunCommand(GetCommand(), 0, index);
}

void CGUIListBox::RenderSelf() {
    CGUIBaseObject::RenderSelf();
    const SGUIRect& r = GetLayoutRect();
    const SGUITransform place = GetWorldTransform();
    const float alpha = GetAlphaInTree();
    const float height = ItemHeight();
    const int last = std::min(GetCount(), first_ + GetVisibleCount());
    // One kept text per row shown (and its mark): a scroll lays the rows
    // out again, a still list draws them as they were.
    const size_t rows = static_cast<size_t>(std::max(0, last - first_));
    // Two slots for each row, text at even and mark at odd indexes: row 2 uses 4 and 5. The vector
    // grows but is not shrunk here, so kept texts survive a shorter list.
    if (rowTexts_.size() < rows * 2) rowTexts_.resize(rows * 2);
    for (int i = first_; i < last; ++i) {
        const size_t shownRow = static_cast<size_t>(i - first_);
        const float top = r.top + static_cast<float>(i - first_) * height;
        const SGUIRect row{r.left, top, r.right, top + height};
        if (i == selected_) {
            GuiDrawRect(GetCore(), row, place, selectColor_, alpha);
        } else if (i == hover_) {
            GuiDrawRect(GetCore(), row, place, hoverColor_, alpha);
        }
        SGUITextLook look = look_;
        if (i == selected_ && hasSelectTextColor_) look.color = selectTextColor_;
        SGUIRect textRow{row.left + padding_, row.top, row.right - padding_, row.bottom};
        if (!markText_.empty()) {
            // Makes room for the mark: in a row from 0 to 200 with padding 6 and mark width 28,
            // the text spans 6 to 166 and the mark 172 to 200.
            textRow.right -= markWidth_;
            SGUITextLook markLook = look;
            markLook.align = qrncore::ETextAlign::Center;
            rowTexts_[shownRow * 2 + 1].Draw(GetCore(), markLook, markText_,
                                             {row.right - markWidth_, row.top, row.right, row.bottom}, place, alpha);
        }
        rowTexts_[shownRow * 2].Draw(GetCore(), look, items_[static_cast<size_t>(i)], textRow, place, alpha);
    }
}

}  // namespace qrngame
