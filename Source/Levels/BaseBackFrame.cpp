// CBaseBack: the overlays and the camera-reveal helpers. Until the scene's work on these fills them,
// they do nothing and answer their neutral value, so that every slot exists for levels, regions and
// scripts to override.
#include "Levels/BaseBack.h"

void CBaseBack::ClearAlphaFades() {}

void CBaseBack::StartAlphaAction(int /*index*/, const std::wstring& /*text*/) {}

void CBaseBack::UpdateAlphaFades(float /*dt*/, float /*scale*/) {}

void CBaseBack::FadeInDarkScreen(float /*level*/) {}

void CBaseBack::FadeOutDarkScreen(float /*level*/) {}

void CBaseBack::UpdateDarkScreen(float /*dt*/) {}

void CBaseBack::RenderDarkScreen() {}

void CBaseBack::FadeInBlackout() {}

void CBaseBack::FadeOutBlackout() {}

void CBaseBack::UpdateBlackout(float /*dt*/) {}

void CBaseBack::RenderBlackout() {}

void CBaseBack::ShowHintAtObject(int /*index*/, qrngame::CBaseObject* /*follow*/, int /*slot*/) {}

void CBaseBack::ShowSimpleWithCamera(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                     int /*visible*/, const std::wstring& /*transition*/, int /*reload*/) {}

void CBaseBack::ShowComplexWithCamera(const std::wstring& /*kind*/, const std::wstring& /*name*/,
                                      int /*visible*/, const std::wstring& /*transition*/, int /*reload*/) {}
