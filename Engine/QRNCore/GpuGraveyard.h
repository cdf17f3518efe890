// Backend objects whose owners died: textures can outlive a frame or even the
// render system, so their GPU names are queued here and freed by the backend
// on its own thread and context, at a time it chooses.
#pragma once

#include <mutex>
#include <vector>

namespace qrncore {

class CGpuGraveyard {
public:
    void BuryTexture(unsigned name) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_) textures_.push_back(name);
    }
    std::vector<unsigned> TakeTextures() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<unsigned> out;
        out.swap(textures_);
        return out;
    }
    // The context is gone: later burials are dropped.
    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
        textures_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<unsigned> textures_;
    bool open_ = true;
};

}  // namespace qrncore
