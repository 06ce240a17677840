#pragma once
// Supply crates dropped by the helicopter, falling in gDrops.
// Steps every crate and takes out those that have landed.
int UpdateSupplyCrates();
