// The standard control classes, registered together with the system's
// other global classes.
#pragma once

void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
