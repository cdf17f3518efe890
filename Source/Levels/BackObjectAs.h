// The scene's typed getters: GetBackObjectAs<T>(name) is the named object
// checked down to T. The action steps use it with the effect classes
// (CMaxAnim, CROMoveTexture, CROMoveSpline, CROAnimModelLoop,
// CSimpleFrameAnim, CAnimObject3D, CROModelAnimatoinList) and the engine's
// (qrngame::CStaticObject3D, qrngame::CBaseGeometryObject,
// qrngame::CParticleSystem, qrngame::CVideoObject3D,
// ParticleEngine::CParticleEffect); the caller includes T's header.
#pragma once

#include <string>

#include "Levels/BaseBack.h"
#include "QRNCore/Log.h"

template <class T>
T* CBaseBack::GetBackObjectAs(const std::wstring& name) {
    qrngame::CBaseObject* object = GetObjectByName(name);
    if (!object) return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        QRN_LOG_ERROR(L"Invalid dynamic cast.!!! BackName = %s ObjectName = %s", GetName().c_str(), name.c_str());
    return typed;
}
