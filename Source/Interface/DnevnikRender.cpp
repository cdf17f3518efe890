// Drawing the diary: the diary layer with its spread while the
// encyclopedia is not fully in, then the encyclopedia layer with the cells.
#include "Interface/Dnevnik.h"
#include "Interface/HintMenu.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

void CDnevnik::RenderChild(qrngame::CGUIBaseObject* child) {
    if (child) child->Render();
}

// Answers 0 without drawing while the window is practically transparent. During the encyclopedia's
// fade both layers are drawn, the diary first so that the grid lies over it.
int CDnevnik::Render() {
    if (windowAlpha_ < 0.01f) return 0;
    const std::vector<int> entries = ShownEntries();
    if (fade_ < 0.99f) {
        RenderChild(backdrop_);
        RenderChild(close_);
        RenderChild(furniture_);
        // With nothing found the encyclopedia button is not drawn; Update ignores it under the
        // same condition.
        if (!entries.empty()) {
            RenderChild(encyclopedia_);
            RenderChild(encyclopediaLabel_);
        }
        RenderChild(leftArrow_);
        RenderChild(rightArrow_);
        RenderChild(leftNumber_);
        RenderChild(rightNumber_);
        RenderChild(left_.get());
        RenderChild(right_.get());
        if (g_sceneHintMenu) g_sceneHintMenu->Render();
    }
    // Mode -1, the fade back to the diary, still draws the grid.
    if (mode_ != 0) {
        RenderChild(gridBack_);
        RenderChild(gridClose_);
        RenderChild(backToDiary_);
        RenderChild(backToDiaryLabel_);
        // i is the cell, entries[i] the picture: found entries 7, 2 put picture 7 in the first
        // cell and picture 2 in the second.
        for (size_t i = 0; i < entries.size(); ++i) {
            qrngame::CStaticObject3D* picture = pictures_[entries[i] - 1].get();
            if (!picture || !cellTriggers_[i]) continue;
            const qrnmath::Vec3f at = cellTriggers_[i]->GetPosition3D();
            if (cellFrame_) {
                // One frame model serves every cell, moved to each before it is drawn.
                cellFrame_->SetPosition3D(at);
                cellFrame_->Render();
            }
            picture->SetPosition3D(at);
            picture->Render();
            if (hover_[i] > 0.01f) picture->RenderAsOverlay(hover_[i] * 0.5f);
        }
    }
    return 1;
}
