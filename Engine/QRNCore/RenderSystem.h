// The render system the game draws through: the device's life (init,
// re-init, frames, device loss), the fixed-pipeline state (transforms,
// render, texture-stage and sampler states, material, lights), named render
// settings, textures, vertex declarations and buffers, draws, the interface's
// orthographic size with its wide coefficients, display-mode search and
// screenshots. The pixels come from a backend (OpenGL or headless); all the
// rest runs here, the same for both.
#pragma once

#include "QRNCore/ClipRect.h"
#include "QRNCore/DrawRecord.h"
#include "QRNCore/Font/Font.h"
#include "QRNCore/Model/Mesh.h"
#include "QRNCore/PipelineState.h"
#include "QRNCore/RenderSetings.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/Texture.h"
#include "QRNCore/VertexBuffer.h"
#include "QRNMath/Mat4.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qrncore {

class IRenderBackend;
class CWindowSystem;
class CFontManager;

// How RenderMesh draws a model (DrawMesh takes the whole set).
enum class EMeshPass {
    Normal,     // the mesh's own look
    Overlay,    // added over what is drawn (glows, highlights): blend source alpha onto the target
    Shadow,     // flat in the shadow colour, keeping the textures' alpha as the silhouette
    DepthMask,  // depth only: hides what is drawn behind it afterwards with the depth test on
};

struct SMeshDrawOptions {
    bool meshTextures = true;   // bind the mesh's textures (false: keep the stages' textures)
    bool meshSetings = true;    // bind each sub-mesh's render setting (false: keep the bound one)
    bool meshMaterial = true;   // set each sub-mesh's material
    bool meshSmooth = true;     // point filtering for sub-meshes marked not smooth
    float alpha = 1.0f;         // multiplies the material's diffuse alpha
    EMeshPass pass = EMeshPass::Normal;
    uint32_t shadowColor = 0xFF000000u;  // ARGB; its alpha is multiplied by `alpha`
    // Through the interface camera (GetInterfaceView / GetInterfaceProjection)
    // instead of the view and projection set.
    bool interface2D = false;
};

// A picture on a flat quad of the x-z plane (videos): width x height centred
// on the origin of the world transform, facing +y, the picture's top edge at
// +z and its left edge at -x.
struct SFlatQuad {
    float width = 0.0f;
    float height = 0.0f;
    float maxU = 1.0f;          // the part of the texture the picture fills
    float maxV = 1.0f;
    float alpha = 1.0f;
    bool lit = true;            // lit as models are; false: the picture's own colours
    bool interface2D = false;   // through the interface camera
};

class CRenderSystem {
public:
    CRenderSystem(std::unique_ptr<IRenderBackend> backend, CWindowSystem* window);
    ~CRenderSystem();
    CRenderSystem(const CRenderSystem&) = delete;
    CRenderSystem& operator=(const CRenderSystem&) = delete;

    const char* GetBackendName() const;
    // True when the backend puts pixels on a screen (false for headless).
    bool HasPixels() const;

    // --- Device ---------------------------------------------------------
    // window: CWindowSystem::GetHWND. Negative (logged) on failure.
    long Init(void* window, const SDevInitParams& params);
    long ReInit(void* window, const SDevInitParams& params, int flags);
    void Release();
    bool IsInit() const { return initialised_; }

    // 0 while the device can draw; D3DERR_DEVICELOST or
    // D3DERR_DEVICENOTRESET while it cannot. OpenGL never loses its device;
    // the headless backend can simulate it (SimulateDeviceLoss).
    long TestCooperativeLevel() const;
    bool IsDeviceLost() const;
    // The program's mark that the device must be reset (kept until ReInit;
    // OpenGL ignores it because it has nothing to reset).
    void SetDeviceLost(bool lost);
    // Headless: the device is lost (D3DERR_DEVICELOST) until
    // SimulateDeviceRestored, then needs a reset (D3DERR_DEVICENOTRESET)
    // until ReInit.
    void SimulateDeviceLoss();
    void SimulateDeviceRestored();

    long Clear(unsigned long flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, uint32_t color = 0xFF000000u,
               float z = 1.0f);
    long Begin();
    long End();
    bool InFrame() const { return inFrame_; }

    bool IsFullScreen() const { return params_.FullScreen != 0; }
    int GetWidth() const { return params_.Width; }    // back buffer
    int GetHeight() const { return params_.Height; }
    const SDevInitParams& GetParams() const { return params_; }

    // --- Display modes and the interface's space -------------------------
    // Sizes of the screen, plus (AddStandardSizes) the usual sizes that fit
    // the desktop, filtered by the request; false when none is left.
    bool FindMode(const SFindModeParams& request, SDisplayModeI& modes);
    void ReleaseMode(SDisplayModeI& modes) { modes.Modes.clear(); }
    void UpdateSizeDesktop(int width, int height);
    int GetDesktopWidth() const { return desktopWidth_; }
    int GetDesktopHeight() const { return desktopHeight_; }

    void Set2DOrthoInfo(float width, float height);
    float GetOrthoWidth() const { return orthoWidth_; }
    float GetOrthoHeight() const { return orthoHeight_; }
    // Wide coefficients waiting for ReWide, which makes them current and
    // recomputes the fields of view for the given (landscape) mode.
    void UpdateTempWideKoef(float koefX, float koefY);
    void ReWide(const SDevInitParams& params);
    float GetWideKoefX() const { return wideKoefX_; }
    float GetWideKoefY() const { return wideKoefY_; }
    // While on, every draw is kept to the 1024 x 768 picture (the window
    // less the bands a wider or taller screen shows beside or above it), so
    // nothing drawn reaches into the bands; the back buffer is still
    // cleared whole. Off until switched on; the cursor switches it off for
    // its own draws, since it moves over the bands too.
    void SetClipToPicture(bool on) { clipToPicture_ = on; }
    bool GetClipToPicture() const { return clipToPicture_; }
    // The picture's part of the back buffer for the current wide
    // coefficients.
    SClipRect GetPictureRect() const;
    float GetFovX() const { return fovX_; }  // radians
    float GetFovY() const { return fovY_; }

    // --- Pipeline state ---------------------------------------------------
    void SetTransform(int type, const qrnmath::Mat4f& matrix);
    qrnmath::Mat4f GetTransform(int type) const;
    void SetTransformIdentity() { SetTransform(D3DTS_WORLD, qrnmath::Mat4f::Identity()); }
    void SetZEnable(int enable);
    void SetRenderState(int state, uint32_t value);
    uint32_t GetRenderState(int state) const;
    void SetTextureStageState(int stage, int type, uint32_t value);
    uint32_t GetTextureStageState(int stage, int type) const;
    void SetSamplerState(int stage, int type, uint32_t value);
    uint32_t GetSamplerState(int stage, int type) const;
    void SetMaterial(const SMaterial& material);
    const SMaterial& GetMaterial() const { return state_.material; }
    void SetLight(int index, const SLight& light);
    void LightEnable(int index, bool enable);
    const SPipelineState& GetState() const { return state_; }

    // --- Render settings --------------------------------------------------
    CRenderSetingsManager* GetRenderSetingsManager() { return &setings_; }
    long LoadSetingsFromXml(const std::wstring& fileName, int replace) {
        return setings_.LoadSetingsFromXml(fileName, replace);
    }
    int GetRenderSetingID(const std::wstring& name) const { return setings_.GetRenderSetingID(name); }
    // Applies the setting's states (apply 0: only marks it as the current
    // one); stage states are moved by stageOffset stages. False for an
    // unknown id.
    bool BindRenderSeting(int id, int apply = 1, int stageOffset = 0);
    int GetBoundRenderSeting() const { return boundSeting_; }

    // --- Textures -----------------------------------------------------------
    // Loads a TGA, JPG or PNG picture by file name. The same name gives the
    // same picture unless reload is true. False (logged) when the file is
    // missing or is not a picture; the texture is then left empty.
    bool LoadTexture(const std::wstring& name, CTexture& texture, bool reload = false,
                     bool mipmaps = false);
    // A blank (transparent black) texture to write through LockRect. Only
    // A8R8G8B8 and X8R8G8B8 are offered.
    bool CreateTexture(CTexture& texture, int width, int height, int levels, unsigned long usage,
                       int format, int pool);
    void BindTexture(int stage, const CTexture& texture);
    void UnbindTexture(int stage);

    // --- Models ---------------------------------------------------------------
    // Model `name` (or number `index` in file order) of a model file into the
    // mesh: 1, or -1 (logged) when the file or the model is missing (the
    // mesh is then empty). Flags and options are kept with the mesh.
    long LoadMesh(const std::wstring& fileName, CMesh& mesh, const std::wstring& name, unsigned long flags,
                  int options = 0);
    long LoadMesh(const std::wstring& fileName, CMesh& mesh, int index, unsigned long flags, int options = 0);
    // Number of models in the file, 0 when it cannot be read.
    int GetCountModel(const std::wstring& fileName) const;
    // Placement (model or marker) and box (model) by name: 1, or -1 when the
    // file or the name is missing.
    long GetMatrixTransform(qrnmath::Mat4f& matrix, const std::wstring& fileName, const std::wstring& name) const;
    long GetAABBox(SModelBox& box, const std::wstring& fileName, const std::wstring& name) const;

    // Draws every sub-mesh with the world transform set. The state is the
    // same afterwards as before (settings, textures and material bound for
    // the sub-meshes are undone). Negative outside a frame.
    //   RenderMesh(mesh, keepTextures, applySetings): the stages' bound
    //     textures are kept when keepTextures is 1; each sub-mesh's render
    //     setting is bound when applySetings is 1.
    //   RenderMeshEx(mesh, keepTextures, keepSeting, applyMaterial, applySmooth).
    long RenderMesh(const CMesh& mesh, int keepTextures = 0, int applySetings = 1);
    long RenderMeshEx(const CMesh& mesh, int keepTextures, int keepSeting, int applyMaterial, int applySmooth);
    long DrawMesh(const CMesh& mesh, const SMeshDrawOptions& options);
    // What the mesh's first draw would make, made now: its draw data and the
    // pictures its file names (read, or found already read). A model made in
    // play but drawn only later (a pooled piece) then draws without reading
    // a file or allocating. Needs no frame.
    void PrepareMesh(const CMesh& mesh);

    // The interface camera: the scene camera's view (from (0, 1010, 0)
    // straight down, +z up the screen) with an orthographic projection of
    // the 1024 x 768 interface space widened by the wide coefficients.
    const qrnmath::Mat4f& GetInterfaceView() const { return interfaceView_; }
    const qrnmath::Mat4f& GetInterfaceProjection() const;

    // Draws textured quads of the interface space, straight alpha over what
    // is there, no depth; the state is unchanged afterwards. `what` names
    // them in the draw record.
    long DrawScreenQuads(const CTexture& texture, const std::vector<SScreenQuad>& quads, std::wstring_view what);

    // Draws the texture on a flat quad with the world transform set, straight
    // alpha over what is there, depth test off; the state is unchanged
    // afterwards. `what` names it in the draw record.
    long DrawFlatQuad(const CTexture& texture, const SFlatQuad& quad, std::wstring_view what);

    // Draws textured, coloured quads of a particle emitter (six
    // "XYZDiffuseTex1" vertices each) in one call: the render setting
    // `setingId` (-1: additive blending without lighting), the texture, the
    // world matrix, and the interface camera when interface2D is set. The
    // state is unchanged afterwards; `what` names the draw in the record.
    long DrawParticleQuads(const CTexture& texture, int setingId, const qrnmath::Mat4f& world, bool interface2D,
                           const SVertexDiffuseTexture* vertices, int quadCount, const std::wstring& what);

    // --- Text of the windows (RenderSystemText.cpp) ------------------------
    // The fonts CreateFontW looks names up in (the game core's).
    void SetFontManager(CFontManager* fonts) { fonts_ = fonts; }
    // Makes `font` the named font of the font manager at `height` pixels of
    // the interface (0: the face's own size); an unknown name takes the
    // default font (one warning per name). Bold, dynamic, resource, the
    // character count and the flags are accepted as callers pass them: the
    // face decides its weight, and glyphs are added as they are needed.
    // Negative, and the font left unusable, for an empty name or without a
    // font manager.
    long CreateFontW(CFont& font, const std::wstring& name, int height, unsigned bold, int dynamic, int resource,
                     unsigned maxChar, unsigned long flags);
    // The placement (back-buffer pixels, row vectors) of the DrawTextW calls
    // that follow; identity until set.
    void SetTransform2DWorld2D(const qrnmath::Mat4f& world) { textWorld_ = world; }
    const qrnmath::Mat4f& GetTransform2DWorld2D() const { return textWorld_; }
    // Draws the text in the rectangle (back-buffer pixels before the 2D
    // placement), its first line at the top: alignment 4 left, 5 centred,
    // 6 right (any other: left). `format`, `flags` and `count` are accepted as
    // callers pass them (0, 2, -1). The draw record names it "text" and
    // keeps the text. Negative outside a frame or for an unusable font.
    long DrawTextW(const CFont& font, const STextRect& rect, const std::wstring& text, int format, uint32_t color,
                   int flags, int count, int align);
    // Back-buffer pixels per unit of the 1024 x 768 interface space across
    // and down (1 before a size is known).
    float PixelsPerUnitX() const;
    float PixelsPerUnitY() const;

    // --- Vertex declarations and buffers -------------------------------------
    // "XYZDiffuseTex1" (position, ARGB colour, uv: 24 bytes) and "XYZTex1"
    // (position, uv: 20 bytes); -1 for any other name.
    int GetDeclarationID(std::wstring_view name) const;
    bool BindDeclaration(int id);
    int GetDeclarationStride(int id) const;
    bool CreateVertexBuffer(unsigned sizeBytes, int stride, unsigned long usage, unsigned long fvf,
                            int pool, CVertexBuffer& buffer);
    bool SetVertexBuffer(int stream, const CVertexBuffer& buffer, unsigned offsetBytes);

    // Draws from the vertex buffer set for stream 0, starting at a vertex.
    long DrawPrimitive(int primitive, int startVertex, int primitiveCount);
    // Draws from caller memory.
    long DrawPrimitiveUP(int primitive, int primitiveCount, const void* vertices, int stride);
    static int VertexCountOf(int primitive, int primitiveCount);

    // Vertex-buffer pool hints and their report (the memory here grows as
    // needed; the hints are logged only).
    void AddInfoBuffer(int kind, unsigned long fvf, int pool, unsigned long bytes);
    void AddLogInfoForBuffers() const;

    // --- Frame record and screenshots -------------------------------------------
    // Draws of the frame being drawn, or of the last one after End.
    // Recorded only once SetRecordDraws(true) asks for it (tests do).
    const std::vector<SDrawRecord>& GetDrawRecord() const { return record_; }
    void SetRecordDraws(bool record) { recordDraws_ = record; }
    // Whether draws are recorded: a name made only for the record need not
    // be made otherwise.
    bool IsRecordingDraws() const { return recordDraws_; }
    // Writes the back buffer as PNG: inside a frame what has been drawn so
    // far; after End the frame just finished, when it was kept: every frame
    // while SetKeepLastFrame is on, or the one frame KeepNextFrame asked for
    // (End then copies it before showing it, into a buffer kept between
    // frames). False (logged) without pixels.
    void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    // The frame being drawn, or else the next one begun, is kept at its End.
    void KeepNextFrame() { keepNextFrame_ = true; }
    bool SaveScreenshot(const std::wstring& path);
    // The same pixels in memory (ARGB, top row first).
    bool ReadScreenshot(std::vector<uint32_t>& pixels, int& width, int& height);

private:
    long Draw(int primitive, int primitiveCount, const uint8_t* vertices, int stride,
              unsigned long fvf, size_t available);
    void Record(int primitive, int primitiveCount, int vertexCount, unsigned long fvf,
                const uint8_t* vertices, int stride);
    long DrawSubMesh(const SSubMeshDraw& sub);
    void BindMeshTextures(const CMesh& mesh, int sub);
    // The picture the mesh's file names for the stage, read at the first
    // ask; null when it names none, empty when it cannot be read.
    const CTexture* NamedMeshTexture(const CMesh& mesh, int sub, int stage);
    void ApplyMeshPass(const SMeshDrawOptions& options, float alpha);
    void SetFlatPictureStates(const CTexture& texture, bool lit);
    // A model's or a flat picture's save of the state (RenderSystemDrawLog.cpp):
    // while it is open, the state setters log each slot they change with its
    // old value, so that the draw puts back only what it changed.
    void OpenStateLog();
    void UndoStateLog();
    void CloseStateLog();
    // The test inline, the change not: a model's draw puts hundreds of
    // states, most of them already as they were.
    void PutState(uint32_t& slot, uint32_t value) {
        if (slot != value) PutChangedState(slot, value);
    }
    void PutChangedState(uint32_t& slot, uint32_t value);
    // The clip of the next draw: the picture while clipping to it, else null.
    const SClipRect* PictureClip() {
        if (!clipToPicture_) return nullptr;
        pictureRect_ = GetPictureRect();
        return &pictureRect_;
    }
    void PutTexture(int stage, const std::shared_ptr<STextureData>& texture);

    std::unique_ptr<IRenderBackend> backend_;
    CWindowSystem* window_ = nullptr;
    SDevInitParams params_;
    bool initialised_ = false;
    bool inFrame_ = false;
    bool lostMark_ = false;
    long simulatedLoss_ = QRN_OK;

    int desktopWidth_ = 0;
    int desktopHeight_ = 0;
    float orthoWidth_ = 1024.0f;
    float orthoHeight_ = 768.0f;
    float tempWideKoefX_ = 1.0f;
    float tempWideKoefY_ = 1.0f;
    float wideKoefX_ = 1.0f;
    float wideKoefY_ = 1.0f;
    float fovX_ = 0.0f;
    float fovY_ = 0.0f;
    bool clipToPicture_ = false;
    SClipRect pictureRect_;  // for the draws while clipToPicture_ is on

    SPipelineState state_;
    CRenderSetingsManager setings_;
    int boundSeting_ = -1;
    int declaration_ = -1;
    std::shared_ptr<SVertexBufferData> stream_;
    unsigned streamOffset_ = 0;
    std::map<std::wstring, std::weak_ptr<STextureData>> textureCache_;
    // Model file and texture name (upper case, '|' between) of the textures
    // a model names that could not be loaded: told once, not looked for again.
    std::set<std::wstring> missingModelTextures_;

    struct SStateUndo {
        uint32_t* slot;
        uint32_t value;
    };
    bool stateLogOpen_ = false;
    std::vector<SStateUndo> stateLog_;  // keeps its capacity: no allocation per draw
    unsigned savedTextureMask_ = 0;
    std::array<std::shared_ptr<STextureData>, kMaxTextureStages> savedTextures_;
    qrnmath::Mat4f savedView_, savedProjection_;
    SMaterial savedMaterial_;
    int savedBound_ = -1;
    int savedDeclaration_ = -1;
    // The interface camera, built when the widening changes.
    static qrnmath::Mat4f BuildInterfaceView();
    qrnmath::Mat4f interfaceView_ = BuildInterfaceView();
    mutable qrnmath::Mat4f interfaceProjection_;
    mutable float projectionKoefX_ = 0.0f, projectionKoefY_ = 0.0f;

    bool recordDraws_ = false;
    bool keepLastFrame_ = false;
    bool keepNextFrame_ = false;
    bool lastFrameKept_ = false;  // lastFrame_ holds the frame last ended
    std::vector<SDrawRecord> record_;
    CRecordName drawWhat_;    // what the draws being made show, for the record
    CRecordName drawText_;    // the text DrawTextW is drawing, for the record
    CFontManager* fonts_ = nullptr;
    qrnmath::Mat4f textWorld_ = qrnmath::Mat4f::Identity();
    int drawSubMesh_ = -1;
    std::vector<uint32_t> lastFrame_;
    int lastFrameWidth_ = 0;
    int lastFrameHeight_ = 0;
    std::vector<SVertexDiffuseTexture> screenQuadVertices_;  // DrawScreenQuads' vertices, kept
};

}  // namespace qrncore
