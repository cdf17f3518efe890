// The save of the pipeline state a model draw or a flat picture draw (text,
// interface quads) makes: rather than copying the whole state and putting it
// back (two copies of some 3 KB and eight texture references a draw), the
// setters log the slots they change while the log is open, and the draw
// undoes just those. The camera, the material and the marks are small and
// saved whole.
#include "QRNCore/RenderSystem.h"

namespace qrncore {

void CRenderSystem::OpenStateLog() {
    stateLog_.clear();
    if (stateLog_.capacity() == 0) stateLog_.reserve(256);
    savedTextureMask_ = 0;
    savedView_ = state_.view;
    savedProjection_ = state_.projection;
    savedMaterial_ = state_.material;
    savedBound_ = boundSeting_;
    savedDeclaration_ = declaration_;
    stateLogOpen_ = true;
}

void CRenderSystem::UndoStateLog() {
    // Newest first, so a slot changed twice gets its first value back.
    for (auto it = stateLog_.rbegin(); it != stateLog_.rend(); ++it) *it->slot = it->value;
    stateLog_.clear();
    for (int stage = 0; stage < kMaxTextureStages; ++stage) {
        if (savedTextureMask_ & (1u << stage))
            state_.textures[static_cast<size_t>(stage)] = std::move(savedTextures_[static_cast<size_t>(stage)]);
    }
    savedTextureMask_ = 0;
    state_.view = savedView_;
    state_.projection = savedProjection_;
    state_.material = savedMaterial_;
    boundSeting_ = savedBound_;
    declaration_ = savedDeclaration_;
}

void CRenderSystem::CloseStateLog() {
    UndoStateLog();
    stateLogOpen_ = false;
}

void CRenderSystem::PutChangedState(uint32_t& slot, uint32_t value) {
    if (stateLogOpen_) stateLog_.push_back({&slot, slot});
    slot = value;
}

void CRenderSystem::PutTexture(int stage, const std::shared_ptr<STextureData>& texture) {
    auto& slot = state_.textures[static_cast<size_t>(stage)];
    if (slot == texture) return;
    const unsigned bit = 1u << stage;
    if (stateLogOpen_ && !(savedTextureMask_ & bit)) {
        // The old reference moves into the save: no count is touched.
        savedTextures_[static_cast<size_t>(stage)] = std::move(slot);
        savedTextureMask_ |= bit;
    }
    slot = texture;
}

}  // namespace qrncore
