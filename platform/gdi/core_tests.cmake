# Tests of the GDI core.
