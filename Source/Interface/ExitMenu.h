// The exit confirmation: quit the program or go back where the player was.
// It drops in from above with a full-screen shade behind it.
#pragma once

#include "Interface/BaseWindow.h"
#include "Interface/WindowShade.h"

class CExitMenu : public CBaseWindow {
public:
    CExitMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CExitMenu() override;

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Render() override;
    int Release(int flags) override;
    void OpenWindow() override;

    // Null when the shade model could not be loaded.
    qrngame::CStaticObject3D* GetShade() const { return shade_.Get(); }
    float GetShadeAlpha() const { return shade_.GetAlpha(); }

protected:
    void OnAnimationStep(float e, bool opening) override;
    void OnCloseEnd() override;
    void OnCancel() override;

private:
    CWindowShade shade_;
};
