// A scene's sound manager (the scene owns it) that plays nothing and keeps
// the names it was asked to play, in order.
#pragma once

#include <string>
#include <vector>

#include "QRNGame/GManagerSound.h"

namespace testsupport {

class CRecordingSounds : public qrngame::CGManagerSound {
public:
    CRecordingSounds() : qrngame::CGManagerSound(nullptr) {}
    std::vector<std::wstring> played;
    void Play(const std::wstring& name, float /*volume*/, float /*fadeIn*/, int /*restart*/) override {
        played.push_back(name);
    }
};

}  // namespace testsupport
