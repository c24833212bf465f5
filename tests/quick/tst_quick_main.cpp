// The QML SpinEdit's Qt Quick Test cases (tst_*.qml beside this file), offscreen.
#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN(spinedit_quick)
