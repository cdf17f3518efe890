// Showing and hiding scene objects the way every script does, and playing
// its sounds by name.
//
//   Reveal(scene, name)   ApplyVisible(name, 1, "alpha+_0.5", 1): half a
//                         second fade-in, saved by the scene
//   Conceal(scene, name)  ApplyVisible(name, 0, "alpha-_0.5", 0)
//   PlayOnce(core, name)  the sound system's Play(name, 0.0, 1): a playing
//                         sound starts again
//   PlayOn(core, name)    Play(name, 0.0, 0): a playing sound plays on
//   PlayLooped(core, name)  PlayLoop(name, 0.0, 1) unless it plays or is paused
//   StopSound(core, name, fade)
// A name the scene or the sound list lacks does nothing.
#pragma once

#include <string>

class CBaseBack;
namespace qrngame {
class CGameCore;
}

void Reveal(CBaseBack& scene, const std::wstring& name);
void Conceal(CBaseBack& scene, const std::wstring& name);

void PlayOnce(qrngame::CGameCore* core, const std::wstring& name);
void PlayOn(qrngame::CGameCore* core, const std::wstring& name);
void PlayLooped(qrngame::CGameCore* core, const std::wstring& name);
void StopSound(qrngame::CGameCore* core, const std::wstring& name, float fadeSeconds);
