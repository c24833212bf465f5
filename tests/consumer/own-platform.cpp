// A consumer with a namespace platform of its own: the installed header declares nothing outside
// its class, so the consumer's names stay its own.
namespace platform {
struct TUDOrientation {};
} // namespace platform

#include <VYKSpinEdit.h>

#include <type_traits>

static_assert(!std::is_same_v<platform::TUDOrientation, TVYKSpinEdit::TUDOrientation>);
