// CBaseBack: the form companion and the scene's console commands. The form
// is a GUI form laid out in screen space; each child whose model name is
// the name of a scene object takes that object's place, and the form's
// ModelList names objects that stay the scene's static models but are fixed
// to the screen like the form.
//
// Ownership: a record whose drawable is a form child (FormOwned) never
// deletes it; the form does. So before a form is deleted, every record bound
// to it is unbound, and the new form binds again by name. When a child
// takes a record over, the record's own drawable is deleted.
#include "Levels/BaseBack.h"
#include "Levels/DebugHide.h"
#include "Levels/SceneFileNames.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/GUIForm.h"

int g_debugHideMode = 0;

namespace {

// Drops every record's reference to the form's children, then the form.
void DeleteForm(CBaseBack& back) {
    for (SBackObject& record : back.Objects) {
        if (!record.FormOwned) continue;
        record.Object = nullptr;
        record.FormOwned = 0;
    }
    delete back.Form;
    back.Form = nullptr;
}

}  // namespace

int CBaseBack::LoadFormObjects(const std::wstring& formFile, const std::wstring& renderFile,
                               const std::wstring& triangleFile) {
    DeleteForm(*this);
    Form = new qrngame::CGUIForm(GetCore());
    if (Form->Load(formFile, renderFile, triangleFile, std::wstring(), 0) < 0) {
        QRN_LOG_ERROR(L"LoadFormObjects. Name back = %s File = %s", GetName().c_str(), formFile.c_str());
        return 0;
    }
    for (qrngame::CGUIBaseObject* child = Form->IterateChild(nullptr); child; child = Form->IterateChild(child)) {
        const std::wstring& name = child->GetFirstNameModel();
        if (name.empty()) continue;
        int index = IndexByName(name);
        if (index < 0) index = IndexByTriangle(name);
        SBackObject* record = RecordAt(index);
        if (!record) continue;
        if (!record->FormOwned) delete record->Object;
        record->NeedsModel = 0;
        record->FormOwned = 1;
        record->Object = child;
        record->FollowsView = 0;
    }
    if (const std::vector<std::wstring>* listed = Form->GetListModelName()) {
        for (const std::wstring& name : *listed) {
            SBackObject* record = RecordAt(IndexByName(name));
            if (!record) continue;
            // A record a child took over stays the child's: unbinding it
            // here would leave the child's pointer unowned.
            if (record->FormOwned) continue;
            record->NeedsModel = 0;
            record->FollowsView = 0;
        }
    }
    Form->KorectOpornPoint2D({512.0f, 384.0f, 0.0f}, 1, 1);
    return 1;
}

int CBaseBack::ReloadForm() {
    DeleteForm(*this);
    Form = new qrngame::CGUIForm(GetCore());
    const std::wstring formFile = CompanionFileName(ScenePath, kFormSuffix);
    int loaded = 1;
    if (FormFileExists(formFile) && !LoadFormObjects(formFile, FileRender, FileTriangle)) {
        QRN_LOG_ERROR(L"Load form objects from xml = %s.", formFile.c_str());
        loaded = 0;
    }
    // The path objects held the old form's children.
    LoadPathObjects(CompanionFileName(ScenePath, kPathSuffix));
    return loaded;
}

int CBaseBack::RunConsoleCommand(const std::wstring& command) {
    if (RunDebugKey(command)) return 1;
    if (qrncore::EqualsNoCase(command, L"form")) ReloadForm();
    return 0;
}
