// The warning before switching between the main game and the bonus
// chapter: switching discards the saved progress. "Text1" says it for the
// switch to the bonus (current game 1), "Text2" for the switch back (current
// game 2). Yes clears the progress, starts the other game and requests play;
// No keeps everything. It drops in with a shade behind it.
#pragma once

#include <memory>

#include "Interface/BaseWindow.h"

namespace qrngame {
class CStaticObject3D;
}

class CWarningMenu : public CBaseWindow {
public:
    explicit CWarningMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CWarningMenu() override;

    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;
    void OpenWindow() override;

    float GetShadeAlpha() const { return shadeAlpha_; }
    qrngame::CStaticObject3D* GetShade() const { return shade_.get(); }

protected:
    void OnAnimationStep(float e, bool opening) override;
    void OnCloseEnd() override;

private:
    void Yes();
    std::unique_ptr<qrngame::CStaticObject3D> shade_;
    float shadeAlpha_ = 0.0f;
};

// The story step the bonus chapter starts at.
constexpr const wchar_t* kBonusStartStep = L"Step_005";
