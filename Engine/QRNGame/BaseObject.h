// The root of every engine object the game creates (scene objects, effects,
// models): the overridable life-cycle slots the scenes drive, the object's
// opacity and whether it is drawn in the 2D interface projection.
#pragma once

#include <string>

class TiXmlElement;

namespace qrngame {

class CGameCore;
class CMouseCursor;

class CBaseObject {
public:
    // `core` may be null (objects that take their services elsewhere).
    explicit CBaseObject(CGameCore* core, int flags = 0);
    virtual ~CBaseObject() = default;
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;

    // (Re)acquires device resources; 1 on success.
    virtual int Load(unsigned long flags);
    // Reads the object's XML entry; below 0 on failure. `sceneFile` is the
    // default model file of the scene.
    virtual int Load(TiXmlElement* element, const wchar_t* sceneFile, unsigned long flags);
    // Draws the object in the current pass; returns 0.
    virtual int Render();
    // Advances by `dt` seconds; returns 0.
    virtual int Update(float dt, CMouseCursor* cursor);
    // Frees everything the object owns; returns 0.
    virtual int Release(int flags);
    // Gives back device resources; returns 1.
    virtual int UnLoad(unsigned long flags);
    // Takes the placement stored with the object's model (nothing here).
    virtual void LoadTransformForMesh();
    virtual void SetAlpha(float alpha);
    virtual float GetAlpha() const;
    // Stop or pause the object's own motion; return 0.
    virtual int Stop(int flags);
    virtual int Pause();
    // Resumes what Pause held; returns 0.
    virtual int UnPause();
    // 1: drawn in the 2D interface projection, 0: through the scene camera.
    virtual void SetRender2D(int render2D);
    int GetRender2D() const { return render2D_; }

    CGameCore* GetCore() const { return core_; }
    int GetFlags() const { return flags_; }
    const std::wstring& GetName() const { return name_; }
    void SetName(std::wstring name) { name_ = std::move(name); }

protected:
    void SetCore(CGameCore* core) { core_ = core; }

private:
    CGameCore* core_;
    int flags_;
    std::wstring name_;
    float alpha_ = 1.0f;
    int render2D_ = 1;
};

}  // namespace qrngame
