// CLevel_10_MG9, the radar wave tuner ("Back_10_MG9.xml"): the wave on the
// radar screen is three sine components; three runners (green, blue,
// violet) slide along x, each setting one component's amplitude and the
// volume of one loop. A runner 40 right of its centre silences its
// component; with all three silent the wave is flat and "a_endMG9" runs
// once, the frame after flatness was first seen. Flatness is judged in the
// update from the same samples the drawing uses, so a frame that is not
// drawn still finishes the puzzle. While the radar chip is not put in the
// scene runs "a_run_radarMG9" once a second.
#pragma once

#include <array>
#include <memory>

#include "Scripts/ScriptFrame.h"

class CLevel_10_MG9 : public CScriptLevel {
public:
    enum EWin { kPlaying = 0, kFlatSeen = 1, kFinished = 2 };
    static constexpr int kRunners = 3;
    static constexpr float kRunnerTravel = 80.0f;
    // The runners' centres (green, blue, violet).
    static const qrnmath::Vec3f kCentres[kRunners];

    explicit CLevel_10_MG9(qrngame::CGameCore* core) : CScriptLevel(core) {}

    float Amplitude(int index) const { return amplitudes_[static_cast<size_t>(index)]; }
    // The runner's value, -1 to 1 (0 at its centre); 0 without runners.
    float RunnerValue(int index) const;
    int WinState() const { return win_; }
    bool IsStarted() const { return started_; }
    // The wave's height above its base line at x (the drawing's formula).
    float WaveOffset(float x) const;
    // Whether every drawn segment start lies within 1.5 of the base line.
    bool IsWaveFlat() const;

    int UpdateObjects3D(float dt, qrngame::CMouseCursor* cursor) override;
    void RenderCustomObject(SBackObject& record) override;
    int UnLoad(unsigned long flags) override;

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    struct SRadarRunner {
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        qrngame::CBaseGeometryObject* object = nullptr;
        std::array<qrngame::CBaseGeometryObject*, 6> rightLamps{};
        std::array<qrngame::CBaseGeometryObject*, 6> leftLamps{};
        float value = 1.0f;
        qrnmath::Vec3f centre{};
        qrnmath::Vec3f current{};
        bool enabled = false;
        bool dragging = false;

        void Update(CLevel_10_MG9& scene, qrngame::CMouseCursor& cursor);
        void RenderLamps() const;
    };

    void Start();
    void UpdateRunners(qrngame::CMouseCursor* cursor);
    // Amplitudes from the runners' values with the given factors, each
    // below 1.5 in magnitude dropped to 0; with `setVolumes` the loops'
    // volumes follow them first.
    void SetAmplitudes(const std::array<float, 3>& factors, bool setVolumes);
    bool HasRunners() const { return runners_[0] && runners_[1] && runners_[2]; }
    void RenderWave();

    qrngame::CBaseGeometryObject* strip_ = nullptr;
    float phase_ = 0.0f;
    std::array<float, 3> amplitudes_{40.0f, 30.0f, 60.0f};
    float pingTimer_ = 0.0f;
    bool skipped_ = false;
    bool pinging_ = false;
    std::array<std::unique_ptr<SRadarRunner>, kRunners> runners_{};
    int win_ = kPlaying;
    bool started_ = false;
};
