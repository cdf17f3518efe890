// IClipOverlay, what lies over a playing clip as the clips drive it: the
// letterbox bars, the subtitle line, the skip button and the black cover
// with its fade. The interface's clip overlay implements it
// (Interface/RolikInterfaceMenu.h); a test hands a double.
//
// The fade value runs 1 -> 0 as a clip starts and 0 -> above 1 when it
// fades out (IsFadedOut); the clips may replace it for one draw and put it
// back.
#pragma once

namespace qrngame {
class CMouseCursor;
}

class IClipOverlay {
public:
    virtual ~IClipOverlay() = default;

    // A clip starts: button shown, fade 1, not fading out, no subtitle.
    virtual void Start() = 0;
    // Shows or hides the skip button (hidden, it is neither drawn nor
    // clicked) until the next Start.
    virtual void SetSkipShown(bool shown) = 0;
    // A press begun on the shown skip button is still held: its release
    // there is a click.
    virtual bool IsSkipHeld() const = 0;
    // How far the bars move apart from their places.
    virtual void SetBarOffset(float offset) = 0;
    // The subtitle and its opacity.
    virtual void SetText(const wchar_t* text) = 0;
    virtual void SetTextAlpha(float alpha) = 0;
    // The first call after Start begins the fade to black.
    virtual void BeginFadeOut() = 0;
    virtual bool IsFadedOut() const = 0;
    virtual bool IsFadingOut() const = 0;
    virtual float GetFadeOutDuration() const = 0;
    virtual float GetFade() const = 0;
    virtual void SetFade(float fade) = 0;
    // 1 when the player clicked the skip button this frame, else 0.
    virtual int Update(float dt, qrngame::CMouseCursor* cursor) = 0;
    virtual int Render() = 0;
};
