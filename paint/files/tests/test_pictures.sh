# The pictures the picture-file scripts share; sourced, and made in the
# current folder.

# A black-and-white picture 13 pixels wide (not a whole number of bytes) and
# 7 high: bw.pbm, the same as bw.ppm, and BW.PCX for the program to open.
make_bw_picture() {
  { echo P1; echo 13 7
    for y in $(seq 0 6); do for x in $(seq 0 12); do printf '%d ' $(( (x * x + y * 3) % 5 < 2 )); done; echo; done
  } > bw.pbm
  ppmtoppm < bw.pbm > bw.ppm
  ppmtopcx bw.ppm > BW.PCX 2>/dev/null
}
