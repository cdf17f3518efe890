/*
 * Hands a sub-mesh's GPU buffers to the graveyard when its record is destroyed.
 */
#include "QRNCore/Model/MeshGpuData.h"

#include "QRNCore/GpuGraveyard.h"

namespace qrncore {

SMeshGpuData::~SMeshGpuData() {
    if (!graveyard) return;
    if (vertexBuffer != 0) graveyard->BuryBuffer(vertexBuffer);
    if (indexBuffer != 0) graveyard->BuryBuffer(indexBuffer);
}

}  // namespace qrncore
