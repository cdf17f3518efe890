// Seeds: Demo/Data/Dialogs/Tobin.xml
// The dialog file: loaded into a track, played through with clicks that
// skip ahead, its subtitle and fade read every frame, then stopped. The fade
// of the shown line is always a number from 0 to 1, and the track ends in
// one of its three end states.
#include "FuzzSupport.h"
#include "Interface/DialogTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    CDialogTrack track(&core);
    if (!track.Load(L"Fuzz.xml")) return 0;
    for (int frame = 0; frame < 200 && track.GetEndState() != 2; ++frame) {
        track.Update(0.1f);
        track.GetCurrentText();
        const float fade = track.GetTextFade();
        fuzz::Check(fade >= 0.0f && fade <= 1.0f, "a subtitle's fade is no number from 0 to 1");
        fuzz::Check(track.GetEndState() >= 0 && track.GetEndState() <= 2, "the track is in no end state");
        if (frame % 7 == 3) track.Skip();
    }
    track.Stop();
    track.Update(0.1f);
    track.Clear();
    return 0;
}
