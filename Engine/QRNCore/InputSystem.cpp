// Edge and hold states of keys and mouse buttons, built from events.
#include "QRNCore/InputSystem.h"

#include "QRNCore/Utf.h"

#include <cstddef>

namespace qrncore {

CInputSystem::CInputSystem() = default;

bool CInputSystem::Init(void*) { return true; }

// Only sets the flag that IsAcquired reports; events and Update work the same either way.
bool CInputSystem::Acquire() {
    acquired_ = true;
    return true;
}

void CInputSystem::Unacquire() { acquired_ = false; }

void CInputSystem::Release() {
    acquired_ = false;
    OnFocusLost();
}

// Edges are kept as flags until Step, so a key tapped between two Updates shows both pressed and
// released in one frame. Several taps in that time merge into one.
void CInputSystem::Event(SKeyState& key, bool down) {
    if (down == key.down) return;  // auto-repeat and duplicates
    key.down = down;
    if (down) {
        key.pendingPress = true;
    } else {
        key.pendingRelease = true;
    }
}

void CInputSystem::Step(SKeyState& key) {
    key.pressed = key.pendingPress;
    key.released = key.pendingRelease;
    // Copied before the release can be swallowed below, so IsButtonInPress still sees the key go
    // up.
    key.wentUp = key.pendingRelease;
    key.pendingPress = key.pendingRelease = false;
    // Swallows the one release that Clear or ClearAll marked while the key was held.
    if (key.released && key.releaseConsumed) {
        key.released = false;
        key.releaseConsumed = false;
    }
    // Needed even if the key is down at both Updates: it may have gone up and down again in
    // between.
    if (key.pressed) {
        key.holdConsumed = false;  // a new press is a new hold
    }
    if (!key.down) {
        key.holdConsumed = false;
        if (!key.released) key.releaseConsumed = false;
    }
}

// With several modes or-ed, one match is enough. A consumed hold hides the key from INPUT_HELD
// while down stays true.
bool CInputSystem::Test(const SKeyState& key, int mode) {
    if ((mode & INPUT_PRESSED) && key.pressed) return true;
    if ((mode & INPUT_HELD) && key.down && !key.holdConsumed) return true;
    if ((mode & INPUT_RELEASED) && key.released) return true;
    return false;
}

// A press is simply dropped, but a hold and a release to come need marks that Step keeps until the
// key goes up. The marks are set only on a key that is down.
void CInputSystem::Clear(SKeyState& key, int mode) {
    if (mode & INPUT_PRESSED) key.pressed = false;
    if ((mode & INPUT_HELD) && key.down) key.holdConsumed = true;
    if (mode & INPUT_RELEASED) {
        // A release already showing is the one consumed; otherwise the mark waits for the next.
        if (key.released) {
            key.released = false;
        } else if (key.down) {
            key.releaseConsumed = true;
        }
    }
}

// Unlike Clear, this also drops events still waiting for Update. Held keys stay down, but their
// hold and coming release are both marked as consumed.
void CInputSystem::ClearAll(KeyTable& table) {
    for (SKeyState& key : table) {
        key.pressed = key.released = false;
        key.pendingPress = key.pendingRelease = false;
        if (key.down) {
            key.holdConsumed = true;
            key.releaseConsumed = true;
        }
    }
}

const CInputSystem::SKeyState* CInputSystem::Find(const KeyTable& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

CInputSystem::SKeyState* CInputSystem::Find(KeyTable& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

void CInputSystem::Event(ETable table, int index, bool down) {
    KeyTable& keys = table == kVKeys ? vkeys_ : table == kScanKeys ? scanKeys_ : buttons_;
    SKeyState* key = Find(keys, index);
    if (!key) return;
    Event(*key, down);
    // A key is listed once, guarded by its live flag. A repeated release of a key at rest changes
    // nothing and does not list it.
    if (key->live || key->AtRest()) return;
    key->live = true;
    // Scan key 30 is stored as 1 * 256 + 30 = 286, and KeyOf gets back 286 / 256 = 1 and 286 % 256
    // = 30. Find has already kept the index below 256.
    live_.push_back(static_cast<uint16_t>(table * 256 + index));
}

CInputSystem::SKeyState& CInputSystem::KeyOf(uint16_t live) {
    const ETable table = static_cast<ETable>(live / 256);
    KeyTable& keys = table == kVKeys ? vkeys_ : table == kScanKeys ? scanKeys_ : buttons_;
    return keys[live % 256];
}

void CInputSystem::Update() {
    // Clear and ClearAll leave a key at rest at rest: only events wake one.
    size_t kept = 0;
    for (const uint16_t live : live_) {
        SKeyState& key = KeyOf(live);
        Step(key);
        // Keys still active are moved to the front of the same list; kept never passes the read
        // position. A tapped key stays for one more Update, which clears its frame states and lets
        // it rest.
        if (key.AtRest()) key.live = false;
        else live_[kept++] = live;
    }
    live_.resize(kept);
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
    // Last frame's text is discarded here, whether or not it was read.
    typed_.swap(pendingTyped_);
    pendingTyped_.clear();
}

bool CInputSystem::IsButton(int button, int mode) const {
    const SKeyState* key = Find(buttons_, button);
    return key && Test(*key, mode);
}

bool CInputSystem::IsVKey(int virtualKey, int mode) const {
    const SKeyState* key = Find(vkeys_, virtualKey);
    return key && Test(*key, mode);
}

bool CInputSystem::IsKey(int scanCode, int mode) const {
    const SKeyState* key = Find(scanKeys_, scanCode);
    return key && Test(*key, mode);
}

bool CInputSystem::IsButtonInPress(int button) const {
    const SKeyState* key = Find(buttons_, button);
    return key && (key->down || key->pressed || key->wentUp);
}

void CInputSystem::ClearStateButton(int button, int mode) {
    if (SKeyState* key = Find(buttons_, button)) Clear(*key, mode);
}

void CInputSystem::ClearStateKey(int scanCode, int mode) {
    if (SKeyState* key = Find(scanKeys_, scanCode)) Clear(*key, mode);
}

void CInputSystem::ClearStateVKey(int virtualKey, int mode) {
    if (SKeyState* key = Find(vkeys_, virtualKey)) Clear(*key, mode);
}

// The cursor position and the inside flag are kept, as they are not events to consume.
void CInputSystem::ClearAllState() {
    ClearAll(vkeys_);
    ClearAll(scanKeys_);
    ClearAll(buttons_);
    wheel_ = pendingWheel_ = 0;
    typed_.clear();
    pendingTyped_.clear();
}

// One key drives two independent entries, so clearing its virtual key state leaves its scan code
// state as it was.
void CInputSystem::OnKey(int virtualKey, int scanCode, bool down) {
    if (virtualKey > 0) Event(kVKeys, virtualKey, down);
    if (scanCode > 0) Event(kScanKeys, scanCode, down);
}

void CInputSystem::OnButton(int button, bool down) { Event(kButtons, button, down); }

void CInputSystem::OnMouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
}

// Notches add up until the next Update, so opposite turns within a frame cancel out.
void CInputSystem::OnMouseWheel(int notches) { pendingWheel_ += notches; }

void CInputSystem::OnMouseInside(bool inside) { mouseInside_ = inside; }

void CInputSystem::OnText(std::string_view utf8) { pendingTyped_ += Utf8ToWide(utf8); }

// Resetting a key also resets its live flag, so live_ has to be emptied with it; otherwise the
// next event would list the key twice.
void CInputSystem::OnFocusLost() {
    for (KeyTable* table : {&vkeys_, &scanKeys_, &buttons_}) {
        for (SKeyState& key : *table) key = SKeyState{};
    }
    live_.clear();
    wheel_ = pendingWheel_ = 0;
    typed_.clear();
    pendingTyped_.clear();
}

}  // namespace qrncore
