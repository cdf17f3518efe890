// A tutorial pop-up up over a harness scene, its box under the pointer or
// not as the test says: while it holds the pointer, the scene's script is
// to see no press and its cursor where it last stood.
#pragma once

#include <algorithm>

#include "Levels/BackRecords.h"
#include "Levels/BaseBack.h"
#include "Support/SceneDoubles.h"

namespace scripttest {

class CPopUpBox : public testsupport::CRecordingHintPopup {
public:
    // Shown over the scene (the front of its mode queue) while this lives.
    explicit CPopUpBox(CBaseBack& scene) : scene_(scene) {
        scene_.TutorialHintWindow = this;
        scene_.ModeQueue.insert(scene_.ModeQueue.begin(), kBackModeTutorialHint);
    }
    ~CPopUpBox() override {
        const auto front = std::find(scene_.ModeQueue.begin(), scene_.ModeQueue.end(), kBackModeTutorialHint);
        if (front != scene_.ModeQueue.end()) scene_.ModeQueue.erase(front);
        if (scene_.TutorialHintWindow == this) scene_.TutorialHintWindow = nullptr;
    }
    CPopUpBox(const CPopUpBox&) = delete;
    CPopUpBox& operator=(const CPopUpBox&) = delete;

    bool HoldsPointer() const override { return overBox; }

    bool overBox = false;

private:
    CBaseBack& scene_;
};

}  // namespace scripttest
