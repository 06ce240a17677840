#pragma once
// How the frame of a menu loop ends: the frame hook, the spotlight, logo and pointer over
// everything, the wait for the tick, the snapshot keys between the wait and the flip, the flip;
// then the help pages, when the frame's click asked for them. The main menu re-arms the
// joysticks before the wait; the pause menu re-arms the first one after the frame, itself.
int EndMenuFrame(int& helpRequested, bool rearmJoysticks);
