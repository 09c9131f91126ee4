# Checks the picture effect_rect_grey.sh saved (a plain PGM): each failed
# check is printed and the exit status is 1.
function at(x, y) { return p[y * w + x] }
function expect(x, y, v, what) {
  if (at(x, y) != v) { printf "%s: (%d, %d) is %d, not %d\n", what, x, y, at(x, y), v; bad = 1 }
}
# The number of pixels of level v in the inclusive rectangle.
function count(l, t, r, b, v,   x, y, n) {
  n = 0
  for (y = t; y <= b; y++) for (x = l; x <= r; x++) n += at(x, y) == v
  return n
}
function expectCount(l, t, r, b, v, low, high, what,   n) {
  n = count(l, t, r, b, v)
  if (n < low || n > high) { printf "%s: %d pixels of %d, not %d to %d\n", what, n, v, low, high; bad = 1 }
}
{ for (i = 1; i <= NF; i++) words[nw++] = $i }
END {
  # P2, width, height, maximum, then the pixels.
  w = words[1]; h = words[2]
  for (i = 4; i < nw; i++) p[i - 4] = words[i]
  # Blend: the rectangle's border rows and columns keep their levels; the
  # band's edge rows inside become (2 x 0 + 0 + 0 + 255 + 0 + 2) / 6 = 42.
  expect(30, 35, 255, "Blend top row"); expect(30, 61, 255, "Blend bottom row")
  expect(30, 36, 42, "Blend upper edge"); expect(30, 60, 42, "Blend lower edge")
  expect(59, 36, 42, "Blend last interior column"); expect(60, 36, 0, "Blend right column")
  expect(30, 48, 0, "Blend flat inside"); expect(65, 36, 0, "beside Blend")
  # Brightness at the white level: lightness 0 + 250, grey 250 x 255 / 1000 = 63.
  expect(70, 40, 63, "Brightness corner"); expect(110, 56, 63, "Brightness corner")
  expect(90, 48, 63, "Brightness inside"); expect(69, 48, 0, "left of Brightness")
  expect(111, 48, 0, "right of Brightness"); expect(90, 57, 0, "below Brightness")
  # Contrast at the lowest level (grey 128, lightness 501, k = 2): black
  # goes to lightness 498 (grey 126), white to 502 (grey 128).
  expect(125, 48, 126, "Contrast on black"); expect(150, 32, 128, "Contrast on white")
  expect(150, 29, 255, "above Contrast"); expect(171, 48, 0, "right of Contrast")
  # Tint with a grey primary colour leaves a grey entry as it is.
  expect(145, 48, 126, "Tint on grey"); expect(129, 48, 126, "left of Tint")
  # Smudge (d = 9): within 4 pixels of its rectangle only swaps, so the
  # black and white pixels keep their numbers; black moved below the edge;
  # rows out of reach of the edge and pixels beyond the reach unchanged.
  expectCount(186, 46, 264, 74, 0, 1185, 1185, "Smudge black")
  expectCount(186, 46, 264, 74, 255, 1106, 1106, "Smudge white")
  expectCount(190, 61, 260, 64, 0, 1, 284, "Smudge below the edge")
  expectCount(186, 46, 264, 52, 0, 553, 553, "Smudge rows out of reach")
  expectCount(186, 75, 264, 75, 255, 79, 79, "below Smudge's reach")
  expectCount(265, 46, 265, 60, 0, 15, 15, "right of Smudge's reach")
  # The row of all greys, outside every rectangle.
  for (x = 0; x < 256; x++) expect(x, 199, x, "grey row")
  exit bad
}
