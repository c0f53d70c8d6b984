#!/usr/bin/env python3
"""The ten mouths, written out as one template SVG per type and one sheet source per type and expression.

Every mouth is one posed figure: a lens-shaped opening around the resting lip at (ax, ay), bent by `smile`, opened
by `open`, puckered by `round`, with the lips, teeth, bill or whisker pads of its type riding on the lip lines. The
sheets below tween those parameters frame by frame. Change a type or a motion here and run this file; it rewrites the
templates and sheets beside it (or in the folder given as its argument).
"""
import json, math, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

INT, THROAT = '#5a1d33', '#40122a'
TONGUE, TONGUE_SH, TONGUE_GROOVE = '#f27891', '#d95a77', '#c94c69'
TEETH, TEETH_SH = '#fffcf2', '#dcd2c6'
RIM, RIM_HI = '#f5cfc8', '#fff1ec'

def E(s):
    return '{{ ' + s + ' }}'

class Geo:
    """Expression snippets of one mouth figure, around its resting lip at 0,0."""
    def __init__(s, hw, ou, od, sl, sd, lopk, rb=0.0, rk=1.0):
        # rb: how puckered the mouth is at rest; rk: how far it can pucker
        s.R = f'({rb}+{(1 - rb) * rk:g}*round)' if rb else (f'({rk:g}*round)' if rk != 1 else 'round')
        R = s.R
        s.X = f'({hw}*wide*(1-0.45*{R}))'
        s.C = f'(-smile*{sl}*(1+open*(0.3+0.6*max(-smile,0)))*(1-{R}))'
        s.CL = f'({s.C}+lop*{lopk})'
        s.CR = f'({s.C}-lop*{lopk})'
        s.TY = f'((1-{R})*(-5-open*{ou}*(1+1.1*max(-smile,0)))-{R}*{s.X}*(0.25+0.75*open))'
        s.BY = f'((1-{R})*(10+abs(smile)*6+open*({od}*(1+0.45*min(smile,0))+max(smile,0)*{sd}))+{R}*{s.X}*(0.25+0.75*open))'
        s.K = f'min(1,0.55+0.4*{R}+0.25*open)'

    def lens(s, grow_x=0, grow_top=0, grow_bot=0):
        X = f'({s.X}+({grow_x}))' if grow_x else s.X
        T = f'({s.TY}-({grow_top}))' if grow_top else s.TY
        B = f'({s.BY}+({grow_bot}))' if grow_bot else s.BY
        C, CL, CR, K = s.C, s.CL, s.CR, s.K
        return (f'M {E("-" + X)} {E(CL)} '
                f'C {E("-" + X + "*" + K)} {E(f"(4*{T}-{C})/3+1.5")} {E(X + "*" + K + "*0.93")} {E(f"(4*{T}-{C})/3-1")} {E(X)} {E(CR)} '
                f'C {E(X + "*" + K + "*1.04")} {E(f"(4*{B}-{C})/3+1")} {E("-" + X + "*" + K + "*0.95")} {E(f"(4*{B}-{C})/3-1")} {E("-" + X)} {E(CL)} Z')

    @staticmethod
    def _bern(t):
        u = 1 - t
        return u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t

    def top_at(s, f):
        """The upper lip line at f (-1 left corner, 1 right corner): its y."""
        b0, b1, b2, b3 = s._bern((f + 1) / 2)
        ct = f'((4*{s.TY}-{s.C})/3)'
        return f'({s.CL}*{b0:.4f}+({ct}+1.5)*{b1:.4f}+({ct}-1)*{b2:.4f}+{s.CR}*{b3:.4f})'

    def top_x(s, f):
        b0, b1, b2, b3 = s._bern((f + 1) / 2)
        return f'({s.X}*({b3 - b0:.4f}+{s.K}*{0.93 * b2 - b1:.4f}))'

    def bot_at(s, f):
        """The lower lip line at f: its y."""
        b0, b1, b2, b3 = s._bern((1 - f) / 2)
        cb = f'((4*{s.BY}-{s.C})/3)'
        return f'({s.CR}*{b0:.4f}+({cb}+1)*{b1:.4f}+({cb}-1)*{b2:.4f}+{s.CL}*{b3:.4f})'

    def bot_x(s, f):
        b0, b1, b2, b3 = s._bern((1 - f) / 2)
        return f'({s.X}*({b0 - b3:.4f}+{s.K}*{1.04 * b1 - 0.95 * b2:.4f}))'


def tongue_inside(g):
    return (f'<ellipse cx="{E("-0.12*" + g.X)}" cy="{E(g.BY + "+2")}" rx="{E("0.6*" + g.X)}" ry="{E(f"0.42*({g.BY}-{g.TY})")}" fill="{TONGUE}"/>\n'
            f'    <ellipse cx="{E("0.1*" + g.X)}" cy="{E(g.BY + "+6")}" rx="{E("0.35*" + g.X)}" ry="{E(f"0.22*({g.BY}-{g.TY})")}" fill="{TONGUE_SH}"/>')

def throat(g):
    return f'<ellipse cx="{E("0.3*" + g.X)}" cy="{E(g.BY)}" rx="{E("0.85*" + g.X)}" ry="{E(f"0.55*({g.BY}-{g.TY})")}" fill="{THROAT}"/>'

def tongue_out(g, tl, tw, root=-0.12):
    """A tongue that pokes over the lower lip, out by `tongue`, swinging by `wag`."""
    L = f'(tongue*{tl})'
    x0 = g.bot_x(root)
    y0 = g.bot_at(root)
    return (f'<g transform="translate({E(x0)} {E(y0 + "-8")}) rotate({E("wag*16-lop*6")})">\n'
            f'    <path d="M {-tw} -6 C {-tw} {E(L + "*0.7")} {-tw * 0.75} {E(L)} 0 {E(L)} C {tw * 0.8} {E(L)} {tw} {E(L + "*0.7")} {tw} -6 Z" fill="{TONGUE}" opacity="{E("min(1,tongue*4)")}"/>\n'
            f'    <path d="M {tw * 0.25} {E(L + "*0.55")} C {tw * 0.9} {E(L + "*0.6")} {tw * 0.7} {E(L + "*0.95")} {tw * 0.05} {E(L + "*0.97")} C {tw * 0.5} {E(L + "*0.85")} {tw * 0.6} {E(L + "*0.7")} {tw * 0.25} {E(L + "*0.55")} Z" fill="{TONGUE_SH}" opacity="{E("min(1,tongue*4)")}"/>\n'
            f'    <path d="M -2.5 4 C -3 {E(L + "*0.4")} -1 {E(L + "*0.55")} 0 {E(L + "*0.6")} C 1 {E(L + "*0.55")} 3 {E(L + "*0.4")} 2.5 4 Z" fill="{TONGUE_GROOVE}" opacity="{E("min(1,tongue*4)")}"/>\n'
            f'  </g>')

def svg(g, rim, inside, over, under='', name=''):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="{E("cw")}" height="{E("ch")}" viewBox="0 0 {E("cw")} {E("ch")}">
<!-- {name} Written by mouths.py beside it: change the figure there and run it.
  One mouth posed by its parameters; the resting lip lies at (ax, ay).
  open 0..1 jaw drop; smile -1..1 corners up or down; wide width factor; round 0..1 pucker;
  lop -1..1 one corner up, the other down; shift, lift, tilt move the whole mouth;
  tongue 0..1 how far the tongue pokes out; wag -1..1 its swing. -->
<defs><clipPath id="inside"><path d="{g.lens()}"/></clipPath></defs>
<g transform="translate({E("ax+shift")} {E("ay+lift")}) rotate({E("tilt")})">
  {under}
  {rim}
  <path d="{g.lens()}" fill="{INT}"/>
  <g clip-path="url(#inside)">
    {throat(g)}
    {inside}
  </g>
  {over}
</g>
</svg>
'''

def rim_plain(g, r, col=RIM, hi=RIM_HI):
    return (f'<path d="{g.lens(r, r, r)}" fill="{col}"/>\n'
            f'  <path d="{g.lens(r * 0.5, r * 0.7, -r * 0.2)}" fill="{hi}" transform="translate(-2 -2)" opacity="0.55"/>')

# ---- the ten characters ----------------------------------------------------

def t1():  # beaver: two big buck teeth that rest on the lower lip
    g = Geo(hw=100, ou=28, od=90, sl=30, sd=25, lopk=14)
    ty = g.top_at(0)
    teeth = (f'<g transform="translate(0 {E(ty + "-3")}) scale(1.2)">\n'
             f'    <path d="M -27 0 L 27 0 L 27 35 C 27 41 25 43 20 43 L 8 43 C 3 43 1 41 0 38 C -1 41 -4 44 -9 44 L -21 44 C -26 44 -27 41 -27 36 Z" fill="{INT}" transform="scale(1.12 1.09)"/>\n'
             f'    <path d="M -27 0 L -2 0 L -2 36 C -2 42 -4 44 -9 44 L -21 44 C -26 44 -27 41 -27 36 Z" fill="{TEETH}"/>\n'
             f'    <path d="M 2 0 L 27 0 L 27 35 C 27 41 25 43 20 43 L 8 43 C 3 43 2 40 2 36 Z" fill="{TEETH}"/>\n'
             f'    <path d="M 18 43 C 24 42 26 38 26 31 L 26 8 C 23 20 22 34 18 43 Z" fill="{TEETH_SH}"/>\n'
             f'    <path d="M -10 44 C -5 43 -3 40 -3 33 L -3 10 C -6 22 -6 35 -10 44 Z" fill="{TEETH_SH}"/>\n'
             f'  </g>')
    return svg(g, rim_plain(g, 7), tongue_inside(g), tongue_out(g, 66, 24) + '\n  ' + teeth, name='Buck-toothed beaver grin.'), g

def t2():  # little vampire: two pointed fangs
    g = Geo(hw=105, ou=26, od=90, sl=34, sd=40, lopk=14)
    fangs = ''
    for f, flip in ((-0.48, 1), (0.48, -1)):
        y = g.top_at(f)
        fangs += (f'<g transform="translate({E(g.top_x(f))} {E(y + "-3")}) scale(1.3)">\n'
                  f'    <path d="M -11 0 C -10 12 -5 24 1 33 C 4 22 10 10 11 0 Z" fill="{INT}" transform="scale(1.4 1.13)"/>\n'
                  f'    <path d="M -11 0 C -10 12 -5 24 1 33 C 4 22 10 10 11 0 Z" fill="{TEETH}"/>\n'
                  f'    <path d="M 11 0 C 10 10 5 22 1 33 C 3 20 5 10 4 0 Z" fill="{TEETH_SH}"/>\n'
                  f'  </g>\n  ')
    small = ''
    for f in (-0.2, 0, 0.2):
        small += f'<ellipse cx="{E(g.top_x(f))}" cy="{E(g.top_at(f))}" rx="9" ry="8" fill="{TEETH}"/>\n    '
    return svg(g, rim_plain(g, 7), tongue_inside(g) + '\n    ' + small, tongue_out(g, 100, 24) + '\n  ' + fangs,
               name='Little vampire with two fangs.'), g

LIP, LIP_SH, LIP_HI = '#ec5a78', '#c8405e', '#ffb4c2'

def t3():  # big pouty lips
    g = Geo(hw=100, ou=24, od=85, sl=28, sd=35, lopk=14)
    lips = (f'<path d="{g.lens(16, 22, 26)}" fill="{LIP}"/>\n'
            f'  <path d="{g.lens(6, -4, 24)}" fill="{LIP_SH}" transform="translate(5 4)"/>\n'
            f'  <path d="{g.lens(8, 16, 10)}" fill="{LIP}"/>\n'
            f'  <ellipse cx="{E("-0.35*" + g.X)}" cy="{E(g.top_at(-0.35) + "-13")}" rx="{E("0.22*" + g.X)}" ry="5" fill="{LIP_HI}"/>\n'
            f'  <ellipse cx="{E("-0.3*" + g.X)}" cy="{E(g.bot_at(-0.3) + "+12")}" rx="{E("0.2*" + g.X)}" ry="5" fill="{LIP_HI}"/>')
    inside = tongue_inside(g) + '\n    ' + f'<rect x="{E("-0.55*" + g.X)}" y="{E(g.TY + "-12")}" width="{E("1.1*" + g.X)}" height="22" rx="8" fill="{TEETH}"/>'
    return svg(g, lips, inside, tongue_out(g, 115, 27), name='Big soft lips.'), g

BILL_EDGE = '#fff3dc'
BILL, BILL_LO, BILL_HI, BILL_SH, NOSTRIL = '#ffb52e', '#e8731c', '#ffd976', '#d9730f', '#8a4418'

def t4():  # duck: a broad bill, upper and lower half
    g = Geo(hw=118, ou=26, od=90, sl=26, sd=30, lopk=12, rk=0.4)
    X, K, C, TY, BY = g.X, g.K, g.C, g.TY, g.BY
    top_ctl = f'(4*{TY}-{C})/3'
    up = (f'M {E("-" + X + "-14")} {E(g.CL + "+2")} '
          f'C {E("-" + X + "*" + K)} {E(top_ctl)} {E(X + "*" + K)} {E(top_ctl)} {E(X + "+14")} {E(g.CR + "+2")} '
          f'C {E(X + "*0.9+4")} {E(f"(4*({TY}-48+22*max(-smile,0))-{C})/3")} {E("-" + X + "*0.9-6")} {E(f"(4*({TY}-50+22*max(-smile,0))-{C})/3")} {E("-" + X + "-14")} {E(g.CL + "+2")} Z')
    # the lower bill reaches in under the mouth's edge, so no seam shows between them
    lo = (f'M {E("-" + X + "-4")} {E(g.CL + "-4")} '
          f'C {E("-" + X + "*" + K)} {E(f"(4*({BY}-10)-{C})/3")} {E(X + "*" + K)} {E(f"(4*({BY}-10)-{C})/3")} {E(X + "+4")} {E(g.CR + "-4")} '
          f'C {E(X + "*" + K + "*1.06+8")} {E(f"(4*({BY}+30)-{C})/3")} {E("-" + X + "*" + K + "*1.06-8")} {E(f"(4*({BY}+28)-{C})/3")} {E("-" + X + "-4")} {E(g.CL + "-4")} Z')
    upper = (f'<clipPath id="bill-up"><path d="{up}"/></clipPath>\n'
             f'  <path d="{up}" fill="{BILL_EDGE}" transform="translate(0 -4) scale(1.05 1)"/>\n'
             f'  <path d="{up}" fill="{BILL_SH}"/>\n'
             f'  <g clip-path="url(#bill-up)"><path d="{up}" fill="{BILL}" transform="translate(-7 -6)"/></g>\n'
             f'  <ellipse cx="{E("-0.45*" + X)}" cy="{E(TY + "-34")}" rx="{E("0.2*" + X)}" ry="7" fill="{BILL_HI}"/>\n'
             f'  <ellipse cx="-18" cy="{E(TY + "-22")}" rx="7" ry="3.5" fill="{NOSTRIL}" transform="rotate(-8 -18 {E(TY + "-22")})"/>\n'
             f'  <ellipse cx="18" cy="{E(TY + "-22")}" rx="7" ry="3.5" fill="{NOSTRIL}" transform="rotate(8 18 {E(TY + "-22")})"/>')
    lower = (f'<clipPath id="bill-lo"><path d="{lo}"/></clipPath>\n'
             f'  <path d="{lo}" fill="{BILL_EDGE}" transform="translate(0 5) scale(1.05 1)"/>\n'
             f'  <path d="{lo}" fill="{BILL_SH}"/>\n'
             f'  <g clip-path="url(#bill-lo)"><path d="{lo}" fill="{BILL_LO}" transform="translate(-6 -6)"/></g>')
    return svg(g, lower, tongue_inside(g), tongue_out(g, 140, 26) + '\n  ' + upper, name='Duck bill.'), g

GUM, GUM_SH = '#f59db0', '#e27d95'

def t5():  # baby gums: no teeth at all, soft round lips
    g = Geo(hw=78, ou=30, od=80, sl=24, sd=30, lopk=12, rb=0.22)
    gums = (f'<ellipse cx="0" cy="{E(g.TY + "-4")}" rx="{E("0.95*" + g.X)}" ry="20" fill="{GUM}"/>\n'
            f'    <ellipse cx="{E("0.3*" + g.X)}" cy="{E(g.TY + "+10")}" rx="{E("0.45*" + g.X)}" ry="7" fill="{GUM_SH}"/>\n'
            f'    <ellipse cx="0" cy="{E(g.BY + "+8")}" rx="{E("0.9*" + g.X)}" ry="16" fill="{GUM}"/>')
    lips = (f'<path d="{g.lens(9, 6, 20)}" fill="#f7b7b2"/>\n'
            f'  <path d="{g.lens(4, -6, 20)}" fill="#e8968f" transform="translate(4 3)"/>\n'
            f'  <path d="{g.lens(5, 4, 12)}" fill="#f7b7b2"/>\n'
            f'  <ellipse cx="{E("-0.25*" + g.X)}" cy="{E(g.bot_at(-0.25) + "+10")}" rx="{E("0.2*" + g.X)}" ry="3.5" fill="#ffcfc8"/>')
    return svg(g, lips, tongue_inside(g) + '\n    ' + gums,
               tongue_out(g, 64, 22, root=-0.05), name='Toothless baby gums.'), g


FROG_LIP, FROG_LIP_SH = '#eef3c4', '#cfd99a'

def frog_tongue(g, tl):
    """A long thin tongue with a round sticky tip, shot out by `tongue`."""
    L = f'(tongue*{tl})'
    op = E('min(1,tongue*4)')
    return (f'<g transform="translate({E(g.bot_x(0.05))} {E(g.bot_at(0.05) + "-8")}) rotate({E("wag*22-lop*6")})">\n'
            f'    <path d="M -12 -6 C -12 {E(L + "*0.5")} -9 {E(L + "*0.8")} -6 {E(L)} L 6 {E(L)} C 9 {E(L + "*0.8")} 12 {E(L + "*0.5")} 12 -6 Z" fill="{TONGUE}" opacity="{op}"/>\n'
            f'    <ellipse cx="0" cy="{E(L + "+4")}" rx="{E("4+tongue*14")}" ry="{E("4+tongue*12")}" fill="{TONGUE}" opacity="{op}"/>\n'
            f'    <ellipse cx="{E("tongue*4")}" cy="{E(L + "+8")}" rx="{E("2+tongue*8")}" ry="{E("2+tongue*6")}" fill="{TONGUE_SH}" opacity="{op}"/>\n'
            f'  </g>')

def t6():  # frog: a very wide flat grin with puffed corners, and a long sticky tongue
    g = Geo(hw=110, ou=10, od=44, sl=34, sd=14, lopk=16)
    lips = (f'<path d="{g.lens(9, 8, 9)}" fill="{FROG_LIP}"/>\n'
            f'  <path d="{g.lens(5, -2, 9)}" fill="{FROG_LIP_SH}" transform="translate(4 3)"/>\n'
            f'  <path d="{g.lens(6, 5, 4)}" fill="{FROG_LIP}"/>')
    puffs = ''
    for side, cc in ((-1, g.CL), (1, g.CR)):
        puffs += (f'<ellipse cx="{E(f"{side}*({g.X}-2)")}" cy="{E(cc + "-3")}" rx="13" ry="11" fill="{FROG_LIP}"/>\n'
                  f'  <ellipse cx="{E(f"{side}*({g.X}-2)+3")}" cy="{E(cc + "+1")}" rx="8" ry="5" fill="{FROG_LIP_SH}"/>\n'
                  f'  ')
    tongue = f'<ellipse cx="{E("-0.15*" + g.X)}" cy="{E(g.BY + "-2")}" rx="{E("0.8*" + g.X)}" ry="{E(f"0.4*({g.BY}-{g.TY})")}" fill="{TONGUE}"/>'
    return svg(g, lips, tongue, puffs + frog_tongue(g, 88), name='Frog grin from ear to ear.'), g

RING, RING_SH = '#f47a6a', '#d85a50'

def t7():  # tiny fish: a small round mouth in a puffy ring
    g = Geo(hw=46, ou=26, od=50, sl=18, sd=14, lopk=6, rb=0.3)
    ring = (f'<path d="{g.lens(14, 13, 15)}" fill="{RING}"/>\n'
            f'  <path d="{g.lens(8, -2, 15)}" fill="{RING_SH}" transform="translate(4 3)"/>\n'
            f'  <path d="{g.lens(9, 9, 8)}" fill="{RING}"/>\n'
            f'  <ellipse cx="{E("-0.45*" + g.X)}" cy="{E(g.TY + "-7")}" rx="{E("0.32*" + g.X)}" ry="4" fill="{LIP_HI}"/>')
    return svg(g, ring, tongue_inside(g), tongue_out(g, 120, 18, root=0), name='Tiny round fish mouth.'), g

def t8():  # snaggle: one crooked tooth up from the lower jaw, one down from the upper
    g = Geo(hw=86, ou=28, od=85, sl=28, sd=30, lopk=14)
    big = (f'<g transform="translate({E(g.bot_x(0.38))} {E(g.bot_at(0.38) + "+4")}) rotate(14) scale(1.4)">\n'
           f'    <path d="M -11 0 C -12 -18 -9 -33 -2 -40 C 4 -35 10 -20 11 0 Z" fill="{INT}" transform="scale(1.3 1.1)"/>\n'
           f'    <path d="M -11 0 C -12 -18 -9 -33 -2 -40 C 4 -35 10 -20 11 0 Z" fill="{TEETH}"/>\n'
           f'    <path d="M 11 0 C 10 -18 5 -32 0 -38 C 4 -26 4 -12 3 0 Z" fill="{TEETH_SH}"/>\n'
           f'  </g>')
    small = (f'<g transform="translate({E(g.top_x(-0.35))} {E(g.top_at(-0.35) + "-2")}) rotate(-8)">\n'
             f'      <path d="M -9 0 L 9 0 L 8 17 C 7 22 -6 22 -7 17 Z" fill="{TEETH}"/>\n'
             f'    </g>')
    return svg(g, rim_plain(g, 7), tongue_inside(g) + '\n    ' + small, tongue_out(g, 64, 22, root=-0.1) + '\n  ' + big,
               name='Snaggle tooth.'), g

WHISKER = '#b09c8c'
PAD, PAD_SH, WHISK, NOSE = '#fbefe2', '#e6d3bf', '#b39a88', '#d9677f'

def t9():  # cat muzzle: two whisker pads over the mouth and a little nose
    g = Geo(hw=92, ou=24, od=90, sl=22, sd=35, lopk=12)
    TY = g.TY
    pads = ''
    for side in (-1, 1):
        cx = f'{side}*(30+0.1*{g.X})'
        pad = (f'M {E(cx + "-44")} {E(TY + "-14")} C {E(cx + "-44")} {E(TY + "-48")} {E(cx + "+42")} {E(TY + "-50")} {E(cx + "+44")} {E(TY + "-14")} '
               f'C {E(cx + "+44")} {E(TY + "+14")} {E(cx + "-42")} {E(TY + "+16")} {E(cx + "-44")} {E(TY + "-14")} Z')
        pads += (f'<clipPath id="pad{side + 1}"><path d="{pad}"/></clipPath>\n  '
                 f'<path d="{pad}" fill="{PAD_SH}"/>\n  '
                 f'<g clip-path="url(#pad{side + 1})"><path d="{pad}" fill="{PAD}" transform="translate(-6 -7)"/></g>\n  ')
        for dx, dy in ((-16, -22), (2, -30), (6, -12)):
            pads += f'<circle cx="{E(f"{side}*(30+0.1*{g.X})+{dx * side}")}" cy="{E(TY + f"+{dy}")}" r="4.5" fill="{WHISK}"/>\n  '
    for side in (-1, 1):
        for dy, ey, bend in ((-26, -44, -8), (-14, -16, -2), (-2, 12, 6)):
            x0, x1, xm = f'{side}*(70+0.1*{g.X})', f'{side}*(142+0.06*{g.X})', f'{side}*(106+0.08*{g.X})'
            pads += (f'<path d="M {E(x0)} {E(TY + f"+{dy - 2.5}")} Q {E(xm)} {E(TY + f"+{(dy + ey) / 2 + bend - 2}")} {E(x1)} {E(TY + f"+{ey}")} '
                     f'Q {E(xm)} {E(TY + f"+{(dy + ey) / 2 + bend + 1.5}")} {E(x0)} {E(TY + f"+{dy + 2.5}")} Z" fill="{WHISKER}"/>\n  ')
    pads += (f'<path d="M -22 {E(TY + "-50")} C -22 {E(TY + "-64")} 22 {E(TY + "-64")} 22 {E(TY + "-50")} C 22 {E(TY + "-40")} 6 {E(TY + "-30")} 0 {E(TY + "-30")} '
             f'C -6 {E(TY + "-30")} -22 {E(TY + "-40")} -22 {E(TY + "-50")} Z" fill="{NOSE}"/>\n  '
             f'<ellipse cx="-8" cy="{E(TY + "-53")}" rx="6" ry="3.5" fill="#f5a9b8"/>')
    return svg(g, rim_plain(g, 6), tongue_inside(g), tongue_out(g, 140, 26, root=0) + '\n  ' + pads, name='Cat muzzle with whisker pads.'), g

def t10():  # little shark: a zigzag of small pointed teeth above and below
    g = Geo(hw=92, ou=28, od=90, sl=30, sd=35, lopk=14)
    teeth = ''
    for i in range(7):
        f = -0.78 + i * 0.26
        teeth += f'<path d="M -10 -4 L 10 -4 L 0 16 Z" fill="{TEETH}" transform="translate({E(g.top_x(f))} {E(g.top_at(f))})"/>\n    '
    for i in range(6):
        f = -0.65 + i * 0.26
        teeth += f'<path d="M -11 5 L 11 5 L 0 -17 Z" fill="{TEETH}" transform="translate({E(g.bot_x(f))} {E(g.bot_at(f))})"/>\n    '
    return svg(g, rim_plain(g, 7), tongue_inside(g) + '\n    ' + teeth, tongue_out(g, 72, 22), name='Little shark with a zigzag of teeth.'), g

TYPES = {'T1': t1, 'T2': t2, 'T3': t3, 'T4': t4, 'T5': t5, 'T6': t6, 'T7': t7, 'T8': t8, 'T9': t9, 'T10': t10}

# Where the centre of each sheet's canvas stands from the resting lip, by type and expression (the catalogue's
# offsets, in the order of EXPRS): the lip then lies at (W/2 - x, H/2 - y) of the canvas.
OFFS = {
    'T1': [(10, 70), (-33, 30), (98, 150), (45, 60), (10, 55), (10, 80)],
    'T2': [(0, 52), (-37, 52), (88, 132), (35, 52), (0, 52), (0, 75)],
    'T3': [(0, 60), (-42, 45), (85, 140), (35, 52), (0, 60), (0, 75)],
    'T4': [(0, 62), (-60, 55), (80, 142), (35, 52), (0, 62), (0, 62)],
    'T5': [(8, 60), (-22, 15), (95, 135), (35, 52), (0, 58), (6, 65)],
    'T6': [(0, 60), (-42, 33), (90, 140), (35, 52), (0, 60), (0, 85)],
    'T7': [(0, 60), (-120, 97), (88, 137), (35, 52), (0, 60), (0, 70)],
    'T8': [(0, 47), (-50, 14), (85, 125), (40, 47), (0, 47), (0, 72)],
    'T9': [(0, 62), (-72, 67), (80, 130), (35, 52), (0, 50), (0, 55)],
    'T10': [(-5, 52), (-28, 26), (90, 130), (35, 52), (0, 50), (0, 65)],
}
EXPRS = ['smile_laugh', 'silly_tongue', 'sad_cry', 'snore', 'sneeze', 'chew']
# The silly_tongue canvas of each type; the other expressions use 500 x 500, snore 580 x 500.
SILLY = {'T1': (325, 185), 'T2': (335, 195), 'T3': (355, 250), 'T4': (455, 285), 'T5': (235, 205),
         'T6': (335, 225), 'T7': (370, 300), 'T8': (300, 205), 'T9': (465, 335), 'T10': (280, 200)}

REST = {'open': 0, 'smile': 0.35, 'wide': 1, 'round': 0, 'lop': 0, 'shift': 0, 'lift': 0, 'tilt': 0, 'tongue': 0, 'wag': 0}

def P(**kw):
    return {'params': kw}

def TW(count, ease, frm, to):
    keys = sorted(set(frm) | set(to))
    full_from = {k: frm.get(k, REST[k]) for k in keys}
    full_to = {k: to.get(k, REST[k]) for k in keys}
    return {'tween': {'count': count, 'ease': ease, 'from': full_from, 'to': full_to}}

def r2(v):
    return round(v, 3)

def sheet_frames(expr):
    if expr == 'smile_laugh':
        full = dict(open=0.42, smile=1, wide=1.08)
        return [P(), TW(6, 'inOutSine', {}, full),
                TW(4, 'inOutSine', full, dict(open=0.85, smile=0.9, wide=1.1)),
                P(open=1.0, smile=0.95, wide=1.1, lift=-6),
                P(open=0.6, smile=1.0, wide=1.18, lift=4, tilt=-2),
                P(open=0.95, smile=0.9, wide=1.1, lift=-5),
                P(open=0.55, smile=1.0, wide=1.2, lift=5, tilt=2)]
    if expr == 'sad_cry':
        frown = dict(smile=-0.9, lop=0.12)
        return [P(smile=-0.1), TW(3, 'inOutSine', dict(smile=-0.1), frown),
                TW(9, 'inOutSine', frown, dict(open=0.78, smile=-0.8, wide=0.95, lop=-0.1)),
                P(open=1.0, smile=-0.7, wide=1.05, lop=0.12),
                P(open=0.9, smile=-0.78, wide=1.0, lop=-0.14, lift=3)]
    if expr == 'chew':
        wide_open = dict(open=0.9, smile=0.3, round=0.25)
        out = [P(smile=0.2), TW(5, 'inOutSine', dict(smile=0.2), wide_open),
               P(open=0.5, smile=0.25, round=0.1, shift=-10, lop=0.3, tilt=-4),
               P(open=0.25, smile=0.2, shift=-18, lop=0.6, tilt=-8),
               P(open=0.1, smile=0.15, shift=-22, lop=0.8, tilt=-10, wide=0.9)]
        for k in range(11):
            a = math.radians(36 * k)
            out.append(P(open=r2(0.18 - 0.16 * math.cos(a)), smile=0.15, wide=r2(0.9 - 0.05 * math.sin(a)),
                         shift=r2(-20 * math.cos(a)), lop=r2(0.6 * math.sin(a) + 0.3 * math.cos(a)),
                         tilt=r2(-7 * math.cos(a))))
        return out
    if expr == 'silly_tongue':
        out_ = dict(open=0.3, smile=0.45, lop=0.3, tongue=1, shift=-4)
        return [P(), TW(6, 'outBack', {}, out_),
                P(**{**out_, 'wag': -1, 'lop': 0.4}),
                P(**{**out_, 'wag': 1, 'lop': 0.2, 'tongue': 1.03})]
    if expr == 'sneeze':
        ah = dict(open=0.5, round=0.7, smile=-0.1, lift=-8, wide=0.9)
        return [P(smile=0.2), TW(7, 'inQuad', dict(smile=0.2), ah),
                P(open=0, smile=-0.4, wide=0.72, lift=4, lop=0.2),
                P(open=1, round=0.15, smile=0, wide=1.15, lift=6),
                P(open=0.88, round=0.1, smile=0, wide=1.1, lift=4),
                P(open=0.7, smile=0.1, wide=1.05, lift=2),
                TW(5, 'outSine', dict(open=0.7, smile=0.1, wide=1.05, lift=2), dict(open=0.22, smile=0.3, shift=6, lop=-0.25, wide=1.0, lift=0)),
                TW(6, 'inOutSine', dict(open=0.22, smile=0.3, shift=6, lop=-0.25), dict(smile=0.2))]
    if expr == 'snore':
        # asleep: the mouth hangs a little to one side; it draws a big breath, then the lips flutter it out
        rest = dict(open=0.05, round=0.55, smile=0.05, lop=0.12, tilt=3)
        big = dict(open=0.75, round=0.85, smile=0.05, wide=1.05, lop=0.05, tilt=1)
        flutter = [P(open=0.4, round=0.8, smile=0.05, lop=0.22, tilt=3),
                   P(open=0.3, round=0.75, smile=0.05, lop=-0.05, tilt=2),
                   P(open=0.34, round=0.78, smile=0.05, lop=0.2, tilt=4)]
        return ([P(**rest), TW(7, 'inOutSine', rest, big)] + flutter * 2 +
                [P(open=0.25, round=0.72, smile=0.05, lop=0.0, tilt=3), P(open=0.2, round=0.7, smile=0.05, lop=0.18, tilt=3),
                 TW(4, 'inOutSine', dict(open=0.2, round=0.7, smile=0.05, lop=0.18, tilt=3), rest)])
    raise KeyError(expr)

COUNTS = {'smile_laugh': 15, 'silly_tongue': 9, 'sad_cry': 15, 'snore': 20, 'sneeze': 23, 'chew': 20}

def main():
    os.makedirs(OUT, exist_ok=True)
    for t, fn in TYPES.items():
        text, _ = fn()
        open(os.path.join(OUT, f'{t}_mouth.svg'), 'w').write(text)
        for i, ex in enumerate(EXPRS):
            cw, ch = SILLY[t] if ex == 'silly_tongue' else ((580, 500) if ex == 'snore' else (500, 500))
            xo, yo = OFFS[t][i]
            frames = sheet_frames(ex)
            n = sum(f['tween']['count'] if 'tween' in f else 1 for f in frames)
            assert n == COUNTS[ex], (ex, n)
            src = {'canvas': [cw, ch], 'template': f'{t}_mouth.svg',
                   'params': {'cw': cw, 'ch': ch, 'ax': cw / 2 - xo, 'ay': ch / 2 - yo, **REST},
                   'frameName': f'{ex}_M{t[1:]}/{{index0:04}}', 'frames': frames}
            with open(os.path.join(OUT, f'{t}_{ex}_mouth.sheet.json'), 'w') as fh:
                json.dump(src, fh, indent=1)
                fh.write('\n')

if __name__ == '__main__':
    main()
