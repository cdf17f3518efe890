// A text of a form: kept exactly as given (leading spaces included), in a
// font of the font manager, a colour and an alignment inside its
// rectangle; wrapped at the rectangle's width when the form file asks.
// Its text comes from the form file, from the text manager by group and
// key, or from the program (SetText). The lines and glyphs are laid out
// once and kept until the text, font, size or box changes (CGuiText).
#pragma once

#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/GUIDraw.h"

namespace qrngame {

class CGUILabel : public CGUIBaseObject {
public:
    explicit CGUILabel(CGameCore* core, CGUIBaseObject* parent = nullptr);

    using CGUIBaseObject::Load;
    long Load(TiXmlElement* element, unsigned long flags) override;

    void SetText(const std::wstring& text);
    void SetText(int value);
    const std::wstring& GetText() const { return text_; }
    void SetColorText(uint32_t color) { look_.color = color; }
    uint32_t GetColorText() const { return look_.color; }
    void SetFont(const std::wstring& font) { look_.font = font; }
    // Width of the text in interface units at the label's own scale.
    float GetTextLenght() const;
    SGUITextLook& GetTextLook() { return look_; }
    // Wrapping at the rectangle's width (0: lines break at "\n" only).
    void SetWrap(int wrap) { wrap_ = wrap != 0; }
    // The lines as drawn (after wrapping).
    const std::vector<std::wstring>& GetLines() const;
    // Only character k of the (one-line) text, where it stands when the
    // whole text is drawn at the label's current place; nothing for a k
    // outside the text. Drawn hidden or not, as RenderAlways.
    int RenderSymbol(int k);

protected:
    void RenderSelf() override;

private:
    float WrapWidth() const;

    std::wstring text_;
    SGUITextLook look_;
    bool wrap_ = false;
    // Measuring is asked of a const label too.
    mutable CGuiText shown_;
};

}  // namespace qrngame
