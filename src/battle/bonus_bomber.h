#pragma once
// The bomber that bonuses call in, flying in gCarriers.
// Steps every bomber and takes out those that have left.
int UpdateBonusBombers();
