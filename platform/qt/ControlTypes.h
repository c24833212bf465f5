#pragma once
// Small enumerations shared by the platform controls and the controls built on them.

#include <QObject>

namespace platform {
Q_NAMESPACE

// Which way an up-down's two arrows are arranged.
enum class TUDOrientation { udHorizontal, udVertical };
Q_ENUM_NS(TUDOrientation)

// The arrow of an up-down that moved its position: btNext up (or right), btPrev down (or left).
enum class TUDBtnType { btNext, btPrev };
Q_ENUM_NS(TUDBtnType)

enum class TTrackBarOrientation { trHorizontal, trVertical };
Q_ENUM_NS(TTrackBarOrientation)

} // namespace platform
