// CPredmetMenu, the item pop-up: when the story gives the player an item
// through the scene's item menu, a small window grows in the middle of the
// screen with the item's model, its panel text and its number (when it comes
// in more than one), waits for a click, shrinks away, and the item then
// flies from it into the inventory strip. The game panel owns it and loads
// "Data\Interface\PredmetMenu.xml"; scenes drive it through the panel.
#pragma once

#include <memory>
#include <string>

#include "QRNGame/GUIForm.h"
#include "QRNMath/Vec3.h"

namespace qrngame {
class CGUILabel;
class CStaticObject3D;
}  // namespace qrngame

class CPredmetMenu : public qrngame::CGUIForm {
public:
    // States: opening, shown (waiting for the player), closing, closed.
    static constexpr int kOpening = 1, kShown = 0, kClosing = -1, kClosed = -2;

    explicit CPredmetMenu(qrngame::CGameCore* core, qrngame::CGUIBaseObject* parent = nullptr);
    ~CPredmetMenu() override;

    // Looks the children up and reads the item point ("Object_place_T" of
    // "Objects_found_window.qrnt"); E_FAIL without it.
    int LoadProperty(TiXmlElement* element, int index, unsigned long flags) override;
    // -2 closed, -1 closing started this frame, 0 otherwise.
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Render() override;
    int Release(int flags) override;
    long ReInit() override;

    // The opening and closing animation; returns the state.
    int AnimateWindow(float dt);
    const std::wstring& GetItemName() const { return itemName_; }
    // Opens the pop-up for a push item; false (logged) for a name that is
    // not one, and the pop-up stays as it was.
    bool SetPredmet(const std::wstring& name, int replaceFlag);
    // Where an item leaving the pop-up starts its flight to the strip.
    qrnmath::Vec3f GetItemPosition() const { return itemPoint_ + qrnmath::Vec3f{0.0f, 0.0f, 100.0f}; }
    int GetState() const { return state_; }
    bool IsOpen() const { return state_ != kClosed; }
    // The item's model; null for an item without one.
    qrngame::CStaticObject3D* GetItemModel() const { return itemModel_.get(); }
    qrngame::CGUILabel* GetCountLabel() const { return count_; }

private:
    void PlaceItem(float scale);
    void PlaySound(const std::wstring& name);

    qrngame::CGUILabel* text_ = nullptr;
    qrngame::CGUIBaseObject* ok_ = nullptr;
    qrngame::CGUILabel* count_ = nullptr;
    std::unique_ptr<qrngame::CStaticObject3D> itemModel_;
    int replaceFlag_ = 0;
    int state_ = kClosed;
    std::wstring itemName_;
    float phase_ = 0.0f;
    qrnmath::Vec3f itemPoint_;
    // The left button went down while the pop-up was shown.
    bool pressedWhileShown_ = false;
};
