/*
 * Loads or deletes together the objects that the registered pointer members hold, in the order
 * they were added, skipping null members; the slots stay registered after a deletion.
 */
#include "MiniGame/MemControl.h"

#include "QRNCore/Log.h"

CMemControl::~CMemControl() { ReleaseAll(); }

bool CMemControl::LoadAll(unsigned long flags) {
    bool all = true;
    for (const SSlot& slot : slots_) {
        qrngame::CBaseObject* object = slot.object();
        if (!object || object->Load(flags)) continue;
        QRN_LOG_ERROR(L"failed texture load %s", object->GetName().c_str());
        all = false;
    }
    return all;
}

void CMemControl::ReleaseAll() {
    for (const SSlot& slot : slots_)
        if (slot.object()) slot.destroy();
}
