// The full-screen shade that the dialogs dropping in from above (the exit
// dialog, the difficulty choice) fade in behind them: the model "Alpha_ekran"
// of the game panel's model file, drawn before the form at up to 0.7
// opacity as the window opens and back to nothing as it closes.
#pragma once

#include <memory>

namespace qrngame {
class CGameCore;
class CStaticObject3D;
}  // namespace qrngame

class CWindowShade {
public:
    CWindowShade();
    ~CWindowShade();
    CWindowShade(const CWindowShade&) = delete;
    CWindowShade& operator=(const CWindowShade&) = delete;

    // Loads the model; a failure logs "Load game panel Alpha_ekran" and the
    // window goes on without a shade.
    void Load(qrngame::CGameCore* core);
    void Release(int flags);
    // Transparent again (the window starts to open).
    void Reset() { alpha_ = 0.0f; }
    // The opacity at the eased progress of the window's motion.
    void Follow(float e, bool opening);
    void Render();

    // Null when the model could not be loaded.
    qrngame::CStaticObject3D* Get() const { return model_.get(); }
    float GetAlpha() const { return alpha_; }

private:
    std::unique_ptr<qrngame::CStaticObject3D> model_;
    float alpha_ = 0.0f;
};

// The shade's model and the file it is in (the game panel's models).
constexpr const wchar_t* kShadeModelFile = L"AMBR_GP.qrnm";
constexpr const wchar_t* kShadeModelName = L"Alpha_ekran";
// The shade's opacity when the window is fully shown.
constexpr float kShadeAlpha = 0.7f;
