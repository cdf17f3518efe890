// The saved values of one scene object. Only values that were set are held:
// `Present` says which. The flag values and the state are packed in `Bits`,
// whose numbering differs from that of `Present` (both are stored in the
// profile file as they are, so the two numberings are kept).
#pragma once

#include <cstdint>
#include <string>

#include "QRNMath/Vec3.h"

class CBinaryReader;
class CBinaryWriter;

// Presence bits.
inline constexpr uint32_t kSavePresentVisible = 0x001;
inline constexpr uint32_t kSavePresentOpen = 0x002;
inline constexpr uint32_t kSavePresentPosition = 0x004;
inline constexpr uint32_t kSavePresentUpdate = 0x008;
inline constexpr uint32_t kSavePresentInt = 0x010;
inline constexpr uint32_t kSavePresentState = 0x020;
inline constexpr uint32_t kSavePresentFloat = 0x040;
inline constexpr uint32_t kSavePresentRender2D = 0x080;
inline constexpr uint32_t kSavePresentTopRender = 0x100;
inline constexpr uint32_t kSavePresentMark = 0x200;

// Value bits in `Bits`; the state takes bits 28 to 31.
inline constexpr uint32_t kSaveBitVisible = 0x01;
inline constexpr uint32_t kSaveBitOpen = 0x02;
inline constexpr uint32_t kSaveBitUpdate = 0x04;
inline constexpr uint32_t kSaveBitRender2D = 0x08;
inline constexpr uint32_t kSaveBitTopRender = 0x10;
inline constexpr uint32_t kSaveBitMark = 0x20;
inline constexpr int kSaveStateShift = 28;
inline constexpr uint32_t kSaveStateMask = 0xF0000000u;

struct SSaveInfoEntry {
    std::wstring Name;
    uint32_t Present = 0;
    uint32_t Bits = 0;
    int32_t Int = 0;
    float Float = 0.0f;
    qrnmath::Vec3f Position;

    // Flags: a non-zero flag sets the value bit, zero clears it.
    void SetVisible(int flag) { SetFlag(kSavePresentVisible, kSaveBitVisible, flag); }
    void SetOpen(int flag) { SetFlag(kSavePresentOpen, kSaveBitOpen, flag); }
    void SetUpdate(int flag) { SetFlag(kSavePresentUpdate, kSaveBitUpdate, flag); }
    void SetRender2D(int flag) { SetFlag(kSavePresentRender2D, kSaveBitRender2D, flag); }
    void SetTopRender(int flag) { SetFlag(kSavePresentTopRender, kSaveBitTopRender, flag); }
    void SetMark(int flag) { SetFlag(kSavePresentMark, kSaveBitMark, flag); }
    // Only the low four bits of the state are kept.
    void SetState(int state);
    void SetInt(int32_t value);
    void SetFloat(float value);
    void SetPosition(const qrnmath::Vec3f& position);

    // False when the value is not present (the output is then left alone).
    bool GetVisible(int& flag) const { return GetFlag(kSavePresentVisible, kSaveBitVisible, flag); }
    bool GetOpen(int& flag) const { return GetFlag(kSavePresentOpen, kSaveBitOpen, flag); }
    bool GetUpdate(int& flag) const { return GetFlag(kSavePresentUpdate, kSaveBitUpdate, flag); }
    bool GetRender2D(int& flag) const {
        return GetFlag(kSavePresentRender2D, kSaveBitRender2D, flag);
    }
    bool GetTopRender(int& flag) const {
        return GetFlag(kSavePresentTopRender, kSaveBitTopRender, flag);
    }
    bool GetMark(int& flag) const { return GetFlag(kSavePresentMark, kSaveBitMark, flag); }
    bool GetState(int& state) const;
    bool GetInt(int32_t& value) const;
    bool GetFloat(float& value) const;
    bool GetPosition(qrnmath::Vec3f& position) const;

    void ClearVisible() { ClearFlag(kSavePresentVisible, kSaveBitVisible); }
    void ClearOpen() { ClearFlag(kSavePresentOpen, kSaveBitOpen); }
    void ClearUpdate() { ClearFlag(kSavePresentUpdate, kSaveBitUpdate); }
    void ClearRender2D() { ClearFlag(kSavePresentRender2D, kSaveBitRender2D); }
    void ClearTopRender() { ClearFlag(kSavePresentTopRender, kSaveBitTopRender); }
    void ClearMark() { ClearFlag(kSavePresentMark, kSaveBitMark); }
    void ClearState();
    void ClearInt();
    void ClearFloat();
    void ClearPosition();

    bool Write(CBinaryWriter& writer) const;
    bool Read(CBinaryReader& reader);

    bool operator==(const SSaveInfoEntry&) const = default;

private:
    void SetFlag(uint32_t present, uint32_t bit, int flag);
    bool GetFlag(uint32_t present, uint32_t bit, int& flag) const;
    void ClearFlag(uint32_t present, uint32_t bit);
};

// Bytes of one entry in the profile file.
inline constexpr size_t kSaveInfoEntryBytes = 128;
