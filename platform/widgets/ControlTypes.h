#pragma once
// Small enumerations shared by the platform controls and the controls built on them.

#include <QObject>

namespace platform {
Q_NAMESPACE

// The arrow of an up-down that moved its position: btNext up (or right), btPrev down (or left).
enum class TUDBtnType { btNext, btPrev };
Q_ENUM_NS(TUDBtnType)

} // namespace platform
