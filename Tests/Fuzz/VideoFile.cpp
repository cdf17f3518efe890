// Seeds: Demo/Data/Video/* Tests/Video/fixtures/*
// Video files: the input is opened as a video, played looped with its sound
// mixed for a few seconds of frame time (pictures decoded, the last one
// converted), stopped on its first picture and played again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "QRNVideoPlayer/VideoClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        qrncore::SetLogEcho(false);
        return true;
    }();
    (void)ready;
    qrnvideo::CVideoClip clip(nullptr);
    if (!clip.Open(std::string(reinterpret_cast<const char*>(data), size), L"Fuzz.ogv")) return 0;
    clip.SetVolume(1.0f);
    clip.Play(0.0f, true);
    std::vector<float> mix(2 * 2205);
    for (int frame = 0; frame < 60; ++frame) clip.Advance(0.05, mix.data(), 2205, 1.0f);
    std::vector<uint32_t> picture(size_t(clip.GetWidth()) * size_t(clip.GetHeight()));
    clip.ConvertPicture(picture.data(), clip.GetWidth());
    clip.Stop(0);
    clip.Play(0.5f, false);
    clip.Advance(10.0, nullptr, 0, 1.0f);
    return 0;
}
