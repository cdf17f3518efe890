// The difficulty choice over the first scene: casual (with the tutorial
// pop-ups) or expert (without). It drops in with the shade behind it, lies
// over play and, once closed, hides itself and requests no state. Esc does
// nothing here: the player must choose.
#pragma once

#include "Interface/BaseWindow.h"
#include "Interface/WindowShade.h"
#include "Save/UserInfo.h"  // the values Choose takes

class CSelectDifficultyMenu : public CBaseWindow {
public:
    CSelectDifficultyMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CSelectDifficultyMenu() override;

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // Nothing while hidden; else the shade, then the form.
    int Render() override;
    int Release(int flags) override;
    void OpenWindow() override;

    // "BCasualClick" and "BExpertClick": closes and sets the current
    // player's difficulty and tutorial pop-ups; the panel applies it.
    void Choose(int difficulty);

    const CWindowShade& GetShade() const { return shade_; }

protected:
    void OnAnimationStep(float e, bool opening) override;
    void OnCloseEnd() override;

private:
    CWindowShade shade_;
};
