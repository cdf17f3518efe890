// Seeds: Demo/Data/Dialogs/Tobin.xml
// The dialog file: loaded into a track, played through with clicks that
// skip ahead, its subtitle and fade read every frame, then stopped.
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
        track.GetTextFade();
        if (frame % 7 == 3) track.Skip();
    }
    track.Stop();
    track.Update(0.1f);
    track.Clear();
    return 0;
}
