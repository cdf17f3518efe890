// The backend's copy of one sub-mesh's vertices and indices: made on the
// first draw, kept for the next ones and made again only when the vertices
// change (animations that move them). Held by the geometry it copies, so it
// dies with it and hands its GPU names to the graveyard.
#pragma once

#include <memory>

namespace qrncore {

class CGpuGraveyard;

struct SMeshGpuData {
    ~SMeshGpuData();

    unsigned vertexBuffer = 0;  // backend names, 0 while not uploaded
    unsigned indexBuffer = 0;
    bool dirty = true;          // the vertices changed since the upload
    std::shared_ptr<CGpuGraveyard> graveyard;
};

}  // namespace qrncore
