#include "platform/core/Errors.h"

// The error types are header-only; this unit keeps the library non-empty and checks the header
// stands on its own.
