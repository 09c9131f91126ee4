// What the CORESTUB.DRV test driver records about the calls GDI made.
#pragma once

struct StubDriverLog {
    int inquiries = 0;          // ENABLE asking for the device description
    int initialisations = 0;    // ENABLE building the PDEVICE
    int initDataFirstByte = -1; // first byte of the last initialisation data, -1: none
    int disables = 0;
    int weps = 0;
    int bitblts = 0;
    int scanlines = 0;
    int pixels = 0;
    int declinedOutputs = 0;
    int lastDeclinedStyle = 0;
    int declinedStretches = 0;
    int controls = 0;
    int lastControl = 0;  // the escape of the last CONTROL call
};

// The export "STUBLOG" of CORESTUB.DRV.
typedef StubDriverLog* (*STUBLOGPROC)();
