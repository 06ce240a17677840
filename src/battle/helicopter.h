#pragma once
// The supply helicopter, flying in gCarriers.
// Steps every helicopter and takes out those that have left.
int UpdateHelicopters();
