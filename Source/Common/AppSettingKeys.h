// Sections, keys and defaults of the settings file "game.ini", which keeps
// the machine's video mode, volumes and last player between runs.
#pragma once

inline constexpr wchar_t kIniFileName[] = L"game.ini";

// [Video]: read when the video settings start, written when a mode is applied.
inline constexpr wchar_t kIniSectionVideo[] = L"Video";
// Spelled as the file has always spelled it; existing files rely on the name.
inline constexpr wchar_t kIniKeyAntialising[] = L"Antialising";
inline constexpr wchar_t kIniKeyFullScreen[] = L"FullScreen";
inline constexpr wchar_t kIniKeyWidth[] = L"Width";    // default: the desktop width
inline constexpr wchar_t kIniKeyHeight[] = L"Height";  // default: the desktop height
inline constexpr wchar_t kIniKeyWide[] = L"Wide";
// Written with the live refresh rate for reference; never read.
inline constexpr wchar_t kIniKeyRefreshRate[] = L"RefreshRate";

inline constexpr int kIniDefaultAntialising = 0;
inline constexpr int kIniDefaultFullScreen = 1;
inline constexpr int kIniDefaultWide = 1;

// [Game]: volumes and the last player, read at start and written at exit.
inline constexpr wchar_t kIniSectionGame[] = L"Game";
inline constexpr wchar_t kIniKeySoundVolume[] = L"SoundVolume";
// Spelled as the file has always spelled it.
inline constexpr wchar_t kIniKeyMusikVolume[] = L"MusikVolume";
inline constexpr wchar_t kIniKeyEffectVolume[] = L"EffectVolume";
inline constexpr wchar_t kIniKeyPlayerName[] = L"PlayerName";  // default: empty

inline constexpr float kIniDefaultSoundVolume = 1.0f;
inline constexpr float kIniDefaultMusikVolume = 1.0f;
inline constexpr float kIniDefaultEffectVolume = 1.0f;
inline constexpr wchar_t kIniDefaultPlayerName[] = L"";
