// A list of text items, one selected or none. A click on an item selects
// it; the wheel scrolls a list longer than its box. When the form file
// gives the items a mark (MarkText, drawn at the right end of each item),
// a click on an item's mark selects the item and runs the list's command
// with two values: 0 and the item's index (-1 when there is no item).
#pragma once

#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/GUIDraw.h"

namespace qrngame {

class CGUIListBox : public CGUIBaseObject {
public:
    explicit CGUIListBox(CGameCore* core, CGUIBaseObject* parent = nullptr);

    using CGUIBaseObject::Load;
    long Load(TiXmlElement* element, unsigned long flags) override;

    int GetCount() const { return static_cast<int>(items_.size()); }
    // -1 when nothing is selected.
    int GetSelect() const { return selected_; }
    // An index outside the list selects nothing. The trailing value is
    // accepted as callers pass it (1).
    void Select(int index, int flags = 1);
    // Inserts before `position` (-1 or past the end: appends); returns the
    // item's index.
    int AddItem(const std::wstring& text, int position = -1);
    void DeleteItem(int index);
    void Clear();
    // Empty for an index outside the list.
    std::wstring GetItemText(int index) const;
    void SetItemText(int index, const std::wstring& text);
    int GetFirstVisible() const { return first_; }
    int GetVisibleCount() const;

protected:
    bool IsInteractive() const override { return true; }
    void UpdateSelf(float dt) override;
    void OnClick() override;
    void RenderSelf() override;

private:
    float ItemHeight() const;
    // The item under an interface point, -1 for none; `onMark` when the
    // point is on its mark.
    int ItemAt(float x, float y, bool& onMark) const;
    void ScrollTo(int index);

    std::vector<std::wstring> items_;
    int selected_ = -1;
    int first_ = 0;
    int hover_ = -1;
    float itemHeight_ = 0.0f;  // 0: the font's line height plus 6
    float padding_ = 6.0f;
    std::wstring markText_;
    float markWidth_ = 28.0f;
    SGUITextLook look_;
    uint32_t selectColor_ = 0x80FFFFFFu;
    uint32_t hoverColor_ = 0x30FFFFFFu;
    uint32_t selectTextColor_ = 0;
    bool hasSelectTextColor_ = false;
    std::vector<CGuiText> rowTexts_;  // each row shown: its item's text, its mark
};

}  // namespace qrngame
