// The exit confirmation: quit the program or go back where the player was.
// It drops in from above with a full-screen shade behind it.
#pragma once

#include <memory>

#include "Interface/BaseWindow.h"

namespace qrngame {
class CStaticObject3D;
}

class CExitMenu : public CBaseWindow {
public:
    CExitMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CExitMenu() override;

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Render() override;
    int Release(int flags) override;
    void OpenWindow() override;

    // Null when the shade model could not be loaded.
    qrngame::CStaticObject3D* GetShade() const { return shade_.get(); }
    float GetShadeAlpha() const { return shadeAlpha_; }

protected:
    void OnAnimationStep(float e, bool opening) override;
    void OnCloseEnd() override;
    void OnCancel() override;

private:
    std::unique_ptr<qrngame::CStaticObject3D> shade_;
    float shadeAlpha_ = 0.0f;
};

// The shade's model and the file it is in (the game panel's models).
constexpr const wchar_t* kShadeModelFile = L"AMBR_GP.qrnm";
constexpr const wchar_t* kShadeModelName = L"Alpha_ekran";
// The shade's opacity when the window is fully shown.
constexpr float kShadeAlpha = 0.7f;
