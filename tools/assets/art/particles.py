"""Particle descriptions (plist XML) and their textures."""
from .catalog import image

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771


@image("particle_star.png", 32, 32, "texture of the star bursts")
def star_tex(c):
    c.star(16, 17, 15, (1, 1, 1), inner=0.45, line=None)


@image("particle_bubble.png", 32, 32, "texture of the title drift")
def bubble_tex(c):
    c.circle(16, 16, 15, c.radial(16, 16, 15, (1, 1, 1), 1.0, 0.15), line=None)
    c.circle(16, 16, 13, None, (1, 1, 1), 2)


def base(**kw):
    """Every key the engine reads, with neutral values; kw overrides."""
    d = dict(
        maxParticles=50, angle=90.0, angleVariance=0.0, duration=-1.0,
        blendFuncSource=GL_SRC_ALPHA, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA,
        startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0, startColorAlpha=1.0,
        startColorVarianceRed=0.0, startColorVarianceGreen=0.0, startColorVarianceBlue=0.0,
        startColorVarianceAlpha=0.0,
        finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
        finishColorVarianceRed=0.0, finishColorVarianceGreen=0.0, finishColorVarianceBlue=0.0,
        finishColorVarianceAlpha=0.0,
        startParticleSize=32.0, startParticleSizeVariance=0.0,
        finishParticleSize=32.0, finishParticleSizeVariance=0.0,
        sourcePositionx=0.0, sourcePositiony=0.0,
        sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
        rotationStart=0.0, rotationStartVariance=0.0, rotationEnd=0.0, rotationEndVariance=0.0,
        emitterType=0, gravityx=0.0, gravityy=0.0, speed=0.0, speedVariance=0.0,
        radialAcceleration=0.0, radialAccelVariance=0.0,
        tangentialAcceleration=0.0, tangentialAccelVariance=0.0,
        particleLifespan=1.0, particleLifespanVariance=0.0,
        maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0, minRadiusVariance=0.0,
        rotatePerSecond=0.0, rotatePerSecondVariance=0.0,
        textureFileName="particle_star.png",
    )
    for k, v in kw.items():
        if k not in d:
            raise KeyError("unknown particle key " + k)
        d[k] = v
    return d


PLISTS = {
    # Soft bubbles drifting up over the whole title screen, for ever.
    "bg.plist": base(
        maxParticles=40, angle=90.0, angleVariance=25.0, duration=-1.0,
        startColorAlpha=0.55, startColorVarianceBlue=0.2, finishColorAlpha=0.0,
        startParticleSize=26.0, startParticleSizeVariance=14.0, finishParticleSize=40.0,
        sourcePositiony=-460.0, sourcePositionVariancex=400.0, sourcePositionVariancey=80.0,
        speed=60.0, speedVariance=20.0, gravityx=6.0,
        particleLifespan=8.0, particleLifespanVariance=2.0,
        rotatePerSecond=0.0, textureFileName="particle_bubble.png"),
    # Golden stars bursting out and fading: a step is done.
    "Clean Stars.plist": base(
        maxParticles=40, angle=90.0, angleVariance=180.0, duration=0.4,
        blendFuncDestination=GL_ONE,
        startColorRed=1.0, startColorGreen=0.85, startColorBlue=0.3,
        startColorVarianceGreen=0.15, startColorVarianceBlue=0.3,
        finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
        startParticleSize=34.0, startParticleSizeVariance=12.0, finishParticleSize=10.0,
        sourcePositionVariancex=30.0, sourcePositionVariancey=30.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=90.0,
        speed=160.0, speedVariance=60.0, gravityy=-120.0,
        particleLifespan=0.9, particleLifespanVariance=0.3),
    # Pink and white stars circling out from the bandage.
    "Right_Star.plist": base(
        maxParticles=30, angle=90.0, angleVariance=180.0, duration=0.5,
        blendFuncDestination=GL_ONE,
        startColorRed=1.0, startColorGreen=0.55, startColorBlue=0.8,
        startColorVarianceRed=0.0, startColorVarianceGreen=0.3, startColorVarianceBlue=0.2,
        finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=0.6, finishColorAlpha=0.0,
        startParticleSize=30.0, startParticleSizeVariance=10.0, finishParticleSize=8.0,
        emitterType=1, maxRadius=110.0, maxRadiusVariance=20.0, minRadius=0.0,
        rotatePerSecond=180.0, rotatePerSecondVariance=40.0,
        rotationStartVariance=180.0, rotationEnd=180.0,
        particleLifespan=0.8, particleLifespanVariance=0.2),
}


def to_xml(d):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for k in sorted(d):
        v = d[k]
        lines.append("    <key>%s</key>" % k)
        if isinstance(v, str):
            lines.append("    <string>%s</string>" % v)
        elif isinstance(v, int):
            lines.append("    <integer>%d</integer>" % v)
        else:
            lines.append("    <real>%s</real>" % repr(float(v)))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def check(name, d):
    """A burst must end by itself; the drift must not."""
    if name == "bg.plist":
        assert d["duration"] == -1.0
    else:
        assert 0 < d["duration"] <= 0.6 and d["particleLifespan"] + d["particleLifespanVariance"] < 1.5
