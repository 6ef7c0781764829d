"""Makes the JPEG fixtures of the image tests and benchmark with cjpeg (libjpeg-turbo-progs):
  python3 make_jpeg_fixtures.py && cjpeg -quality 95 -sample 1x1 -outfile tile_444.jpg tile.ppm
  && cjpeg -quality 95 -grayscale -outfile grey.jpg grey.pgm
  && cjpeg -quality 85 -outfile chart_256.jpg chart.ppm
tile_444.jpg (16 x 16, 4:4:4) and grey.jpg (16 x 8) are solid 8 x 8 blocks, which decode within
a few levels: near-white (250,250,250) top left, (200,40,30) top right, (30,60,200) bottom left,
(20,150,60) bottom right; grey level 40 left, 200 right. chart_256.jpg (256 x 256) looks like a
piece of chart: near-white paper, shaded areas, contour lines and a grid."""


def write(name, width, height, pixel, grey):
    with open(name, "wb") as f:
        f.write(b"P5\n" if grey else b"P6\n")
        f.write(b"%d %d\n255\n" % (width, height))
        for y in range(height):
            for x in range(width):
                value = pixel(x, y)
                f.write(bytes([value]) if grey else bytes(value))


QUADRANTS = {(0, 0): (250, 250, 250), (1, 0): (200, 40, 30), (0, 1): (30, 60, 200), (1, 1): (20, 150, 60)}
write("tile.ppm", 16, 16, lambda x, y: QUADRANTS[(x // 8, y // 8)], False)
write("grey.pgm", 16, 8, lambda x, y: 40 if x < 8 else 200, True)


def chart(x, y):
    if x % 64 == 0 or y % 64 == 0:
        return (90, 90, 160)
    ring = ((x - 100) ** 2 + (y - 140) ** 2) ** 0.5
    if int(ring) % 24 in (0, 1):
        return (150, 100, 60)
    if ring < 60:
        return (200, 225, 190)
    return (248, 247, 244)


write("chart.ppm", 256, 256, chart, False)
