// One particle effect file for many pieces: loaded once, each piece given a
// copy, stopped with `stopMode` until the piece starts it.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Whole, not declared: GiveEffectCopies destroys the copies' vector in a
// body that depends on no template argument, which clang compiles where the
// template stands.
#include "ParticleEngine/ParticleEffect.h"

namespace qrngame {
class CGameCore;
}

// `count` copies, or none when the file does not load (the engine logs why).
std::vector<std::unique_ptr<ParticleEngine::CParticleEffect>> LoadEffectCopies(qrngame::CGameCore* core,
                                                                             const std::wstring& file, int count,
                                                                             int stopMode);

// "The <what> <file> did not load: the <pieces> go without. BackName = <scene>".
void LogEffectMissing(const wchar_t* what, const std::wstring& file, const wchar_t* pieces, const std::wstring& scene);

// Every piece given its copy in its member `slot`; when the file does not
// load every piece goes without, and one line says so.
template <class Piece, std::size_t N>
void GiveEffectCopies(qrngame::CGameCore* core, const std::wstring& file, int stopMode, std::array<Piece, N>& pieces,
                      std::unique_ptr<ParticleEngine::CParticleEffect> Piece::*slot, const wchar_t* what,
                      const wchar_t* pieceNames, const std::wstring& scene) {
    auto copies = LoadEffectCopies(core, file, static_cast<int>(N), stopMode);
    for (std::size_t i = 0; i < N; ++i) pieces[i].*slot = copies.empty() ? nullptr : std::move(copies[i]);
    if (copies.empty()) LogEffectMissing(what, file, pieceNames, scene);
}
