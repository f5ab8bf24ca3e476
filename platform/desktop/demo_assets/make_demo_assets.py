#!/usr/bin/env python3
# Makes the engine demo scene's images, sounds and particle descriptions
# (plain standard library; the mp3 needs `lame`). Run from anywhere; writes
# next to this file. The outputs are committed: run again only to change them.
import math, os, struct, subprocess, wave, zlib

HERE = os.path.dirname(os.path.abspath(__file__))

def png(name, w, h, pixel):
    rows = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    data = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))
    open(os.path.join(HERE, name), 'wb').write(data)

def solid(c):
    return lambda x, y: c + (255,)

def red(x, y):       # a white corner at the top right shows which way it turned
    return (255, 255, 255, 255) if x >= 64 and y < 32 else (220, 40, 40, 255)

def green(x, y):     # a white dot at the bottom-left corner marks the anchor
    return (255, 255, 255, 255) if x < 16 and y >= 44 else (40, 170, 60, 255)

def blue(x, y):      # vertical stripes lean with the skew
    return (255, 255, 255, 255) if (x // 12) % 2 else (40, 70, 200, 255)

def star(x, y):      # a soft white dot
    d = math.hypot(x - 15.5, y - 15.5) / 16
    a = max(0.0, 1 - d)
    return (255, 255, 255, int(255 * a * a))

png('demo_bg.png', 64, 64, solid((200, 215, 230)))
png('demo_red.png', 96, 96, red)
png('demo_green.png', 120, 60, green)
png('demo_blue.png', 96, 96, blue)
png('demo_yellow.png', 96, 96, solid((240, 210, 20)))
png('demo_pad.png', 240, 140, solid((90, 90, 100)))
png('demo_button.png', 180, 70, solid((240, 140, 30)))
png('demo_button_down.png', 180, 70, solid((160, 80, 10)))
png('demo_star.png', 32, 32, star)

def tone(name, seconds, freq):
    rate = 22050
    with wave.open(os.path.join(HERE, name), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        n = int(rate * seconds)
        w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * freq * i / rate))) for i in range(n)))

tone('demo_beep.wav', 0.2, 880)
tone('demo_loop.wav', 0.5, 440)
tone('demo_tone.tmp.wav', 0.5, 660)
tone('demo_music.tmp.wav', 2.0, 330)
for src, dst in (('demo_tone.tmp.wav', 'demo_tone.mp3'), ('demo_music.tmp.wav', 'demo_music.mp3')):
    subprocess.run(['lame', '--quiet', '-b', '64', os.path.join(HERE, src), os.path.join(HERE, dst)], check=True)
    os.remove(os.path.join(HERE, src))

def plist(name, values):
    body = ''
    for k, v in values.items():
        if isinstance(v, str):
            body += f'\t<key>{k}</key>\n\t<string>{v}</string>\n'
        elif isinstance(v, int):
            body += f'\t<key>{k}</key>\n\t<integer>{v}</integer>\n'
        else:
            body += f'\t<key>{k}</key>\n\t<real>{v}</real>\n'
    open(os.path.join(HERE, name), 'w').write(
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        f'<plist version="1.0">\n<dict>\n{body}</dict>\n</plist>\n')

base = dict(angleVariance=0.0, finishColorVarianceAlpha=0.0, finishColorVarianceRed=0.0, finishColorVarianceGreen=0.0,
            finishColorVarianceBlue=0.0, startColorVarianceRed=0.0, startColorVarianceGreen=0.0,
            startColorVarianceBlue=0.0, startColorVarianceAlpha=0.0, rotationStart=0.0, rotationStartVariance=0.0,
            rotationEnd=0.0, rotationEndVariance=0.0, sourcePositionx=0.0, sourcePositiony=0.0,
            textureFileName='demo_star.png')
plist('demo_sparkle.plist', dict(base, emitterType=0, maxParticles=60, duration=1.5, particleLifespan=0.8,
      particleLifespanVariance=0.2, angle=90.0, angleVariance=180.0, speed=140.0, speedVariance=40.0,
      gravityx=0.0, gravityy=-120.0, radialAcceleration=0.0, radialAccelVariance=0.0,
      tangentialAcceleration=0.0, tangentialAccelVariance=0.0, sourcePositionVariancex=10.0,
      sourcePositionVariancey=10.0, startParticleSize=28.0, startParticleSizeVariance=6.0,
      finishParticleSize=8.0, finishParticleSizeVariance=0.0, startColorRed=1.0, startColorGreen=0.85,
      startColorBlue=0.2, startColorAlpha=1.0, finishColorRed=1.0, finishColorGreen=0.3, finishColorBlue=0.1,
      finishColorAlpha=0.0, blendFuncSource=770, blendFuncDestination=1))
plist('demo_swirl.plist', dict(base, emitterType=1, maxParticles=40, duration=-1.0, particleLifespan=2.0,
      particleLifespanVariance=0.0, angle=0.0, angleVariance=180.0, maxRadius=90.0, maxRadiusVariance=0.0,
      minRadius=10.0, minRadiusVariance=0.0, rotatePerSecond=120.0, rotatePerSecondVariance=0.0,
      sourcePositionVariancex=0.0, sourcePositionVariancey=0.0, startParticleSize=22.0,
      startParticleSizeVariance=0.0, finishParticleSize=-1.0, finishParticleSizeVariance=0.0,
      startColorRed=0.3, startColorGreen=0.5, startColorBlue=1.0, startColorAlpha=1.0, finishColorRed=0.9,
      finishColorGreen=0.2, finishColorBlue=0.9, finishColorAlpha=0.4, blendFuncSource=770,
      blendFuncDestination=771))
