"""Makes the JPEG fixtures of the image tests with cjpeg (libjpeg-turbo-progs), 4:4:4 and grey,
from pictures of solid 8 x 8 blocks, which decode within a few levels of the colours below:
  python3 make_jpeg_fixtures.py && cjpeg -quality 95 -sample 1x1 -outfile tile_444.jpg tile.ppm
  && cjpeg -quality 95 -grayscale -outfile grey.jpg grey.pgm
tile_444.jpg (16 x 16): near-white (250,250,250) top left, (200,40,30) top right, (30,60,200)
bottom left, (20,150,60) bottom right. grey.jpg (16 x 8): level 40 left, 200 right."""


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
