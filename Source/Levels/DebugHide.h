// The developer's "hide" switch: the console command "hide" toggles it, and
// while it is set scenes leave some of their drawing out to show what lies
// beneath.
#pragma once

extern int g_debugHideMode;
