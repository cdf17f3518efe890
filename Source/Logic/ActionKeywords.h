// The keyword tables of the episode files: step commands (the element name
// of a step), object types (a step's Type), conditions (the element name of
// a condition) and condition object types (a condition's Type). Keywords are
// compared without regard to case; a keyword no table holds gives
// kUnknownActionCode. The codes are stored in the action records and read by
// the action runners of the scenes and the episode.
#pragma once

#include <cstdint>
#include <string_view>

#include "Save/ActionRecords.h"

enum EActionCommand : uint32_t {
    kCommandVisible = 0,
    kCommandOpen = 1,
    kCommandAdd = 2,
    kCommandDelete = 3,
    kCommandRun = 4,  // also "Start" and "Play"
    kCommandCursor = 5,
    kCommandUpdate = 6,
    kCommandVisibleMask = 7,
    kCommandStop = 8,
    kCommandClose = 9,
    kCommandRender2D = 10,
    kCommandTopRender = 11,
    kCommandSetTextTips = 12,
    kCommandOpenAlwaysPick = 13,
    kCommandSinhronize = 14,
};

enum EActionType : uint32_t {
    kTypeObjTri = 0,
    kTypeObj = 1,
    kTypeSadanieSimple = 2,
    kTypeSadanieComplex = 3,
    kTypeMiniGame = 4,
    kTypeDialog = 5,
    kTypeBeginAction = 6,
    kTypeEnd = 7,
    kTypeRun = 8,
    kTypePredmet = 9,
    kTypePause = 10,
    kTypeCameraMove = 11,
    kTypeLevel = 12,
    kTypeAction = 13,
    kTypeActionE = 14,
    kTypeRegion = 15,
    kTypeBeg = 16,
    kTypePath = 17,
    kTypeParticle = 18,
    kTypeMoveTexture = 19,
    kTypeAnimModelLoop = 20,
    kTypeRolik = 21,
    kTypeAnimation = 22,
    kTypeSetType = 23,
    kTypeSetPredmet = 24,
    kTypeTopText = 25,
    kTypeAmbientSound = 26,
    kTypeSound = 27,
    kTypeMusik = 28,
    kTypeVideoObj = 29,
    kTypeMaxAnim = 30,
    kTypeGamePanel = 31,
    kTypeParticleEffect = 32,
    kTypeAnimationList = 33,
    kTypePage = 34,
    kTypeMapLevel = 35,
    kTypeMusic = 36,
    kTypeMorf = 37,
    kTypeSadanieComplexKusok = 38,
    kTypeAmbientSoundGroup = 39,
    kTypeTruncateAlpha = 40,
    kTypeFrameAnim = 41,
    kTypeMoveSpline = 42,
    kTypeGlobalAmbientSound = 43,
};

enum EActionCondition : uint32_t {
    kConditionVisible = 0,
    kConditionOpen = 1,
    kConditionDelete = 2,
    kConditionExist = 3,
    kConditionNoVisible = 4,
    kConditionNoOpen = 5,
    kConditionNoDelete = 6,
    kConditionNoExist = 7,
    kConditionCountRestKus = 8,
    kConditionCursor = 9,
    kConditionUpdate = 10,
    kConditionNoUpdate = 11,
    kConditionRefQual = 12,
    kConditionRefNoQual = 13,
};

enum EConditionType : uint32_t {
    kConditionTypeObjTri = 0,
    kConditionTypeObj = 1,
    kConditionTypeSadanieSimple = 2,
    kConditionTypeSadanieComplex = 3,
    kConditionTypeBeginAction = 4,
    kConditionTypePredmet = 5,
};

// The same look-ups on UTF-8 text as it stands in the file, for the reader.
uint32_t ActionCommandCode(std::string_view keyword);
uint32_t ActionTypeCode(std::string_view keyword);
uint32_t ConditionCode(std::string_view keyword);
uint32_t ConditionTypeCode(std::string_view keyword);
