// Backend objects whose owners died: textures and mesh buffers can outlive a
// frame or even the render system, so their GPU names are queued here and
// freed by the backend on its own thread and context, at a time it chooses.
#pragma once

#include <mutex>
#include <vector>

namespace qrncore {

class CGpuGraveyard {
public:
    void BuryTexture(unsigned name) { Bury(textures_, name); }
    void BuryBuffer(unsigned name) { Bury(buffers_, name); }
    std::vector<unsigned> TakeTextures() { return Take(textures_); }
    std::vector<unsigned> TakeBuffers() { return Take(buffers_); }
    // The context is gone: later burials are dropped.
    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
        textures_.clear();
        buffers_.clear();
    }

private:
    void Bury(std::vector<unsigned>& list, unsigned name) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_) list.push_back(name);
    }
    std::vector<unsigned> Take(std::vector<unsigned>& list) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<unsigned> out;
        out.swap(list);
        return out;
    }

    std::mutex mutex_;
    std::vector<unsigned> textures_;
    std::vector<unsigned> buffers_;
    bool open_ = true;
};

}  // namespace qrncore
