#pragma once
// The spin edit's accessible interface, kept apart from the control as Qt keeps its spin box's.

// Makes QAccessible build the spin edit's interface for every TVYKSpinEdit; once for the program,
// by the first control made.
void installSpinEditAccessibility();
