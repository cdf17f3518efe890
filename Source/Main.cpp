// Process entry of the game.
#include "QRNCore/Log.h"

int main() {
    QRN_LOG_INFO(L"%s", L"AmberHarborTale");
    return 0;
}
