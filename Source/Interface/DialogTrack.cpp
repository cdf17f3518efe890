// The dialog track: loading the dialog file and playing it frame by frame.
#include "Interface/DialogTrack.h"

#include <algorithm>

#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"
#include "QRNGame/GameSoundSystem.h"
#include "QRNGame/TextManager.h"

namespace {

// Reads the named float attributes of an entry; false (with a warning
// naming the file, element and attribute) when one is missing.
bool ReadTimes(const TiXmlElement* element, const std::wstring& file, std::initializer_list<const char*> names,
               std::initializer_list<float*> out) {
    // Names and targets are walked in step, so both lists must be equally long. Values read before
    // a missing one are already stored, which is harmless as callers drop the entry.
    auto value = out.begin();
    for (const char* name : names) {
        if (!ReadAttribute(element, name, **value)) {
            QRN_LOG_WARNING(L"Dialog %s: a %s without %s is left out.", file.c_str(),
                            qrncore::Utf8ToWide(element->Value()).c_str(), qrncore::Utf8ToWide(name).c_str());
            return false;
        }
        ++value;
    }
    return true;
}

// The counterpart of ReadTimes for one string. Load joins the two so that the first failure ends
// the check, giving one warning per entry.
bool ReadName(const TiXmlElement* element, const std::wstring& file, const char* name, std::wstring& out) {
    if (ReadAttribute(element, name, out)) return true;
    QRN_LOG_WARNING(L"Dialog %s: a %s without %s is left out.", file.c_str(),
                    qrncore::Utf8ToWide(element->Value()).c_str(), qrncore::Utf8ToWide(name).c_str());
    return false;
}

}  // namespace

// Returns 1 with the track already running from time 0, or 0 with it cleared and inactive, because
// Clear comes before anything that can fail.
int CDialogTrack::Load(const std::wstring& file) {
    Clear();
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, file)) {
        // A malformed file was logged by the reader with TinyXML's words.
        QRN_LOG_ERROR(L"Dialog %s cannot be read.", file.c_str());
        return 0;
    }
    const TiXmlElement* dialog = FirstChildElementUpper(&doc, "Dialog");
    if (!dialog) {
        QRN_LOG_ERROR(L"Dialog %s has no Dialog element.", file.c_str());
        return 0;
    }
    // Collects the latest time of all kept entries, as a fallback for a missing EndTime.
    float latest = 0.0f;
    for (const TiXmlElement* e = IterateChildrenElementUpper(dialog, "Talk", nullptr); e;
         e = IterateChildrenElementUpper(dialog, "Talk", e)) {
        STalk talk;
        if (!ReadTimes(e, file, {"Time1", "Time2"}, {&talk.Time1, &talk.Time2})) continue;
        talks_.push_back(talk);
        latest = std::max(latest, talk.Time2);
    }
    qrngame::CTextManager* texts = core_ ? core_->GetTextManager() : nullptr;
    for (const TiXmlElement* e = IterateChildrenElementUpper(dialog, "Text", nullptr); e;
         e = IterateChildrenElementUpper(dialog, "Text", e)) {
        SText text;
        std::wstring key;
        if (!ReadTimes(e, file, {"Time1", "Time2"}, {&text.Time1, &text.Time2}) || !ReadName(e, file, "Text", key))
            continue;
        // An unknown key gives an empty subtitle; the text manager warns.
        if (texts) text.Text = texts->GetText(L"k_dialog", key);
        texts_.push_back(std::move(text));
        // Read from the stored entry because `text` has just been moved from.
        latest = std::max(latest, texts_.back().Time2);
    }
    for (const TiXmlElement* e = IterateChildrenElementUpper(dialog, "Sound", nullptr); e;
         e = IterateChildrenElementUpper(dialog, "Sound", e)) {
        SSound sound;
        if (!ReadTimes(e, file, {"Time"}, {&sound.Time}) || !ReadName(e, file, "Name", sound.Name)) continue;
        sounds_.push_back(std::move(sound));
        latest = std::max(latest, sounds_.back().Time);
    }
    for (const TiXmlElement* e = IterateChildrenElementUpper(dialog, "SkipTime", nullptr); e;
         e = IterateChildrenElementUpper(dialog, "SkipTime", e)) {
        float time = 0.0f;
        if (!ReadTimes(e, file, {"Time"}, {&time})) continue;
        // A skip lands 0.1 before the named time: SkipTime 5 is stored as 4.9, so a sound set at 5
        // is still ahead and starts as time passes it.
        skipPoints_.push_back(time - 0.1f);
        latest = std::max(latest, time);
    }
    // With a talk ending at 8 and a sound starting at 9 the fallback is 9; how long that sound
    // lasts isn't counted.
    if (!ReadAttribute(dialog, "EndTime", endTime_)) {
        endTime_ = latest;
        QRN_LOG_WARNING(L"Dialog %s has no EndTime; it ends at %g s, the latest time it names.", file.c_str(),
                        static_cast<double>(latest));
    }
    currentTalk_ = -1;
    time_ = 0.0f;
    active_ = 1;
    endState_ = 0;
    talkStarted_ = talkStopped_ = 0;
    return 1;
}

// Moves time on, starts the sounds it passes and finds the current talk. `endState_` goes from 0
// (running) to 1 (just ended) to 2 (over), and time stands still once it has left 0.
void CDialogTrack::Update(float dt) {
    if (!active_) return;
    // The value 1 lasts until the next call, so a caller that looks after each update sees the end
    // once.
    if (endState_ == 1) {
        endState_ = 2;
        talkStarted_ = talkStopped_ = 0;
        return;
    }
    if (endState_ == 2) return;
    const float old = time_;
    // Both events are cleared each time, so they hold for one update only.
    talkStarted_ = talkStopped_ = 0;
    time_ += dt;
    qrngame::CGameSoundSystem* sound = core_ ? core_->GetSound() : nullptr;
    // The lower bound is included so that a sound at time 0 starts on the first update, when `old`
    // is 0.
    for (const SSound& s : sounds_)
        if (sound && s.Time >= old && s.Time <= time_) sound->Play(s.Name, 0.0f, 1);
    int current = -1;
    // There is no break, so of overlapping talks the last in the file wins; -1 means nobody talks.
    for (size_t i = 0; i < talks_.size(); ++i)
        if (talks_[i].Time1 <= time_ && time_ <= talks_[i].Time2) current = static_cast<int>(i);
    if (current != currentTalk_) {
        // A direct change from one talk to the next raises neither event.
        talkStarted_ = currentTalk_ == -1;
        talkStopped_ = current == -1;
    }
    currentTalk_ = current;
    // Strictly past the end: at exactly endTime_ the dialog still runs.
    if (endTime_ < time_) endState_ = 1;
}

void CDialogTrack::StopSounds(float fade) {
    qrngame::CGameSoundSystem* sound = core_ ? core_->GetSound() : nullptr;
    if (!sound) return;
    // Paused lines count as active too: none plays on after its dialog.
    for (const SSound& s : sounds_) {
        const int state = sound->GetState(s.Name);
        if (state == qrngame::SOUND_STATE_PLAYING || state == qrngame::SOUND_STATE_PAUSED) sound->Stop(s.Name, fade);
    }
}

// Sets the just-ended state directly, so the next Update turns it into 2 as after a normal end.
void CDialogTrack::Stop() {
    endState_ = 1;
    StopSounds(1.0f);
}

// Ignored unless the dialog is running. Sounds fade faster than in Stop, since the dialog goes on
// from a later time.
void CDialogTrack::Skip() {
    if (!active_ || endState_ != 0) return;
    StopSounds(0.3f);
    // Takes the first point later than now in file order, so the points should be listed by rising
    // time. With 4.9 and 9.9 stored, a skip at 5.5 goes to 9.9.
    for (float point : skipPoints_) {
        if (point > time_) {
            time_ = point;
            return;
        }
    }
    // With no point left, the next update that adds time passes the end and finishes the dialog.
    time_ = endTime_;
}

// Both ends of the span count, and of overlapping subtitles the first in the file is shown.
std::wstring CDialogTrack::GetCurrentText() const {
    for (const SText& text : texts_)
        if (text.Time1 <= time_ && time_ <= text.Time2) return text.Text;
    return std::wstring();
}

// Picks its entry as GetCurrentText does, so the fade belongs to the text shown. The value is the
// distance to the nearer end, at most 1: for a subtitle from 2 to 6 it is 0.25 at 2.25, 1 at 4 and
// 0.5 at 5.5. One lasting a single second never gets above 0.5.
float CDialogTrack::GetTextFade() const {
    for (const SText& text : texts_) {
        if (text.Time1 <= time_ && time_ <= text.Time2)
            return std::clamp(std::min(time_ - text.Time1, text.Time2 - time_), 0.0f, 1.0f);
    }
    return 1.0f;
}

// Leaves the track inactive, so Update and Skip do nothing until the next successful Load.
void CDialogTrack::Clear() {
    talks_ = {};
    texts_ = {};
    sounds_ = {};
    skipPoints_ = {};
    currentTalk_ = -1;
    time_ = endTime_ = 0.0f;
    active_ = 0;
    endState_ = 0;
    talkStarted_ = talkStopped_ = 0;
}
