// Pipeline state, render settings, textures, vertex buffers and draws of the
// render system.
#include "QRNCore/RenderSystem.h"

#include "QRNCore/GpuGraveyard.h"
#include "QRNCore/ImageDecode.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderBackend.h"
#include "QRNCore/ResourceFile.h"
#include "QRNCore/Utf.h"

#include <algorithm>
#include <cstring>

namespace qrncore {

namespace {

// The id that GetDeclarationID hands out is an index into the table below, so moving a row changes
// the meaning of ids already held by callers. A row's stride must agree with what StrideOfFvf
// gives for its fvf, because Draw checks against the latter.
struct SDeclaration {
    const wchar_t* name;
    unsigned long fvf;
    int stride;
};
constexpr SDeclaration kDeclarations[] = {
    {L"XYZDiffuseTex1", kFvfXYZDiffuseTex1, 24},
    {L"XYZTex1", kFvfXYZTex1, 20},
};
constexpr int kDeclarationCount = static_cast<int>(sizeof(kDeclarations) / sizeof(kDeclarations[0]));

// Sizes add up from the parts of a vertex: position 12 bytes, normal 12, colour 4, one pair of
// texture coordinates 8. So 12 + 4 + 8 = 24, 12 + 8 = 20 and 12 + 12 + 8 = 32. Zero means the
// format is not known, and callers turn it into an error.
int StrideOfFvf(unsigned long fvf) {
    if (fvf == kFvfXYZDiffuseTex1) return 24;
    if (fvf == kFvfXYZTex1) return 20;
    if (fvf == kFvfXYZNormalTex1) return 32;
    return 0;
}

// PutTexture indexes and shifts by the stage without a check of its own, so the bind and unbind
// calls must ask this first.
bool ValidStage(int stage) { return stage >= 0 && stage < kMaxTextureStages; }

// The slot of state `type` of `stage` in a per-stage table (texture stage or
// sampler states), or null when either is out of range.
template <class Table>
auto* StageSlot(Table& table, int stage, int type) {
    using Slot = decltype(&table[0][0]);
    // The sign is tested before the cast, since a negative type would become a huge index. Slot
    // follows the constness of the table, so the getters receive a pointer to const and the
    // setters a writable one.
    if (!ValidStage(stage) || type < 0 || static_cast<size_t>(type) >= table[0].size()) return Slot{nullptr};
    return &table[static_cast<size_t>(stage)][static_cast<size_t>(type)];
}

}  // namespace

// --- State -------------------------------------------------------------------

void CRenderSystem::SetTransform(int type, const qrnmath::Mat4f& matrix) {
    // Matrices are assigned directly and not logged. The state log saves view and projection
    // whole, but not the world or texture matrices, so a draw that changes those must put them
    // back itself.
    switch (type) {
    case D3DTS_WORLD: state_.world = matrix; return;
    case D3DTS_VIEW: state_.view = matrix; return;
    case D3DTS_PROJECTION: state_.projection = matrix; return;
    default:
        // Texture matrices are numbered upward from D3DTS_TEXTURE0: D3DTS_TEXTURE0 + 1 lands in
        // slot 1. Any other type is ignored without a message.
        if (type >= D3DTS_TEXTURE0 && type < D3DTS_TEXTURE0 + kMaxTextureStages) {
            state_.textureMatrices[static_cast<size_t>(type - D3DTS_TEXTURE0)] = matrix;
        }
    }
}

qrnmath::Mat4f CRenderSystem::GetTransform(int type) const {
    switch (type) {
    case D3DTS_WORLD: return state_.world;
    case D3DTS_VIEW: return state_.view;
    case D3DTS_PROJECTION: return state_.projection;
    default:
        if (type >= D3DTS_TEXTURE0 && type < D3DTS_TEXTURE0 + kMaxTextureStages) {
            return state_.textureMatrices[static_cast<size_t>(type - D3DTS_TEXTURE0)];
        }
        // An unknown type reads as identity, so a caller that multiplies by the result is left
        // unchanged.
        return qrnmath::Mat4f::Identity();
    }
}

void CRenderSystem::SetZEnable(int enable) { SetRenderState(D3DRS_ZENABLE, enable ? 1u : 0u); }

void CRenderSystem::SetRenderState(int state, uint32_t value) {
    // PutState instead of a plain assignment lets a change made during a mesh or quad draw be
    // undone when the state log closes.
    if (state >= 0 && state < kRenderStateCount) PutState(state_.renderStates[static_cast<size_t>(state)], value);
}

uint32_t CRenderSystem::GetRenderState(int state) const {
    // Zero is also a legal value of many states, so a caller cannot tell a bad index from a state
    // that is off.
    if (state < 0 || state >= kRenderStateCount) return 0;
    return state_.renderStates[static_cast<size_t>(state)];
}

void CRenderSystem::SetTextureStageState(int stage, int type, uint32_t value) {
    if (uint32_t* slot = StageSlot(state_.stageStates, stage, type)) PutState(*slot, value);
}

uint32_t CRenderSystem::GetTextureStageState(int stage, int type) const {
    const uint32_t* slot = StageSlot(state_.stageStates, stage, type);
    return slot ? *slot : 0;
}

void CRenderSystem::SetSamplerState(int stage, int type, uint32_t value) {
    if (uint32_t* slot = StageSlot(state_.samplerStates, stage, type)) PutState(*slot, value);
}

uint32_t CRenderSystem::GetSamplerState(int stage, int type) const {
    const uint32_t* slot = StageSlot(state_.samplerStates, stage, type);
    return slot ? *slot : 0;
}

// No log entry is needed here: OpenStateLog keeps a copy of the whole material and the undo
// restores it.
void CRenderSystem::SetMaterial(const SMaterial& material) { state_.material = material; }

void CRenderSystem::SetLight(int index, const SLight& light) {
    // Lights are outside the state log, so a change made here lasts until the next call for the
    // same index.
    if (index >= 0 && index < kMaxLights) state_.lights[static_cast<size_t>(index)] = light;
}

void CRenderSystem::LightEnable(int index, bool enable) {
    if (index >= 0 && index < kMaxLights) state_.lightEnabled[static_cast<size_t>(index)] = enable;
}

// An unknown id leaves both the states and the earlier binding as they were. stageOffset moves the
// stage and sampler entries: an entry for stage 0 with offset 1 is written to stage 1. Render
// states have no stage and ignore it.
bool CRenderSystem::BindRenderSeting(int id, int apply, int stageOffset) {
    const SRenderSeting* seting = setings_.Get(id);
    if (!seting) {
        QRN_LOG_WARNING(L"Bind of unknown render seting %i.", id);
        return false;
    }
    // The id is remembered even when the states are not applied, and Record reports it with each
    // recorded draw.
    boundSeting_ = id;
    if (!apply) return true;
    for (const SStateEntry& entry : seting->entries) {
        switch (entry.kind) {
        case EStateKind::Render: SetRenderState(entry.state, entry.value); break;
        // An offset that pushes an entry past the last stage is harmless: StageSlot gives null and
        // the entry is dropped.
        case EStateKind::Stage: SetTextureStageState(entry.stage + stageOffset, entry.state, entry.value); break;
        case EStateKind::Sampler: SetSamplerState(entry.stage + stageOffset, entry.state, entry.value); break;
        }
    }
    return true;
}

// --- Textures ------------------------------------------------------------------

bool CRenderSystem::LoadTexture(const std::wstring& name, CTexture& texture, bool reload, bool mipmaps) {
    // Released before anything can fail, so a false return never leaves the previous picture in
    // the caller's texture.
    texture.Release();
    // Made in room the thread keeps: a picture already read is
    // found without allocating.
    thread_local std::wstring key;
    key.clear();
    // Folding the case makes spellings such as "Wall.png" and "WALL.PNG" share one cache entry.
    for (const wchar_t c : name) key += ToUpperLatin(c);
    if (!reload) {
        auto cached = textureCache_.find(key);
        if (cached != textureCache_.end()) {
            // The cache holds weak references and keeps no picture alive. When the last owner is
            // gone lock gives null, and the file is read again below.
            if (auto data = cached->second.lock()) {
                texture.SetData(std::move(data));
                return true;
            }
        }
    }
    std::string bytes;
    // A failed read or decode is not remembered here, so asking again for a missing name searches
    // again. NamedMeshTexture keeps its own list of failures for that reason.
    if (!ReadResourceFile(name, bytes)) {
        QRN_LOG_ERROR(L"No find texture %s.", name.c_str());
        return false;
    }
    SImage image;
    std::string reason;
    if (!DecodeImage(bytes, image, reason)) {
        QRN_LOG_ERROR(L"Texture %s cannot be read: %S.", name.c_str(), reason.c_str());
        return false;
    }
    auto data = std::make_shared<STextureData>();
    data->name = name;
    data->width = data->imageWidth = image.width;
    data->height = data->imageHeight = image.height;
    data->format = D3DFMT_A8R8G8B8;
    data->mipmaps = mipmaps;
    data->pixels = std::move(image.pixels);
    data->graveyard = backend_->Graveyard();
    // Stored before the move on the next line, which empties data. After a reload this replaces
    // the cached entry, while textures that still hold the older data keep it.
    textureCache_[key] = data;
    texture.SetData(std::move(data));
    // Forget names whose pictures died, so the cache does not only grow.
    for (auto it = textureCache_.begin(); it != textureCache_.end();) {
        // erase returns the following element, which keeps the loop valid while it removes. The
        // sweep runs only after a real load, so a cache hit does not pay for it.
        it = it->second.expired() ? textureCache_.erase(it) : std::next(it);
    }
    return true;
}

// The unnamed parameters have no effect. The result gets no name and no cache entry; Record shows
// such a texture as "<created>".
bool CRenderSystem::CreateTexture(CTexture& texture, int width, int height, int, unsigned long, int format,
                                  int) {
    texture.Release();
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        QRN_LOG_ERROR(L"Texture size %i x %i is not valid.", width, height);
        return false;
    }
    if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) {
        QRN_LOG_ERROR(L"Texture format %i is not offered.", format);
        return false;
    }
    auto data = std::make_shared<STextureData>();
    data->width = data->imageWidth = width;
    data->height = data->imageHeight = height;
    data->format = format;
    // The format without alpha starts as opaque black, so its unused top byte reads as full alpha.
    // The one with alpha starts fully transparent.
    data->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                        format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u);
    data->graveyard = backend_->Graveyard();
    texture.SetData(std::move(data));
    return true;
}

void CRenderSystem::BindTexture(int stage, const CTexture& texture) {
    if (ValidStage(stage)) PutTexture(stage, texture.Data());
}

void CRenderSystem::UnbindTexture(int stage) {
    if (ValidStage(stage)) PutTexture(stage, nullptr);
}

// --- Declarations and buffers ------------------------------------------------------

int CRenderSystem::GetDeclarationID(std::wstring_view name) const {
    // The index doubles as the id that BindDeclaration and GetDeclarationStride accept; -1 means
    // no such name.
    for (int i = 0; i < kDeclarationCount; ++i) {
        if (EqualsNoCase(name, kDeclarations[i].name)) return i;
    }
    return -1;
}

bool CRenderSystem::BindDeclaration(int id) {
    // A refused id keeps the earlier declaration bound. -1 is refused too, so this call cannot
    // clear the binding; the mesh and quad draws do that by setting the field themselves.
    if (id < 0 || id >= kDeclarationCount) {
        QRN_LOG_WARNING(L"Bind of unknown declaration %i.", id);
        return false;
    }
    declaration_ = id;
    return true;
}

int CRenderSystem::GetDeclarationStride(int id) const {
    return id >= 0 && id < kDeclarationCount ? kDeclarations[id].stride : 0;
}

bool CRenderSystem::CreateVertexBuffer(unsigned sizeBytes, int stride, unsigned long usage,
                                       unsigned long fvf, int, CVertexBuffer& buffer) {
    buffer.Release();
    // The limit is 1 << 30, or 1,073,741,824 bytes, and that size itself is still accepted.
    if (sizeBytes == 0 || sizeBytes > (1u << 30)) {
        QRN_LOG_ERROR(L"Vertex buffer of %u bytes is not valid.", sizeBytes);
        return false;
    }
    // A given stride wins over the format. With stride 0 and kFvfXYZTex1 it becomes 20; a format
    // StrideOfFvf does not know stays at 0 and is refused.
    if (stride <= 0) stride = StrideOfFvf(fvf);
    if (stride <= 0) {
        QRN_LOG_ERROR(L"Vertex buffer without a vertex size (format 0x%lx).", fvf);
        return false;
    }
    auto data = std::make_shared<SVertexBufferData>();
    data->bytes.assign(sizeBytes, 0);
    data->stride = stride;
    data->fvf = fvf;
    data->usage = usage;
    buffer.SetData(std::move(data));
    return true;
}

bool CRenderSystem::SetVertexBuffer(int stream, const CVertexBuffer& buffer, unsigned offsetBytes) {
    if (stream != 0) return false;
    stream_ = buffer.Data();
    // The offset is taken unchecked here. DrawPrimitive adds it to the start vertex and compares
    // the sum with the size of the buffer.
    streamOffset_ = offsetBytes;
    return true;
}

// The hint is written to the log and nothing is allocated for it.
void CRenderSystem::AddInfoBuffer(int kind, unsigned long fvf, int pool, unsigned long bytes) {
    QRN_LOG_INFO(L"Vertex buffer pool hint: kind %i, format 0x%lx, pool %i, %lu bytes.", kind, fvf, pool,
                 bytes);
}

void CRenderSystem::AddLogInfoForBuffers() const {
    QRN_LOG_INFO(L"Render resources: %i cached texture names, %i render setings.",
                 static_cast<int>(textureCache_.size()), setings_.GetCount());
}

// --- Draws -----------------------------------------------------------------------

int CRenderSystem::VertexCountOf(int primitive, int count) {
    // Four triangles need 12 vertices as a list and 6 as a strip or fan. Zero covers both a count
    // that is not positive and an unknown primitive type; Draw tells the cases apart.
    if (count <= 0) return 0;
    switch (primitive) {
    case D3DPT_POINTLIST: return count;
    case D3DPT_LINELIST: return count * 2;
    case D3DPT_LINESTRIP: return count + 1;
    case D3DPT_TRIANGLELIST: return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count + 2;
    default: return 0;
    }
}

long CRenderSystem::DrawPrimitive(int primitive, int startVertex, int primitiveCount) {
    if (!stream_) {
        QRN_LOG_ERROR(L"Draw without a vertex buffer.");
        return E_FAIL;
    }
    if (stream_->locked) {
        QRN_LOG_ERROR(L"Draw from a locked vertex buffer.");
        return E_FAIL;
    }
    const int stride = stream_->stride;
    // Offset 48, start vertex 2 and stride 24 give byte 96. A negative start is computed as 0 so
    // that the cast cannot wrap, and is then refused by the next test.
    const size_t start = streamOffset_ + static_cast<size_t>(startVertex < 0 ? 0 : startVertex) * stride;
    // A start equal to the size passes, leaving zero bytes available, and Draw then refuses any
    // vertices. Past that point the subtraction below would wrap around.
    if (startVertex < 0 || start > stream_->bytes.size()) {
        QRN_LOG_ERROR(L"Draw from vertex %i outside the buffer.", startVertex);
        return E_FAIL;
    }
    return Draw(primitive, primitiveCount, stream_->bytes.data() + start, stride, stream_->fvf,
                stream_->bytes.size() - start);
}

long CRenderSystem::DrawPrimitiveUP(int primitive, int primitiveCount, const void* vertices, int stride) {
    if (!vertices) return E_FAIL;
    unsigned long fvf = declaration_ >= 0 ? kDeclarations[declaration_].fvf : 0;
    // With no declaration bound the layout is chosen by size: 24 bytes means coloured vertices,
    // anything else the plain textured format. Draw still refuses a stride below 20 for the
    // latter.
    if (fvf == 0) fvf = stride == 24 ? kFvfXYZDiffuseTex1 : kFvfXYZTex1;
    // The available size is computed from the count itself, so the range test in Draw cannot catch
    // a short array. The caller must supply this many whole vertices.
    const int count = VertexCountOf(primitive, primitiveCount);
    return Draw(primitive, primitiveCount, static_cast<const uint8_t*>(vertices), stride, fvf,
                static_cast<size_t>(count) * static_cast<size_t>(stride > 0 ? stride : 0));
}

long CRenderSystem::Draw(int primitive, int primitiveCount, const uint8_t* vertices, int stride,
                         unsigned long fvf, size_t available) {
    if (!inFrame_) {
        QRN_LOG_ERROR(L"Draw outside Begin and End.");
        return E_FAIL;
    }
    // The bound declaration decides the layout when there is one, as on the
    // original's device; a buffer's own format is the fallback.
    if (declaration_ >= 0) fvf = kDeclarations[declaration_].fvf;
    // Looked up after the declaration has had its say. A larger stride is allowed, and the extra
    // bytes of each vertex are stepped over.
    const int needStride = StrideOfFvf(fvf);
    if (needStride == 0 || stride < needStride) {
        QRN_LOG_ERROR(L"Draw with vertex size %i for format 0x%lx.", stride, fvf);
        return E_FAIL;
    }
    const int vertexCount = VertexCountOf(primitive, primitiveCount);
    // Drawing zero primitives succeeds and does nothing. A negative count or an unknown type also
    // yields no vertices, but is an error.
    if (vertexCount == 0) {
        if (primitiveCount == 0) return QRN_OK;
        QRN_LOG_ERROR(L"Draw of primitive type %i, count %i.", primitive, primitiveCount);
        return E_FAIL;
    }
    // The last vertex needs only the bytes its format reads, not a full stride. Three vertices of
    // stride 32 in a 24-byte format need 2 * 32 + 24 = 88 bytes, not 96.
    if (static_cast<size_t>(vertexCount - 1) * static_cast<size_t>(stride) + static_cast<size_t>(needStride) >
        available) {
        QRN_LOG_ERROR(L"Draw of %i vertices past the end of the buffer.", vertexCount);
        return E_FAIL;
    }
    // Recorded after the checks and before the backend runs, so the record leaves out refused
    // draws but includes one the backend fails.
    if (recordDraws_) Record(primitive, primitiveCount, vertexCount, fvf, vertices, stride);
    SDrawCall call;
    call.primitive = primitive;
    call.vertexCount = vertexCount;
    call.vertices = vertices;
    call.stride = stride;
    call.fvf = fvf;
    // The call points at the live state and the caller's vertices without copying. Both may change
    // as soon as this returns, since mesh and quad draws then put their states back.
    call.state = &state_;
    call.clip = PictureClip();
    return backend_->Draw(call) ? QRN_OK : E_FAIL;
}

void CRenderSystem::Record(int primitive, int primitiveCount, int vertexCount, unsigned long fvf,
                           const uint8_t* vertices, int stride) {
    SDrawRecord record;
    // The name and sub-mesh marks are set by the mesh and quad draws just before they get here,
    // and cleared afterwards.
    record.what = drawWhat_;
    record.text = drawText_;
    record.subMesh = drawSubMesh_;
    record.primitive = primitive;
    record.primitiveCount = primitiveCount;
    record.vertexCount = vertexCount;
    record.declaration = declaration_;
    record.fvf = fvf;
    if (const auto& texture = state_.textures[0]) {
        record.texture = CRecordName::Of(texture->name.empty() ? std::wstring_view(L"<created>") : texture->name);
    }
    if (const auto& texture = state_.textures[1]) {
        record.texture1 = CRecordName::Of(texture->name.empty() ? std::wstring_view(L"<created>") : texture->name);
    }
    record.textureTransform0 = state_.textureMatrices[0];
    record.textureTransformFlags0 = state_.stageStates[0][D3DTSS_TEXTURETRANSFORMFLAGS];
    record.textureTransform1 = state_.textureMatrices[1];
    record.textureTransformFlags1 = state_.stageStates[1][D3DTSS_TEXTURETRANSFORMFLAGS];
    // The low 16 bits of this state choose a coordinate set and the high 16 bits ask for generated
    // coordinates, so 0x00020000 counts as generated and 0x00000001 does not.
    record.texCoordsGenerated1 = (state_.stageStates[1][D3DTSS_TEXCOORDINDEX] & 0xFFFF0000u) != 0;
    record.renderSeting = boundSeting_;
    if (const SRenderSeting* seting = setings_.Get(boundSeting_)) record.renderSetingName = CRecordName::Of(seting->name);
    for (int i = 0; i < vertexCount; ++i) {
        float p[3];
        // Each format StrideOfFvf knows begins with three position floats, so the bounds need no
        // case for each layout. The copy avoids reading floats through a byte pointer that may not
        // be aligned. The bounds are in model space; the world matrix is recorded separately.
        std::memcpy(p, vertices + static_cast<size_t>(i) * static_cast<size_t>(stride), sizeof p);
        const qrnmath::Vec3f v{p[0], p[1], p[2]};
        if (i == 0) {
            // The first vertex seeds both corners; starting from zero would pull the origin into
            // every box.
            record.boundsMin = record.boundsMax = v;
            continue;
        }
        record.boundsMin = {std::min(record.boundsMin.x, v.x), std::min(record.boundsMin.y, v.y),
                            std::min(record.boundsMin.z, v.z)};
        record.boundsMax = {std::max(record.boundsMax.x, v.x), std::max(record.boundsMax.y, v.y),
                            std::max(record.boundsMax.z, v.z)};
    }
    record.world = state_.world;
    record.view = state_.view;
    record.projection = state_.projection;
    record.materialAlpha = state_.material.Diffuse.a;
    const SColorValue& diffuse = state_.material.Diffuse;
    const SColorValue& ambient = state_.material.Ambient;
    record.materialDiffuse = {diffuse.r, diffuse.g, diffuse.b, diffuse.a};
    record.materialAmbient = {ambient.r, ambient.g, ambient.b, ambient.a};
    if (fvf & D3DFVF_DIFFUSE) {
        uint32_t color = 0;
        // The colour follows the 12 bytes of position. Only the first vertex is sampled:
        // 0x80FFFFFF gives 128 / 255, about 0.5.
        std::memcpy(&color, vertices + 12, sizeof color);
        record.vertexAlpha = static_cast<float>(color >> 24) / 255.0f;
    }
    record.alphaBlend = state_.renderStates[D3DRS_ALPHABLENDENABLE] != 0;
    record.srcBlend = state_.renderStates[D3DRS_SRCBLEND];
    record.destBlend = state_.renderStates[D3DRS_DESTBLEND];
    record.textureFactor = state_.renderStates[D3DRS_TEXTUREFACTOR];
    record.colorWrite = state_.renderStates[D3DRS_COLORWRITEENABLE];
    record.zEnable = state_.renderStates[D3DRS_ZENABLE] != 0;
    record.lighting = state_.renderStates[D3DRS_LIGHTING] != 0;
    record.clipToPicture = clipToPicture_;
    record_.push_back(std::move(record));
}

}  // namespace qrncore
