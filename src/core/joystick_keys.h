#pragma once
// A joystick acting as keys. With hit = 1 a query answers 1 once per push and the port must
// come back to rest (RearmJoystick) before it answers again; hit = 0 answers the held state.

extern int gJoy1Present;
extern int gJoy2Present;
extern int gJoyArmed[2];

int JoyAnyButton(int hit, int port);
int JoyStickUp(int hit, int port);
int JoyStickDown(int hit, int port);
int JoyStickLeft(int hit, int port);
int JoyStickRight(int hit, int port);
int RearmJoystick(int port);
