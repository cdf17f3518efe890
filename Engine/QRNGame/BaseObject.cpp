/*
 * Gives every life-cycle slot a harmless default, so a derived class overrides just the ones it
 * needs; only opacity and the 2D flag hold state here.
 */
#include "QRNGame/BaseObject.h"

namespace qrngame {

CBaseObject::CBaseObject(CGameCore* core, int flags) : core_(core), flags_(flags) {}

int CBaseObject::Load(unsigned long) { return 1; }
// Returning 0 counts as success, since failure is a value below 0.
int CBaseObject::Load(TiXmlElement*, const wchar_t*, unsigned long) { return 0; }
int CBaseObject::Render() { return 0; }
int CBaseObject::Update(float, CMouseCursor*) { return 0; }
int CBaseObject::Release(int) { return 0; }
int CBaseObject::UnLoad(unsigned long) { return 1; }
void CBaseObject::LoadTransformForMesh() {}
void CBaseObject::SetAlpha(float alpha) { alpha_ = alpha; }
float CBaseObject::GetAlpha() const { return alpha_; }
int CBaseObject::Stop(int) { return 0; }
int CBaseObject::Pause() { return 0; }
int CBaseObject::UnPause() { return 0; }
void CBaseObject::SetRender2D(int render2D) { render2D_ = render2D != 0 ? 1 : 0; }

}  // namespace qrngame
