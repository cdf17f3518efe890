// A headless game core with a 1024 x 768 window and device, so that mouse
// pixels and interface units are the same, and helpers that feed the mouse
// and keyboard through the window system as the platform would.
#pragma once

#include "QRNCore/InputSystem.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GUIBaseObject.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/ScriptFunctions.h"
#include "QRNGame/TextManager.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"
#include "Support/RealWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guitest {

// The GUI fixtures sit in one folder beside the tests.
inline std::wstring Fixture(const char* name) { return testsupport::Fixture(std::string("Fixtures/") + name); }

using testsupport::LogCatcher;

class GuiTest : public ::testing::Test {
protected:
    GuiTest() : core(qrncore::EPlatformBackend::Headless) {}

    void SetUp() override {
        ASSERT_TRUE(testsupport::OpenWindow(core, L"GUI test"));
        ASSERT_TRUE(core.GetTextManager()->Load(Fixture("Texts.xml")));
    }

    void Inject(qrncore::SPlatformEvent event) { core.GetWindow()->InjectEvent(event); }
    void MoveMouse(float x, float y) {
        Inject({qrncore::EPlatformEvent::MouseMove, static_cast<int>(x), static_cast<int>(y), false});
    }
    void Button(bool down) { Inject({qrncore::EPlatformEvent::Button, qrncore::MOUSE_LEFT, 0, down}); }
    void Key(int virtualKey, bool down) { Inject({qrncore::EPlatformEvent::Key, virtualKey, 0, down}); }
    void Type(const std::string& utf8) {
        qrncore::SPlatformEvent event;
        event.kind = qrncore::EPlatformEvent::Text;
        event.text = utf8;
        Inject(event);
    }
    // One frame: the platform's events, the input states, then the element.
    void Frame(qrngame::CGUIBaseObject& element, float dt = 1.0f / 60.0f) {
        core.GetWindow()->PeekMessageWindow();
        core.GetInput()->Update();
        element.Update(dt, nullptr);
    }
    // Press and release at a point, one frame each; the events of the
    // element named `watch` (or of `element`) in the two frames.
    std::vector<int> Click(qrngame::CGUIBaseObject& element, float x, float y,
                           const qrngame::CGUIBaseObject* watch = nullptr) {
        const qrngame::CGUIBaseObject& seen = watch ? *watch : element;
        MoveMouse(x, y);
        Button(true);
        Frame(element);
        const int pressFrame = seen.GetEvent();
        Button(false);
        Frame(element);
        return {pressFrame, seen.GetEvent()};
    }
    // A counting command.
    int* Counter(const std::wstring& name) {
        counters_.push_back(std::make_unique<int>(0));
        int* count = counters_.back().get();
        core.GetScript()->AddCommand(name, [count] { ++*count; });
        return count;
    }

    qrngame::CGameCore core;

private:
    std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace guitest
