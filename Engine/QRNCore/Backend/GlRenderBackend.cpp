// OpenGL 2.1 fixed-pipeline backend on an SDL window. It keeps a copy of
// the state OpenGL holds and applies only what changed since the last draw,
// in three parts (render states and material, texture stages, transforms and
// lights): a scene draws hundreds of models a frame, most with the same
// setting, and with software OpenGL every state call costs. Errors are
// checked after every draw in debug builds, else once a frame.
//
// The render system's matrices are row-vector matrices as the game computes
// them; uploaded as they stand they are the column-vector matrices OpenGL
// expects. Two differences of the original's device are bridged here: its
// clip-space depth runs 0..1 (fixed on the projection), and its texture
// transform of two-component coordinates takes the translation from the
// third row (moved to the fourth for OpenGL).
#include "QRNCore/Backend/GlRenderBackend.h"

#include "QRNCore/Backend/GlStateMapping.h"
#include "QRNCore/GpuGraveyard.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/MeshGpuData.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <malloc.h>
#include <cstring>

namespace qrncore {

namespace {

using qrnmath::Mat4f;

void ColorOf(uint32_t argb, float out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

void ColorOf(const SColorValue& c, float out[4]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Maps the original's 0..1 clip depth onto OpenGL's -1..1: z' = 2z - w.
Mat4f DepthFix() {
    Mat4f m = Mat4f::Identity();
    m.m[2][2] = 2.0f;
    m.m[3][2] = -1.0f;
    return m;
}

// The texture matrix OpenGL needs for a stage's D3D texture transform.
Mat4f TextureMatrix(const Mat4f& d3d, uint32_t flags, bool generated) {
    if ((flags & 0xFF) == D3DTTFF_DISABLE) return Mat4f::Identity();
    Mat4f m = d3d;
    if (!generated) {
        // (u, v, 1, 0) * M there, (s, t, 0, 1) * M here.
        for (int c = 0; c < 4; ++c) {
            m.m[3][c] = d3d.m[2][c];
            m.m[2][c] = 0.0f;
        }
    }
    if (!(flags & D3DTTFF_PROJECTED)) {
        // No division by q unless projection was asked for.
        for (int r = 0; r < 4; ++r) m.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    return m;
}

// What was last applied to OpenGL, part by part; a part that is not valid is
// applied in full on the next draw.
struct SAppliedState {
    bool renderValid = false;
    bool hasColor = false;
    std::array<uint32_t, kRenderStateCount> renderStates{};
    SMaterial material;

    bool stagesValid = false;
    std::array<std::array<uint32_t, kStageStateCount>, kMaxTextureStages> stageStates{};
    std::array<std::array<uint32_t, kSamplerStateCount>, kMaxTextureStages> samplerStates{};
    std::array<Mat4f, kMaxTextureStages> textureMatrices{};
    std::array<unsigned, kMaxTextureStages> boundNames{};
    std::array<bool, kMaxTextureStages> mipmaps{};
    uint32_t textureFactor = 0;

    GLenum frontFace = 0;  // 0: not set yet
    bool transformsValid = false;
    bool lighting = false;
    Mat4f projection;
    Mat4f view;
    Mat4f world;
    std::array<SLight, kMaxLights> lights{};
    std::array<bool, kMaxLights> lightEnabled{};
};

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class CGlRender final : public IRenderBackend {
public:
    ~CGlRender() override { Release(); }

    const char* Name() const override { return "opengl"; }

    bool Init(void* window, int width, int height, bool, int) override {
        Release();
        window_ = static_cast<SDL_Window*>(window);
        if (!window_) {
            QRN_LOG_ERROR(L"OpenGL init without a window.");
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            QRN_LOG_ERROR(L"SDL_GL_CreateContext: %S", SDL_GetError());
            window_ = nullptr;
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        if (epoxy_gl_version() < 21) {
            QRN_LOG_ERROR(L"OpenGL 2.1 is needed, the driver offers %i.%i.", epoxy_gl_version() / 10,
                          epoxy_gl_version() % 10);
            Release();
            return false;
        }
        SDL_GL_SetSwapInterval(1);
        // Software OpenGL (Mesa's llvmpipe, where the tests and many machines
        // without a graphics driver run) allocates and frees 64 KiB blocks
        // every frame; with glibc's default trim threshold the freed top of
        // the heap goes back to the system each time and the next frame pays
        // fresh page faults. Keeping up to 64 MiB of free heap avoids that.
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        GLint units = 1;
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        stages_ = units < kMaxTextureStages ? units : kMaxTextureStages;
        graveyard_ = std::make_shared<CGpuGraveyard>();
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        const uint32_t white = 0xFFFFFFFFu;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Texture generation's eye planes are taken through the modelview in
        // force when they are set: set once here, under the identity.
        static const float kPlanes[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (int stage = 0; stage < stages_; ++stage) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
            glTexGenfv(GL_S, GL_EYE_PLANE, kPlanes[0]);
            glTexGenfv(GL_T, GL_EYE_PLANE, kPlanes[1]);
            glTexGenfv(GL_R, GL_EYE_PLANE, kPlanes[2]);
            glTexGenfv(GL_Q, GL_EYE_PLANE, kPlanes[3]);
        }
        glActiveTexture(GL_TEXTURE0);
        applied_ = SAppliedState{};
        scissor_ = SScissor{};
        QRN_LOG_INFO(L"OpenGL %S, %S, %i texture stages.",
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)), stages_);
        return Resize(width, height, false);
    }

    bool Resize(int, int, bool) override { return context_ != nullptr; }

    void Release() override {
        if (!context_) return;
        SDL_GL_MakeCurrent(window_, context_);
        DeleteBuried();
        graveyard_->Close();
        graveyard_.reset();
        glDeleteTextures(1, &white_);
        white_ = 0;
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        window_ = nullptr;
        applied_ = SAppliedState{};
        scissor_ = SScissor{};
    }

    void Clear(unsigned long flags, uint32_t color, float z) override {
        if (!context_) return;
        GLbitfield mask = 0;
        if (flags & D3DCLEAR_TARGET) {
            float c[4];
            ColorOf(color, c);
            glClearColor(c[0], c[1], c[2], c[3]);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (flags & D3DCLEAR_ZBUFFER) {
            glClearDepth(z);
            glDepthMask(GL_TRUE);
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        if (flags & D3DCLEAR_STENCIL) mask |= GL_STENCIL_BUFFER_BIT;
        // The whole buffer, bands and all, whatever the draws are kept to.
        ApplyClip(nullptr);
        if (mask) glClear(mask);
        // The colour and depth masks were changed for the clear.
        applied_.renderValid = false;
    }

    void BeginFrame() override {
        if (!context_) return;
        SDL_GL_MakeCurrent(window_, context_);
        DeleteBuried();
        SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
        glViewport(0, 0, drawableWidth_, drawableHeight_);
        // The drawable may have changed size: the clip is set again.
        scissor_ = SScissor{};
    }

    void EndFrame() override {
        if (!context_) return;
        ReportDrawErrors();
        SDL_GL_SwapWindow(window_);
    }

    // Once a frame (and before a read-back, whose own error must not be
    // mistaken for a draw's), so that a fault of a draw is not lost in
    // release builds either (debug builds check every draw).
    void ReportDrawErrors() {
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            QRN_LOG_ERROR(L"OpenGL error 0x%x in this frame's draws.", static_cast<unsigned>(error));
            while (glGetError() != GL_NO_ERROR) {
            }
        }
    }

    bool Draw(const SDrawCall& call) override {
        if (!context_ || !call.state) return false;
        const SPipelineState& s = *call.state;
        const bool hasColor = (call.fvf & D3DFVF_DIFFUSE) != 0;
        ApplyClip(call.clip);
        ApplyRenderStates(s, hasColor);
        const bool textured = ApplyStages(s, call);
        ApplyTransformsAndLights(s);
        ApplyWinding(s);

        // Models draw from buffers uploaded on their first draw; the rest
        // from memory.
        const bool fromBuffers = call.gpu && call.indices;
        if (fromBuffers) BindMeshBuffers(*call.gpu, call);
        // An attribute's place: an offset into the bound buffer, or memory.
        auto at = [&](size_t offset) -> const void* {
            if (fromBuffers) return reinterpret_cast<const void*>(offset);
            return call.vertices + offset;
        };
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, call.stride, at(0));
        if (hasColor) {
            // ARGB words to the RGBA bytes OpenGL 2.1 takes without extensions.
            colors_.resize(static_cast<size_t>(call.vertexCount) * 4);
            for (int i = 0; i < call.vertexCount; ++i) {
                uint32_t c = 0;
                std::memcpy(&c, call.vertices + static_cast<size_t>(i) * call.stride + 12, 4);
                uint8_t* out = &colors_[static_cast<size_t>(i) * 4];
                out[0] = static_cast<uint8_t>(c >> 16);
                out[1] = static_cast<uint8_t>(c >> 8);
                out[2] = static_cast<uint8_t>(c);
                out[3] = static_cast<uint8_t>(c >> 24);
            }
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors_.data());
            if (fromBuffers) glBindBuffer(GL_ARRAY_BUFFER, call.gpu->vertexBuffer);
        } else {
            glDisableClientState(GL_COLOR_ARRAY);
            glColor4f(1, 1, 1, 1);
        }
        const bool hasNormal = (call.fvf & D3DFVF_NORMAL) != 0;
        if (hasNormal) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, call.stride, at(12));
            glEnable(GL_NORMALIZE);  // scaled models keep unit normals
        } else {
            // No normals in the format: the original's device lights such
            // vertices with a zero normal (ambient and emissive only).
            glDisableClientState(GL_NORMAL_ARRAY);
            glDisable(GL_NORMALIZE);
            glNormal3f(0, 0, 0);
        }
        const void* uv = at(hasColor ? 16 : hasNormal ? 24 : 12);
        for (int stage = 0; stage < stages_; ++stage) {
            glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
            if (textured) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(2, GL_FLOAT, call.stride, uv);
            } else {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            }
        }
        glClientActiveTexture(GL_TEXTURE0);
        if (fromBuffers) {
            glDrawElements(gl::PrimitiveMode(call.primitive), call.indexCount, GL_UNSIGNED_INT, nullptr);
        } else if (call.indices) {
            glDrawElements(gl::PrimitiveMode(call.primitive), call.indexCount, GL_UNSIGNED_INT, call.indices);
        } else {
            glDrawArrays(gl::PrimitiveMode(call.primitive), 0, call.vertexCount);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
#ifndef NDEBUG
        return glGetError() == GL_NO_ERROR;
#else
        return true;
#endif
    }

    bool ReadFrame(std::vector<uint32_t>& pixels, int& width, int& height) override {
        if (!context_) return false;
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_GetDrawableSize(window_, &width, &height);
        if (width <= 0 || height <= 0) return false;
        // Read straight into the caller's buffer (kept between frames by the
        // render system, so a frame of the same size neither allocates nor
        // clears it), then turned upright in place.
        const size_t w = static_cast<size_t>(width);
        pixels.resize(w * static_cast<size_t>(height));
        ReportDrawErrors();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        if (glGetError() != GL_NO_ERROR) return false;
        // OpenGL's rows run bottom up.
        rowSwap_.resize(w);
        for (int y = 0; y < height / 2; ++y) {
            uint32_t* top = &pixels[static_cast<size_t>(y) * w];
            uint32_t* bottom = &pixels[static_cast<size_t>(height - 1 - y) * w];
            std::memcpy(rowSwap_.data(), top, w * 4);
            std::memcpy(top, bottom, w * 4);
            std::memcpy(bottom, rowSwap_.data(), w * 4);
        }
        return true;
    }

    std::shared_ptr<CGpuGraveyard> Graveyard() override { return graveyard_; }

private:
    // The scissor box for a clip in fractions of the drawable (GL counts
    // rows from the bottom); off without a clip.
    struct SScissor {
        bool known = false;
        bool on = false;
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
    };
    void ApplyClip(const SClipRect* clip) {
        SScissor want;
        want.known = true;
        if (clip) {
            const auto at = [](float fraction, int size) {
                return static_cast<GLint>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(size)));
            };
            want.on = true;
            want.x = at(clip->left, drawableWidth_);
            want.y = at(1.0f - clip->bottom, drawableHeight_);
            want.width = std::max(0, at(clip->right, drawableWidth_) - want.x);
            want.height = std::max(0, at(1.0f - clip->top, drawableHeight_) - want.y);
        }
        if (scissor_.known && scissor_.on == want.on &&
            (!want.on || (scissor_.x == want.x && scissor_.y == want.y && scissor_.width == want.width &&
                          scissor_.height == want.height)))
            return;
        if (want.on) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(want.x, want.y, want.width, want.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        scissor_ = want;
    }

    void DeleteBuried() {
        if (!graveyard_) return;
        const std::vector<unsigned> names = graveyard_->TakeTextures();
        if (!names.empty()) {
            glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
            // Deleting unbinds them, and a new texture may get one of their names.
            applied_.stagesValid = false;
        }
        const std::vector<unsigned> buffers = graveyard_->TakeBuffers();
        if (!buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    }

    // Binds a model's kept vertex and index buffers, uploading them on the
    // first draw and after its vertices changed.
    void BindMeshBuffers(SMeshGpuData& gpu, const SDrawCall& call) {
        if (gpu.graveyard != graveyard_) {
            // Made for a context that is gone: its names died with it.
            gpu.vertexBuffer = gpu.indexBuffer = 0;
            gpu.graveyard = graveyard_;
            gpu.dirty = true;
        }
        if (gpu.vertexBuffer == 0) {
            GLuint names[2] = {0, 0};
            glGenBuffers(2, names);
            gpu.vertexBuffer = names[0];
            gpu.indexBuffer = names[1];
            gpu.dirty = true;
        }
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        if (gpu.dirty) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.vertexCount) * call.stride, call.vertices,
                         GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(call.indexCount) * 4, call.indices,
                         GL_STATIC_DRAW);
            gpu.dirty = false;
        }
    }

    void ApplyRenderStates(const SPipelineState& s, bool hasColor) {
        SAppliedState& a = applied_;
        if (a.renderValid && a.hasColor == hasColor && a.renderStates == s.renderStates &&
            SameBytes(a.material, s.material))
            return;
        a.renderValid = true;
        a.hasColor = hasColor;
        a.renderStates = s.renderStates;
        a.material = s.material;
        const auto& rs = s.renderStates;
        if (rs[D3DRS_ZENABLE]) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(gl::CompareFunc(rs[D3DRS_ZFUNC]));
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        if (rs[D3DRS_ALPHABLENDENABLE]) {
            glEnable(GL_BLEND);
            glBlendFunc(gl::BlendFactor(rs[D3DRS_SRCBLEND]), gl::BlendFactor(rs[D3DRS_DESTBLEND]));
            glBlendEquation(gl::BlendEquation(rs[D3DRS_BLENDOP]));
        } else {
            glDisable(GL_BLEND);
        }
        if (rs[D3DRS_ALPHATESTENABLE]) {
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(gl::CompareFunc(rs[D3DRS_ALPHAFUNC]),
                        static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
        } else {
            glDisable(GL_ALPHA_TEST);
        }
        // The front face is chosen per draw (ApplyWinding).
        if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                         : rs[D3DRS_FILLMODE] == D3DFILL_POINT   ? GL_POINT
                                                                                 : GL_FILL);
        const uint32_t mask = rs[D3DRS_COLORWRITEENABLE];
        glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
        glDisable(GL_FOG);

        if (!rs[D3DRS_LIGHTING]) {
            glDisable(GL_LIGHTING);
            glDisable(GL_COLOR_MATERIAL);
            return;
        }
        glEnable(GL_LIGHTING);
        float c[4];
        ColorOf(rs[D3DRS_AMBIENT], c);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                      rs[D3DRS_SPECULARENABLE] ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
        const SMaterial& m = s.material;
        ColorOf(m.Ambient, c);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
        ColorOf(m.Diffuse, c);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
        if (rs[D3DRS_SPECULARENABLE]) {
            ColorOf(m.Specular, c);
        } else {
            c[0] = c[1] = c[2] = 0;
            c[3] = 1;
        }
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, c);
        ColorOf(m.Emissive, c);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, c);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.Power < 0 ? 0 : (m.Power > 128 ? 128 : m.Power));
        const bool diffuseFromVertex = hasColor && rs[D3DRS_COLORVERTEX] &&
                                       rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
        const bool ambientFromVertex = hasColor && rs[D3DRS_COLORVERTEX] &&
                                       rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
        if (diffuseFromVertex || ambientFromVertex) {
            glColorMaterial(GL_FRONT_AND_BACK, diffuseFromVertex && ambientFromVertex ? GL_AMBIENT_AND_DIFFUSE
                                               : diffuseFromVertex                    ? GL_DIFFUSE
                                                                                      : GL_AMBIENT);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            glDisable(GL_COLOR_MATERIAL);
        }
    }

    void Upload(STextureData& t) {
        if (t.graveyard != graveyard_) {
            // Made before this context existed: its old name died with the old one.
            t.gpuName = 0;
            t.graveyard = graveyard_;
            t.dirty = true;
        }
        if (t.gpuName == 0) {
            GLuint name = 0;
            glGenTextures(1, &name);
            t.gpuName = name;
            t.dirty = true;
        }
        glBindTexture(GL_TEXTURE_2D, t.gpuName);
        if (!t.dirty) return;
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, t.mipmaps ? GL_TRUE : GL_FALSE);
        const void* pixels = t.pixels.data();
        std::vector<uint32_t> opaque;
        if (t.format == D3DFMT_X8R8G8B8) {
            opaque = t.pixels;
            for (uint32_t& p : opaque) p |= 0xFF000000u;
            pixels = opaque.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
        t.dirty = false;
    }

    // The name a stage's texture is bound by once uploaded; 0 while it still
    // has to be uploaded (new, changed, or made for another context).
    unsigned BoundName(const STextureData* texture) const {
        if (!texture || texture->pixels.empty()) return white_;
        if (texture->graveyard != graveyard_ || texture->dirty) return 0;
        return texture->gpuName;
    }

    bool StagesUnchanged(const SPipelineState& s) const {
        const SAppliedState& a = applied_;
        if (!a.stagesValid || a.textureFactor != s.renderStates[D3DRS_TEXTUREFACTOR] ||
            a.stageStates != s.stageStates || a.samplerStates != s.samplerStates ||
            a.textureMatrices != s.textureMatrices)
            return false;
        for (int stage = 0; stage < stages_; ++stage) {
            const size_t i = static_cast<size_t>(stage);
            const STextureData* texture = s.textures[i].get();
            const unsigned name = BoundName(texture);
            if (name == 0 || name != a.boundNames[i] || (texture && texture->mipmaps) != a.mipmaps[i]) return false;
        }
        return true;
    }

    // Returns whether any stage reads the vertices' texture coordinates.
    bool ApplyStages(const SPipelineState& s, const SDrawCall& call) {
        const bool hasUv = (call.fvf & D3DFVF_TEX1) != 0;
        if (StagesUnchanged(s)) return hasUv;
        ApplyAllStages(s);
        SAppliedState& a = applied_;
        a.stagesValid = true;
        a.textureFactor = s.renderStates[D3DRS_TEXTUREFACTOR];
        a.stageStates = s.stageStates;
        a.samplerStates = s.samplerStates;
        a.textureMatrices = s.textureMatrices;
        for (int stage = 0; stage < stages_; ++stage) {
            const size_t i = static_cast<size_t>(stage);
            a.boundNames[i] = BoundName(s.textures[i].get());
            a.mipmaps[i] = s.textures[i] && s.textures[i]->mipmaps;
        }
        return hasUv;
    }

    void ApplyAllStages(const SPipelineState& s) {
        float factor[4];
        ColorOf(s.renderStates[D3DRS_TEXTUREFACTOR], factor);
        bool ended = false;
        for (int stage = 0; stage < stages_; ++stage) {
            const size_t i = static_cast<size_t>(stage);
            const auto& ts = s.stageStates[i];
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
            // A disabled colour op ends the cascade, as it does there.
            if (ended || ts[D3DTSS_COLOROP] == D3DTOP_DISABLE) {
                ended = true;
                glDisable(GL_TEXTURE_2D);
                DisableTexGen();
                continue;
            }
            glEnable(GL_TEXTURE_2D);
            STextureData* texture = s.textures[i].get();
            if (texture && !texture->pixels.empty()) {
                Upload(*texture);
            } else {
                glBindTexture(GL_TEXTURE_2D, white_);
            }
            const auto& ss = s.samplerStates[i];
            const bool mip = texture && texture->mipmaps && ss[D3DSAMP_MIPFILTER] != D3DTEXF_NONE;
            const bool linearMin = ss[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            mip ? (linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                : (linearMin ? GL_LINEAR : GL_NEAREST));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                            ss[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(gl::AddressMode(ss[D3DSAMP_ADDRESSU])));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(gl::AddressMode(ss[D3DSAMP_ADDRESSV])));

            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
            SetCombine(gl::Combine(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2], false), false);
            SetCombine(gl::Combine(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], true), true);

            const uint32_t generation = ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF0000u;
            if (generation == D3DTSS_TCI_CAMERASPACEPOSITION) {
                EnableTexGen(GL_EYE_LINEAR);
            } else if (generation == D3DTSS_TCI_CAMERASPACENORMAL) {
                EnableTexGen(GL_NORMAL_MAP);
            } else if (generation == D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR) {
                EnableTexGen(GL_REFLECTION_MAP);
            } else {
                DisableTexGen();
            }
            glMatrixMode(GL_TEXTURE);
            const Mat4f m = TextureMatrix(s.textureMatrices[i], ts[D3DTSS_TEXTURETRANSFORMFLAGS],
                                          generation != D3DTSS_TCI_PASSTHRU);
            glLoadMatrixf(m.Data());
        }
        glActiveTexture(GL_TEXTURE0);
        glMatrixMode(GL_MODELVIEW);
    }

    static void SetCombine(const gl::SCombine& c, bool alpha) {
        glTexEnvi(GL_TEXTURE_ENV, alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB, c.mode);
        static const GLenum kSources[3][2] = {
            {GL_SRC0_RGB, GL_SRC0_ALPHA}, {GL_SRC1_RGB, GL_SRC1_ALPHA}, {GL_SRC2_RGB, GL_SRC2_ALPHA}};
        static const GLenum kOperands[3][2] = {
            {GL_OPERAND0_RGB, GL_OPERAND0_ALPHA}, {GL_OPERAND1_RGB, GL_OPERAND1_ALPHA},
            {GL_OPERAND2_RGB, GL_OPERAND2_ALPHA}};
        for (int k = 0; k < 3; ++k) {
            if (c.source[k] == 0) continue;
            glTexEnvi(GL_TEXTURE_ENV, kSources[k][alpha ? 1 : 0], static_cast<GLint>(c.source[k]));
            glTexEnvi(GL_TEXTURE_ENV, kOperands[k][alpha ? 1 : 0], static_cast<GLint>(c.operand[k]));
        }
        glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, c.scale);
    }

    void EnableTexGen(GLint mode) {
        for (GLenum coord : {GL_S, GL_T, GL_R, GL_Q}) {
            const bool q = coord == GL_Q;
            glTexGeni(coord, GL_TEXTURE_GEN_MODE, q ? GL_EYE_LINEAR : mode);
        }
        // The eye planes were set once, under the identity (Init).
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_GEN_R);
        glEnable(GL_TEXTURE_GEN_Q);
    }

    static void DisableTexGen() {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glDisable(GL_TEXTURE_GEN_Q);
    }

    // Clockwise faces are the front ones there; the same transforms give
    // the same winding on screen here. A mirroring world matrix (a frame
    // flipped in x) turns every face over, so the front swaps with it and
    // the mirrored model still shows.
    void ApplyWinding(const SPipelineState& s) {
        const uint32_t cull = s.renderStates[D3DRS_CULLMODE];
        if (cull == D3DCULL_NONE) return;
        bool clockwise = cull != D3DCULL_CW;
        if (Determinant3(s.world) < 0.0f) clockwise = !clockwise;
        const GLenum front = clockwise ? GL_CW : GL_CCW;
        if (applied_.frontFace == front) return;
        glFrontFace(front);
        applied_.frontFace = front;
    }

    static float Determinant3(const Mat4f& m) {
        return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
               m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
               m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
    }

    void ApplyTransformsAndLights(const SPipelineState& s) {
        SAppliedState& a = applied_;
        if (!a.transformsValid || !(a.projection == s.projection)) {
            glMatrixMode(GL_PROJECTION);
            const Mat4f projection = s.projection * DepthFix();
            glLoadMatrixf(projection.Data());
            glMatrixMode(GL_MODELVIEW);
            a.projection = s.projection;
        }
        const bool lighting = s.renderStates[D3DRS_LIGHTING] != 0;
        const bool viewChanged = !a.transformsValid || !(a.view == s.view);
        const bool lightsChanged = lighting && (viewChanged || !a.lighting || !SameBytes(a.lights, s.lights) ||
                                                a.lightEnabled != s.lightEnabled);
        const bool modelViewChanged = lightsChanged || viewChanged || !(a.world == s.world);
        a.transformsValid = true;
        a.lighting = lighting;
        a.view = s.view;
        a.world = s.world;
        if (lightsChanged) {
            a.lights = s.lights;
            a.lightEnabled = s.lightEnabled;
            // Lights are given in world space: place them under the view alone.
            glLoadMatrixf(s.view.Data());
            ApplyLights(s);
        }
        if (modelViewChanged) {
            const Mat4f modelView = s.world * s.view;
            glLoadMatrixf(modelView.Data());
        }
    }

    void ApplyLights(const SPipelineState& s) {
        for (int i = 0; i < kMaxLights; ++i) {
            const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
            if (!s.lightEnabled[static_cast<size_t>(i)]) {
                glDisable(light);
                continue;
            }
            const SLight& l = s.lights[static_cast<size_t>(i)];
            float c[4];
            ColorOf(l.Diffuse, c);
            glLightfv(light, GL_DIFFUSE, c);
            ColorOf(l.Ambient, c);
            glLightfv(light, GL_AMBIENT, c);
            ColorOf(l.Specular, c);
            glLightfv(light, GL_SPECULAR, c);
            if (l.Type == D3DLIGHT_DIRECTIONAL) {
                const float toLight[4] = {-l.Direction[0], -l.Direction[1], -l.Direction[2], 0};
                glLightfv(light, GL_POSITION, toLight);
                glLightf(light, GL_SPOT_CUTOFF, 180.0f);
                glLightf(light, GL_CONSTANT_ATTENUATION, 1);
                glLightf(light, GL_LINEAR_ATTENUATION, 0);
                glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
            } else {
                const float position[4] = {l.Position[0], l.Position[1], l.Position[2], 1};
                glLightfv(light, GL_POSITION, position);
                glLightf(light, GL_CONSTANT_ATTENUATION, l.Attenuation0);
                glLightf(light, GL_LINEAR_ATTENUATION, l.Attenuation1);
                glLightf(light, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
                if (l.Type == D3DLIGHT_SPOT) {
                    glLightfv(light, GL_SPOT_DIRECTION, l.Direction);
                    glLightf(light, GL_SPOT_CUTOFF, l.Phi * 0.5f * 57.2957795f);
                    glLightf(light, GL_SPOT_EXPONENT, l.Falloff);
                } else {
                    glLightf(light, GL_SPOT_CUTOFF, 180.0f);
                }
            }
            glEnable(light);
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::shared_ptr<CGpuGraveyard> graveyard_;
    GLuint white_ = 0;
    int stages_ = 1;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    SScissor scissor_;
    std::vector<uint8_t> colors_;
    std::vector<uint32_t> rowSwap_;  // ReadFrame's one row, kept
    SAppliedState applied_;
};

}  // namespace

std::unique_ptr<IRenderBackend> CreateGlRenderBackend() { return std::make_unique<CGlRender>(); }

}  // namespace qrncore
