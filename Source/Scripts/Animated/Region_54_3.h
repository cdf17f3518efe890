// CRegion_54_3, the manipulator arm close-up ("Back_54_reg_3.xml"): a
// jointed arm of twelve parts stands over the backdrop "S_back_reg"; four
// arrow buttons move it from pose to pose, each move a key-frame animation
// of all twelve parts, and OK at the last pose plays the final move and runs
// "a_mainipulyator_B54R3_end". The arm's positions run 0 to 5 (5 final);
// kArmSteps (Region_54_3.cpp) says what each button does at each position.
// Nothing waits for a move to end: a click during one hides it and starts
// the next. After "a_skip" the arm starts over at position 0 and the cursor
// does nothing: the scene's actions "a_button1_B54R3" to "a_button5_B54R3"
// (up, up, right, right, OK) each click their button in the next frame, two
// between frames counting once.
//
// Names: for each button b of "ok", "vverh" (up), "vniz" (down), "vlevo"
// (left), "vpravo" (right) its looks "B_<b>_dis", "B_<b>_def", "B_<b>_sel",
// "B_<b>_down" (drawn by the script over the backdrop: hide their records)
// and its hit mesh "B_<b>_T". The arm's parts are the models "A_sterjen1"
// to "A_sterjen3", "A_sharnir1" to "A_sharnir4", "A_hvatalka1" to
// "A_hvatalka3", "A_shtirVchehle", "A_chehol" of "Back_54_reg_3.QRNM"; each
// move from pose i to pose j is the key-frame file
// "Data\Animation\Back_54_reg_3_anim<i>-<j>.xaf" with a node per part. A
// part whose model or node does not load is left out (logged). Sounds
// "54_Klikaem_na_knopku", "54_Klikaem_na_knopku_OK",
// "54_Proishodit_peremeschenie".
#pragma once

#include <array>
#include <memory>

#include "Scripts/ScriptFrame.h"

class CMaxAnim;
namespace qrngame {
class CBaseObject;
class CTriangleObject3D;
}  // namespace qrngame

class CRegion_54_3 : public CScriptRegion {
public:
    enum EButton { kOk = 0, kUp, kDown, kLeft, kRight, kButtons };
    enum EButtonState { kDisabled = 0, kReady = 1, kHover = 2, kPressed = 3 };
    static constexpr int kParts = 12;
    static constexpr int kMoves = 9;
    static constexpr int kFinalPosition = 5;
    static constexpr float kPressRate = 2.0f;  // the pressed look lasts half a second

    struct SArmButton {
        int state = kDisabled;
        float pressTime = 0.0f;
        int clicked = 0;
        qrngame::CTriangleObject3D* hitMesh = nullptr;
        std::array<qrngame::CBaseObject*, 4> looks{};  // by state: disabled, ready, hover, pressed

        void Update(float dt, qrngame::CMouseCursor& cursor, const qrngame::CGameCore* core);
        void Render() const;
    };

    // One move: the twelve parts each played by the move's key-frame file.
    struct SArmMove {
        std::array<std::unique_ptr<CMaxAnim>, kParts> parts;
        int shown = 0;

        SArmMove();
        ~SArmMove();
        // Each part is a new animation of its model and node; a part that
        // does not load is left out.
        void Load(qrngame::CGameCore* core, const std::wstring& animFile);
        void Stop();
        void Play(qrngame::CGameCore* core);
        // The parts follow the region's opening alpha and matrix and advance.
        void Update(float dt, float alpha, const qrnmath::Mat4f& world);
        void Render() const;
    };

    explicit CRegion_54_3(qrngame::CGameCore* core);
    ~CRegion_54_3() override;

    bool InitBack(CBaseEpisod* episode, CBaseBack* parent) override;
    void RenderCustomObject(SBackObject& record) override;

    int Position() const { return position_; }
    bool IsScripted() const { return scripted_ != 0; }
    const SArmButton* Button(int button) const { return buttons_[static_cast<size_t>(button)].get(); }
    const SArmMove* Move(int move) const { return moves_[static_cast<size_t>(move)].get(); }
    // The move's key-frame file ("Data\Animation\Back_54_reg_3_anim1-2.xaf").
    static std::wstring MoveFile(int move);
    // The poses the move goes from and to (1 to 7).
    static std::array<int, 2> MovePoses(int move);
    static const wchar_t* PartName(int part);
    // The button's name stem ("B_vverh"): its looks and hit mesh add to it.
    static const wchar_t* ButtonStem(int button);

protected:
    int OnAction(const std::wstring& name, ERunType type) override;
    void OnFrame(float dt, qrngame::CMouseCursor* cursor) override;
    void OnOpenFrame(float dt, qrngame::CMouseCursor* cursor) override;

private:
    bool IsBuilt() const;
    void Start();
    // Every move stopped and the first one shown: the arm at position 0.
    void ResetArm();
    void HandleClick(int button);

    std::array<std::unique_ptr<SArmButton>, kButtons> buttons_{};
    std::array<std::unique_ptr<SArmMove>, kMoves> moves_{};
    int position_ = 0;
    int scripted_ = 0;
};
