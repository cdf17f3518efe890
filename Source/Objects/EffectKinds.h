// The effect kinds: every type keyword of a scene's effect file with the
// class it creates, in the order the keywords are tested (first match,
// without regard to case). EffectKinds.cpp is the one list; adding a kind is
// one class and one line there.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qrngame {
class CBaseObject;
class CGameCore;
}  // namespace qrngame

class CSceneEffect;

enum EEffectKindFlags {
    kEffectRender2D = 1,        // the scene record is drawn with its 2D flag set
    kEffectVideo = 2,           // the record is a video object
    kEffectRotate = 4,          // no object: the record's rotation speed
    kEffectParticleEffect = 8,  // the particle library's effect, placed by the scene
    kEffectCollectsNames = 16,  // the scene asks it for the models it draws (GetModelNames)
};

// What a kind's Create makes: a scene effect (a CSceneEffect, which the
// scene drives through its actions and asks for its models) or one of the
// engine's own objects (particles, video, the particle library's effect).
enum class EEffectObject { None, SceneEffect, EngineObject };

struct SEffectKind {
    const wchar_t* Keyword;
    // Null: the kind creates no object (ROTATE).
    std::unique_ptr<qrngame::CBaseObject> (*Create)(qrngame::CGameCore* core);
    const wchar_t* FailMessage;  // logged with NameObj when the load fails
    int Flags;
    EEffectObject Object;  // taken from the class, never written by hand
};

// Every kind, in the order the keywords are tested.
std::span<const SEffectKind> AllEffectKinds();

// The kind of a keyword, whatever its case; null for a word that is no kind.
const SEffectKind* FindEffectKind(const std::wstring& keyword);

// A new object of the keyword's class, made with the core; null for a word
// that is no kind and for ROTATE.
std::unique_ptr<qrngame::CBaseObject> CreateEffect(const std::wstring& keyword, qrngame::CGameCore* core);

// The effect part of an object the list made; null for the engine's objects.
CSceneEffect* AsSceneEffect(qrngame::CBaseObject* object);
