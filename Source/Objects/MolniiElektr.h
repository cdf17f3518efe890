// CMolniiElektr: electric arcs. Every arc lights up at random moments (a
// chance tested every frame), then fades at a set speed; a shared glow lights
// with every strike and fades at its own speed; a sound plays at each strike.
// Arcs and the glow are drawn in the order of the entry's children, so a
// glow placed before the arcs lies under them.
//
// Arcs its own `State` set running keep running through the scene's reset
// (StopForSceneReset on every entry): nothing else switches them on. Any
// other Stop(0), an action's, puts them out.
#pragma once

#include <vector>

#include "Objects/SceneEffect.h"

class CMolniiElektr : public CSceneEffect {
public:
    struct SArcEntry {
        bool glowMarker = false;  // the place of the glow in the drawing order
        qrngame::CStaticObject3D* model = nullptr;  // owned (through the base); none for a marker
        bool lit = false;
        float level = 0.0f;
    };

    explicit CMolniiElektr(qrngame::CGameCore* core);

    int Render() override;
    int Update(float dt, qrngame::CMouseCursor* cursor) override;
    int Release(int flags) override;
    void SetAlpha(float alpha) override;
    float GetAlpha() const override { return alpha_; }
    int Stop(int flags) override;
    void StopForSceneReset() override;
    void GetModelNames(std::vector<std::wstring>& names) override;

    // Runs the arcs; put out first when they were not running or on restart.
    virtual void SwitchOn(bool restart);

    int GetState() const { return state_; }
    const std::vector<SArcEntry>& GetEntries() const { return entries_; }
    qrngame::CStaticObject3D* GetGlow() const { return glow_; }
    bool IsGlowLit() const { return glowLit_; }
    float GetGlowLevel() const { return glowLevel_; }

protected:
    int LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) override;

private:
    void PutOut();

    std::vector<SArcEntry> entries_;
    qrngame::CStaticObject3D* glow_ = nullptr;  // owned (through the base)
    std::wstring nameSound_;
    float speedUnv_ = 1.0f;
    float speedUnvZasv_ = 1.0f;
    float koefRand_ = 0.5f;
    float glowLevel_ = 0.0f;
    float alpha_ = 1.0f;
    int countRender_ = 1;
    int state_ = 0;
    bool glowLit_ = false;
    bool startedByState_ = false;  // the data's State set it running: the reset leaves it so
};
