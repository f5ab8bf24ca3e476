"""Review pictures for docs/: a contact sheet of every image and a level mock-up."""
from PIL import Image, ImageDraw, ImageFont

LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CELL, THUMB, COLS = 200, 150, 10


def checker(w, h, step=12):
    img = Image.new("RGBA", (w, h), (235, 235, 235, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step % 2) * step, w, 2 * step):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=(210, 210, 210, 255))
    return img


def contact_sheet(images, path):
    names = sorted(images, key=str.lower)
    rows = (len(names) + COLS - 1) // COLS
    sheet = Image.new("RGBA", (COLS * CELL, rows * CELL), (255, 255, 255, 255))
    font = ImageFont.truetype(LABEL_FONT, 11)
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        img = images[name]
        x0, y0 = (i % COLS) * CELL, (i // COLS) * CELL
        k = min(THUMB / img.width, THUMB / img.height, 1.0)
        t = img.resize((max(1, int(img.width * k)), max(1, int(img.height * k))), Image.LANCZOS)
        bg = checker(THUMB, THUMB)
        bg.alpha_composite(t, ((THUMB - t.width) // 2, (THUMB - t.height) // 2))
        sheet.paste(bg, (x0 + (CELL - THUMB) // 2, y0 + 6))
        label = "%s %dx%d" % (name, img.width, img.height)
        if len(label) > 32:
            draw.text((x0 + 4, y0 + THUMB + 10), name[:32], fill=(0, 0, 0, 255), font=font)
            draw.text((x0 + 4, y0 + THUMB + 24), name[32:] + " %dx%d" % (img.width, img.height),
                      fill=(0, 0, 0, 255), font=font)
        else:
            draw.text((x0 + 4, y0 + THUMB + 10), label, fill=(0, 0, 0, 255), font=font)
    sheet.convert("RGB").save(path, optimize=True)


# Level 1 at the moment it opens, from its scene table (design point, scale).
LEVEL1 = [
    ("all_level_body.png", 384, 512, 1), ("cut_part_01.png", 238, 393, 1), ("cut_part_02.png", 541, 317, 1),
    ("cectas.png", 236, 405, 1), ("cectas.png", 536, 326, 1), ("03.png", 320, 293, 1), ("06.png", 454, 349, 1),
    ("face_expression_01.png", 389, 652, 1), ("Tweezr_01.png", 102, 75, 1), ("magnifying.png", 233, 85, 1),
    ("lotion_bottle.png", 380, 80, 1), ("L1_cream.png", 518, 80, 1), ("L1_bandag_thumb_01.png", 653, 76, 0.8),
    ("hint.png", 236, 405, 1), ("hint.png", 536, 326, 1), ("Button_setting.png", 694, 812, 1),
]


def level1_mockup(images, path):
    canvas = Image.new("RGBA", (768, 1024), (0, 0, 0, 255))
    for name, x, y, s in LEVEL1:
        img = images[name]
        if s != 1:
            img = img.resize((int(img.width * s), int(img.height * s)), Image.LANCZOS)
        canvas.alpha_composite(img, (int(round(x - img.width / 2)), int(round(1024 - y - img.height / 2))))
    canvas.convert("RGB").save(path, optimize=True)
