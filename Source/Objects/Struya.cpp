/*
 * Draws one mesh as a stream that grows, widens, flows and ends, with a scrolling texture drawn
 * once per layer. SetState chooses the phase; Update then lets Step advance length_, width_,
 * level_ and the layer offsets, and Refresh turns them into the draw matrix and the material's
 * alpha that Render uses. While the state is Off, Update and Render do nothing, so code that
 * changes the state or the shape itself has to call Refresh.
 */
#include "Objects/Struya.h"

#include <algorithm>
#include <strings.h>

#include "Objects/MaterialAlpha.h"
#include "Objects/ScrollOffset.h"
#include "Objects/EffectMesh.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"

CStruya::CStruya(qrngame::CGameCore* core) : CMeshEffect(core) {}

int CStruya::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    const EEffectMesh mesh = LoadOwnMesh(properties, sceneFile, flags, L"Load struya model.");
    if (mesh == EEffectMesh::Failed) return -1;
    // Not an error for the scene: the effect stays Off, without layers or timings.
    if (mesh == EEffectMesh::NotLoaded) return 0;
    qrncore::CRenderSystem* render = EffectRender(*this);
    ReadFloat(properties, "TimeBegin", timeBegin_);
    ReadFloat(properties, "Time", time_);
    ReadFloat(properties, "TimeEnd", timeEnd_);
    ReadFloat(properties, "TimeScale", timeScale_);
    int start = Off;
    ReadInt(properties, "State", start);
    if (start < Off || start > Flowing) start = Off;
    for (TiXmlElement* child = properties->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (strcasecmp(child->Value(), "Struya") != 0) continue;
        SLayer layer;
        ReadFloat(child, "dv", layer.offset);
        ReadFloat(child, "Speed", layer.speed);
        // Direct3D extends a two-component texture coordinate to (u, v, 1), so the third row of
        // the matrix is the shift and m[2][1] moves v.
        layer.matrix.m[2][1] = layer.offset;
        layers_.push_back(layer);
    }
    modelTransform_ = mesh_.GetTransform();
    drawMatrix_ = modelTransform_ * GetWorldMatrix3D();
    material_ = FirstMaterial(mesh_);
    renderSeting_ = render->GetRenderSetingID(L"MT_STRUYA");
    if (start != Off) {
        SetState(1, start, true);
        // Set after SetState, which clears it.
        startedByState_ = true;
    }
    return 0;
}

int CStruya::Release(int flags) {
    layers_.clear();
    mesh_.Release();
    // The timings go back to 0 because attributes missing from the next load leave them as they
    // are.
    clock_ = timeBegin_ = timeEnd_ = timeScale_ = time_ = 0.0f;
    length_ = width_ = 1.0f;
    level_ = 0.0f;
    alpha_ = 1.0f;
    state_ = Off;
    startedByState_ = false;
    return CMeshEffect::Release(flags);
}

// Without restart, a running stream is not thrown back: asking for Growing while it is Widening
// changes no shape. Only an Ending stream turns round, growing on from its present size.
void CStruya::SetState(int loop, int mode, bool restart) {
    loop_ = loop;
    startedByState_ = false;  // from now on the caller decides
    const bool fresh = restart || state_ == Off;
    switch (mode) {
    case Growing:
        if (fresh) {
            state_ = Growing, length_ = 0.2f, width_ = 0.5f, level_ = 0.0f;
        } else if (state_ == Ending) {
            state_ = Growing;
        }
        break;
    case Widening:
    case Flowing:
        if (fresh) {
            state_ = mode;
            length_ = 1.0f;
            width_ = mode == Widening ? 0.5f : 1.0f;
            level_ = 1.0f;
        } else if (state_ == Ending) {
            state_ = Growing;  // an ending stream grows back from where it stands
        }
        break;
    case Ending:
        if (restart) {
            length_ = width_ = level_ = 1.0f;
            state_ = Ending;
        } else if (state_ == Off) {
            // There is nothing to end, so a stream that is Off does not flash up.
            return;
        } else {
            state_ = Ending;
        }
        break;
    default:
        break;
    }
    // A call during Flowing thus starts the flowing time again.
    clock_ = 0.0f;
    Refresh();
}

void CStruya::StopForSceneReset() {
    // A run started by the entry's State goes on through the reset, until SetState or Stop is
    // called.
    if (!startedByState_) Stop(0);
}

int CStruya::Stop(int finish) {
    // With a nonzero finish only the loop ends: the stream flows until time_ is up and then passes
    // through Ending.
    loop_ = 0;
    startedByState_ = false;
    if (finish == 0) {
        state_ = Off;
        level_ = 0.0f;
        Refresh();
    }
    return 0;
}

void CStruya::Step(float dt) {
    const float b = timeBegin_, s = timeScale_, e = timeEnd_;
    switch (state_) {
    case Growing:
        if (b > 0.0f) {
            // With timeBegin_ 2 and dt 0.1, length_ gains 0.05 a step and goes from 0.2 to 1 in 16
            // steps, while level_ gains 0.25 and is full after 4.
            length_ += dt / b;
            // Without a widening time the width has to grow along with the length.
            if (s == 0.0f) width_ = std::min(width_ + dt / b, 1.0f);
            if (length_ >= 1.0f) length_ = 1.0f, state_ = Widening, level_ = 1.0f;
            level_ = std::min(level_ + 5.0f * dt / b, 1.0f);
        } else {
            clock_ = 0.0f;
            length_ = level_ = 1.0f;
            if (s == 0.0f) {
                width_ = 1.0f;
                state_ = Flowing;
            } else {
                state_ = Widening;
            }
        }
        break;
    case Widening:
        if (s > 0.0f) {
            width_ += dt / s;
            if (width_ >= 1.0f) width_ = 1.0f, state_ = Flowing, clock_ = 0.0f;
        } else {
            state_ = Flowing, width_ = 1.0f, clock_ = 0.0f;
        }
        break;
    case Flowing:
        clock_ += dt;
        // When the time is up, loop_ 1 begins another round of flowing; any other value lets the
        // stream end.
        if (time_ <= clock_) {
            clock_ = 0.0f;
            if (loop_ != 1) state_ = Ending;
        }
        break;
    case Ending:
        if (e > 0.0f) {
            const float c = dt / e;
            // The fade waits for the last tenth of the width. With c 0.05, width 0.2 gives level
            // 0.5 and width 0.15, and the next step brings level 0 and width 0.1, so the stream is
            // invisible when it turns Off.
            if (width_ <= 0.2f) level_ = std::max(level_ - 10.0f * c, 0.0f);
            width_ -= c;
            if (width_ <= 0.1f) state_ = Off, width_ = 0.1f, clock_ = 0.0f, level_ = 0.0f;
        } else {
            state_ = Off, clock_ = 0.0f, level_ = 0.0f, width_ = 0.1f;
        }
        break;
    default:
        break;
    }
    for (SLayer& layer : layers_) {
        layer.offset = ScrollOffset(layer.offset, layer.speed, dt);
        layer.matrix.m[2][1] = layer.offset;
    }
}

void CStruya::Refresh() {
    // Scales a copy, since scaling modelTransform_ itself would add up from one update to the
    // next. Rows 0 and 2 are the model's own x and z axes, so width and length follow the mesh
    // however it is turned.
    qrnmath::Mat4f scaled = modelTransform_;
    for (int c = 0; c < 3; ++c) {
        scaled.m[0][c] *= width_;
        scaled.m[2][c] *= length_;
    }
    drawMatrix_ = scaled * GetWorldMatrix3D();
    SetMaterialAlpha(mesh_, material_, alpha_ * level_);
}

int CStruya::Update(float dt, qrngame::CMouseCursor*) {
    if (state_ == Off) return 0;
    Step(dt);
    Refresh();
    return 0;
}

int CStruya::Render() {
    qrncore::CRenderSystem* render = EffectRender(*this);
    if (state_ == Off || !render || mesh_.IsEmpty()) return 0;
    render->SetTransform(qrncore::D3DTS_WORLD, drawMatrix_);
    render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_COUNT2);
    for (const SLayer& layer : layers_) {
        render->SetTransform(qrncore::D3DTS_TEXTURE0, layer.matrix);
        render->BindRenderSeting(renderSeting_, 1, 0);
        render->RenderMeshEx(mesh_, 0, 1, 1, 1);
    }
    // Texture matrix and flag are device state and would otherwise shift the textures of whatever
    // is drawn next.
    render->SetTransform(qrncore::D3DTS_TEXTURE0, qrnmath::Mat4f::Identity());
    render->SetTextureStageState(0, qrncore::D3DTSS_TEXTURETRANSFORMFLAGS, qrncore::D3DTTFF_DISABLE);
    return 0;
}

void CStruya::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    // Applies the new alpha without moving time on. While Off, the value is only stored and takes
    // effect with the next Refresh.
    Update(0.0f, nullptr);
}



void CStruya::LoadTransformForMesh() {
    CMeshEffect::LoadTransformForMesh();
    // An empty mesh has no placement to read, so the matrices stay as they were.
    if (mesh_.IsEmpty()) return;
    modelTransform_ = mesh_.GetTransform();
    drawMatrix_ = modelTransform_ * GetWorldMatrix3D();
}

void CStruya::UpdateTempMatrix() {
    CMeshEffect::UpdateTempMatrix();
    // Holds the stream at full size; width_ and length_ come in again with the next Refresh.
    drawMatrix_ = modelTransform_ * GetWorldMatrix3D();
}
