// Seeds: Tests/GUI/Fixtures/Dialogs.xml
// The message box and dialog file.
#include "FuzzSupport.h"
#include "QRNGame/DialogManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qrngame::CGameCore& core = fuzz::HeadlessCore();
    const fuzz::ServeBytes serve(fuzz::Bytes(data, size));
    qrngame::CDialogManager dialogs(&core);
    dialogs.Load(L"Data\\Interface\\Dialogs.xml", 0);
    return 0;
}
