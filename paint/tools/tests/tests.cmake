# Unit tests of the tool protocol and the toolbox.
