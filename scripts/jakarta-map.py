#!/usr/bin/env python3
"""Writes data/maps/jakarta.json, the Jakarta city map.

The city is laid out on a grid of arterials and side streets with two
flyovers, a toll road on the west edge, a railway line across the north,
kampung alleys in the south, and every feature the drive meets. Run it again
after changing the layout; the JSON file is what the game loads.
"""
import json
import math
import os

COLUMNS = [(-1200, "Jalan Daan Mogot", "street"), (-800, "Jalan Tomang Raya", "street"),
           (-400, "Jalan Kebon Jeruk", "street"), (0, "Jalan Jenderal Sudirman", "arterial"),
           (400, "Jalan HR Rasuna Said", "street"), (800, "Jalan Casablanca", "street"),
           (1200, "Jalan Otista Raya", "street")]
ROWS = [(-1000, "Jalan TB Simatupang", "arterial"), (-500, "Jalan Kemang Raya", "street"),
        (0, "Jalan Gatot Subroto", "arterial"), (500, "Jalan Kramat Raya", "street"),
        (1000, "Jalan Gunung Sahari", "arterial")]
X0, X1 = COLUMNS[0][0], COLUMNS[-1][0]
Z0, Z1 = ROWS[0][0], ROWS[-1][0]
TOLL_X = -1600
RAIL_Z = 750
RAIL_GAP = 24          # metres of rail corridor between blocks
FLYOVER_X = 600        # Layang Semanggi runs north-south over Gatot Subroto
FLYOVER_Z = -250       # Layang Kuningan runs east-west over Sudirman
FLY_HEIGHT = 8.0
ALLEYS = [(-1000, "Gang Mawar"), (-600, "Gang Melati"), (200, "Gang Kenanga"), (1000, "Gang Anggrek")]
WIDTH = {"arterial": 14.0, "street": 8.0, "alley": 4.5, "toll": 15.0}
LANES = {"arterial": 2, "street": 1, "alley": 1, "toll": 2}
SPEED = {"arterial": 60, "street": 40, "alley": 20, "toll": 80}
PAVEMENT = 3.5         # kerb to the block's edge

nodes = {}             # id -> [x, y, z]


def node(x, z, y=0.0):
    nid = "n%d_%d" % (x, z) if y == 0.0 else "fly%d_%d" % (x, z)
    nodes[nid] = [float(x), float(y), float(z)]
    return nid


def on_column(x):
    return sorted((n for n, p in nodes.items() if p[0] == x and p[1] == 0.0 and Z0 <= p[2] <= Z1),
                  key=lambda n: nodes[n][2])


def on_row(z, x_from=X0, x_to=X1):
    return sorted((n for n, p in nodes.items() if p[2] == z and p[1] == 0.0 and x_from <= p[0] <= x_to),
                  key=lambda n: nodes[n][0])


for x, _, _ in COLUMNS:
    for z, _, _ in ROWS:
        node(x, z)
for z, _, _ in ROWS:
    node(TOLL_X, z) if z in (Z0, Z1) else None
fly_south, fly_north = node(FLYOVER_X, -500), node(FLYOVER_X, 500)
fly_west, fly_east = node(-400, FLYOVER_Z), node(400, FLYOVER_Z)
for x, _ in ALLEYS:
    node(x, Z0)
    node(x, -500)

roads = []


def road(rid, name, kind, node_ids, smooth=False, one_way=False):
    r = {"id": rid, "name": name, "kind": kind, "nodes": node_ids, "width": WIDTH[kind],
         "lanesPerDirection": LANES[kind], "speedKmh": SPEED[kind]}
    if smooth:
        r["smooth"] = True
    if one_way:
        r["oneWay"] = True
    roads.append(r)
    return r


for x, name, kind in COLUMNS:
    road("col%d" % x, name, kind, on_column(x))
for z, name, kind in ROWS:
    road("row%d" % z, name, kind, on_row(z, TOLL_X if z in (Z0, Z1) else X0))
road("tol", "Tol Dalam Kota", "toll", ["n%d_%d" % (TOLL_X, Z0), "n%d_%d" % (TOLL_X, Z1)])
# The flyovers climb from the streets they leave, pass over the arterial and come down again.
sem = [fly_south, node(FLYOVER_X, -330, 3.0), node(FLYOVER_X, -150, FLY_HEIGHT), node(FLYOVER_X, 150, FLY_HEIGHT),
       node(FLYOVER_X, 330, 3.0), fly_north]
road("semanggi", "Jalan Layang Semanggi", "arterial", sem, smooth=True)
kun = [fly_west, node(-250, FLYOVER_Z, 3.0), node(-100, FLYOVER_Z, FLY_HEIGHT), node(100, FLYOVER_Z, FLY_HEIGHT),
       node(250, FLYOVER_Z, 3.0), fly_east]
road("kuningan", "Jalan Layang Kuningan", "street", kun, smooth=True)
for x, name in ALLEYS:
    road("gang%d" % x, name, "alley", ["n%d_%d" % (x, Z0), "n%d_%d" % (x, -500)])

# Blocks: the ground of each grid cell less its roads and pavements, cut where
# a flyover, an alley or the railway runs through it.
blocks = []
seed = [1000]


def half_width(kind):
    return WIDTH[kind] / 2 + PAVEMENT


def kind_of_cell(cx, cz):
    if cz >= 500:
        return "kampung" if cx < -400 else "shops"
    if cz < -500:
        return "kampung"
    if -400 <= cx < 400:
        return "dense"
    return "shops"


def add_block(kind, x0, z0, x1, z1):
    if x1 - x0 < 8 or z1 - z0 < 8:
        return
    seed[0] += 7919
    blocks.append({"id": "b%d" % len(blocks), "kind": kind, "seed": seed[0] % 100000,
                   "outline": [[x0, z0], [x1, z0], [x1, z1], [x0, z1]]})


TERMINAL_GROUNDS_CELL = (0, 0)            # the cell west of Rasuna Said, north of Gatot Subroto
TERMINAL_GROUNDS = (330.0, 310.0, 450.0)   # its open ground: from x, between z and z
col_kind = {x: k for x, _, k in COLUMNS}
row_kind = {z: k for z, _, k in ROWS}
xs = [TOLL_X] + [c[0] for c in COLUMNS]
zs = [r[0] for r in ROWS]
for i in range(len(xs) - 1):
    for j in range(len(zs) - 1):
        ax, bx, az, bz = xs[i], xs[i + 1], zs[j], zs[j + 1]
        left = half_width("toll" if ax == TOLL_X else col_kind[ax])
        x0, x1 = ax + left, bx - half_width(col_kind[bx])
        z0, z1 = az + half_width(row_kind[az]), bz - half_width(row_kind[bz])
        kind = "park" if ax == TOLL_X else kind_of_cell(ax, az)
        if (ax, az) == (-1200, 500):
            kind = "water"  # Situ Lembang, the lake by the railway
        if (ax, az) == (-400, -500):
            kind = "park"   # Taman Kuningan under the flyover
        xcuts = [(x, half_width("alley")) for x, _ in ALLEYS if ax < x < bx and az == Z0]
        xcuts += [(FLYOVER_X, half_width("arterial"))] if ax < FLYOVER_X < bx and az in (-500, 0) else []
        zcuts = [(FLYOVER_Z, half_width("street"))] if az < FLYOVER_Z < bz and -400 <= ax < 400 else []
        rail = az < RAIL_Z < bz
        xr = [x0] + sum(([x - h, x + h] for x, h in xcuts), []) + [x1]
        zr = [z0] + sum(([z - h, z + h] for z, h in zcuts), []) + [z1]
        if rail:
            zr = [z0, RAIL_Z - RAIL_GAP / 2, RAIL_Z + RAIL_GAP / 2, z1]
        if (ax, az) == TERMINAL_GROUNDS_CELL:
            # Terminal Pulo Gadung's grounds by Jalan HR Rasuna Said, open ground among the towers.
            gx, gz0, gz1 = TERMINAL_GROUNDS
            add_block(kind, x0, z0, x1, gz0)
            add_block(kind, x0, gz0, gx, gz1)
            add_block("park", gx, gz0, x1, gz1)
            add_block(kind, x0, gz1, x1, z1)
            continue
        for a in range(0, len(xr), 2):
            for b in range(0, len(zr), 2):
                add_block(kind, xr[a], zr[b], xr[a + 1], zr[b + 1])
        if rail:
            add_block("rail", x0, RAIL_Z - RAIL_GAP / 2 + 2, x1, RAIL_Z + RAIL_GAP / 2 - 2)

features = []
solids = []  # (x, z, radius) of what already stands, so lamps and trees keep clear
RADIUS = {"busStop": 6, "terminal": 14, "fuelStation": 12, "tollGate": 8, "trafficLight": 1, "railwayCrossing": 6,
          "teloletCrowd": 3, "streetLamp": 0.5, "tree": 1.5}
road_by_id = {r["id"]: r for r in roads}


def road_length(r):
    pts = [nodes[n] for n in r["nodes"]]
    return sum(math.dist(pts[k], pts[k + 1]) for k in range(len(pts) - 1))


def point_on(r, along, side, offset):
    """Where a feature placed by road stands, for a straight road (the flyovers get none)."""
    a, b = nodes[r["nodes"][0]], nodes[r["nodes"][-1]]
    length = math.dist(a, b)
    d = [(b[0] - a[0]) / length, (b[2] - a[2]) / length]
    left = [-d[1], d[0]]
    s = {"left": 1, "right": -1, "centre": 0}[side] * (r["width"] / 2 + offset)
    return a[0] + d[0] * along + left[0] * s, a[2] + d[1] * along + left[1] * s


def clear(x, z, radius):
    return all(math.hypot(x - sx, z - sz) >= radius + sr + 0.5 for sx, sz, sr in solids)


def feature(kind, fid, rid=None, along=None, side="left", offset=None, position=None, heading=None, **data):
    f = {"kind": kind, "id": fid}
    if rid:
        f.update({"road": rid, "along": round(along, 1), "side": side})
        if offset is not None:
            f["offset"] = offset
    else:
        f["position"] = position
    if heading is not None:
        f["heading"] = heading
    if data:
        f["data"] = data
    if kind in RADIUS:
        x, z = point_on(road_by_id[rid], along, side, 2.0 if offset is None else offset) if rid else (position[0], position[2])
        if not clear(x, z, RADIUS[kind]):
            return False
        solids.append((x, z, RADIUS[kind]))
    features.append(f)
    return True


LANE_EDGE = -1.75  # offset that puts a point in the kerb-side lane

# Terminals, each with its own code and the start point of the trips that begin there. The
# first start point is where a new game begins; a trip from one terminal ends at the other.
feature("terminal", "terminal-kampung-rambutan", "row-1000", 1900, "left", 6.0, name="Terminal Kampung Rambutan",
        code="KampungRambutan")
feature("startPoint", "start-kampung-rambutan", "row-1000", 1850, "left", LANE_EDGE, location="KampungRambutan")
# Pulo Gadung stands up Jalan HR Rasuna Said, a few minutes' drive north of Kampung Rambutan.
feature("terminal", "terminal-pulo-gadung", "col400", 1380, "left", 6.0, name="Terminal Pulo Gadung",
        code="PuloGadung")
feature("startPoint", "start-pulo-gadung", "col400", 1330, "left", LANE_EDGE, location="PuloGadung")

# Nine bus stops on the arterials and main streets.
stops = [("col0", 250, "Halte Blok M"), ("col0", 1250, "Halte Bendungan Hilir"), ("col0", 1750, "Halte Tosari"),
         ("row0", 900, "Halte Semanggi"), ("row0", 2050, "Halte Kuningan Barat"), ("row-1000", 1150, "Halte Lebak Bulus"),
         ("row1000", 1150, "Halte Senen"), ("col400", 650, "Halte Setiabudi"),
         ("row-1000", 2150, "Halte Pasar Rebo"),  # the first on the way out of Kampung Rambutan, eastwards
         ("col400", 300, "Halte Kuningan Timur"), ("col400", 1150, "Halte Menteng Atas")]  # northwards to Pulo Gadung
for k, (rid, along, name) in enumerate(stops):
    feature("busStop", "halte-%d" % (k + 1), rid, along, "left", name=name, spots=4 + k % 3)

# Checkpoints across the arterials every few hundred metres, clear of the junctions.
for rid in ("col0", "row0", "row-1000", "row1000", "semanggi", "tol", "col400"):
    r = road_by_id[rid]
    length = road_length(r)
    along = 150.0
    while along < length - 50:
        if rid in ("semanggi",) or (along % 500) > 40 and (along % 500) < 460:
            feature("checkpoint", "checkpoint-%s-%d" % (rid, along), rid, along, "centre")
        along += 350.0

# Fuel stations, the toll gate and the ad-offer zone by the first pump.
feature("fuelStation", "spbu-sudirman", "col0", 650, "left", 6.0, name="SPBU Sudirman", pumps=3)
feature("fuelStation", "spbu-kramat", "row500", 1550, "left", 6.0, name="SPBU Kramat", pumps=2)
feature("adOfferZone", "offer-spbu-sudirman", "col0", 610, "left", LANE_EDGE, offer="fuel")
feature("tollGate", "gerbang-tol-semanggi", "tol", 1000, "centre", name="Gerbang Tol Dalam Kota", booths=3)

# Traffic lights at the arterial crossings: one per approach, before the junction on its left.
for jx, jz in ((0, 0), (0, -500), (0, 500), (-400, 0), (400, 0)):
    group = "lampu-%d_%d" % (jx, jz)
    approaches = []
    col, row = road_by_id["col%d" % jx], road_by_id["row%d" % jz]
    zc, xc = jz - Z0, jx - nodes[row["nodes"][0]][0]
    radius = max(col["width"], row["width"]) / 2 + 1 + 3
    approaches += [("col%d" % jx, zc - radius, "left", None, 0), ("col%d" % jx, zc + radius, "right", 180.0, 0)]
    approaches += [("row%d" % jz, xc - radius, "left", None, 1), ("row%d" % jz, xc + radius, "right", 180.0, 1)]
    for k, (rid, along, side, heading, phase) in enumerate(approaches):
        feature("trafficLight", "%s-%d" % (group, k), rid, along, side, 0.8, heading=heading, group=group, phase=phase)
    feature("queueSpawner", "antrian-%d_%d" % (jx, jz), "col%d" % jx, zc - radius - 25, "left", LANE_EDGE, cars=3)

# The railway crosses every column road at RAIL_Z.
for x, _, _ in COLUMNS:
    feature("railwayCrossing", "perlintasan-%d" % x, "col%d" % x, RAIL_Z - Z0, "centre", trackHeading=90.0,
            trackLength=float(X1 - X0 + 400))

# Children waiting to hear a telolet horn.
for k, (rid, along) in enumerate((("row-500", 700), ("col800", 300), ("row500", 900), ("col-800", 1250))):
    feature("teloletCrowd", "bocah-%d" % (k + 1), rid, along, "left", 3.0, children=4 + k)
# And on Jalan TB Simatupang, out of Kampung Rambutan.
feature("teloletCrowd", "bocah-5", "row-1000", 2380, "left", 3.0, children=6)

# Traffic spawns round the busiest crossings; a crowd of cars waits by the northern terminal.
for jx, jz in ((0, 0), (-800, -500), (800, 500), (0, -1000), (-400, 1000)):
    feature("spawnZone", "spawn-%d_%d" % (jx, jz), position=[float(jx), 0.0, float(jz)], maxCars=8)
feature("crowdArea", "crowd-pulo-gadung", position=[1000.0, 0.0, 980.0], totalAI=5)

# Where the city meets its neighbours: the toll road runs on towards Bandung.
feature("townDetector", "batas-kota-bandung", "tol", 60, "centre", scene="Bandung", unload=[])

# The first lessons, just after the start.
feature("tutorialTrigger", "tutorial-1", "row-1000", 2000, "left", LANE_EDGE, step=0)
feature("tutorialTrigger", "tutorial-2", "row-1000", 2150, "left", LANE_EDGE, step=1)

# Street lamps along the arterials, trees along the side streets and in the parks.
for r in roads:
    if r["kind"] not in ("arterial", "street") or r["id"] in ("semanggi", "kuningan"):
        continue
    length = road_length(r)
    step = 40.0 if r["kind"] == "arterial" else 60.0
    along = 25.0
    k = 0
    while along < length - 25:
        for side in ("left", "right"):
            kind = "streetLamp" if r["kind"] == "arterial" else "tree"
            k += 1
            if (along % 500) < 20 or (along % 500) > 480:
                continue  # keep the junctions clear
            data = {} if kind == "streetLamp" else {"species": ("rainTree", "angsana", "palm")[k % 3]}
            feature(kind, "%s-%s-%d" % ("lampu-jalan" if kind == "streetLamp" else "pohon", r["id"], k), r["id"],
                    along, side, 0.8, **data)
        along += step
for b in blocks:
    if b["kind"] != "park" or b["outline"][0] == [TERMINAL_GROUNDS[0], TERMINAL_GROUNDS[1]]:
        continue  # the terminal's grounds stay open
    (x0, z0), (x1, z1) = b["outline"][0], b["outline"][2]
    k = 0
    for gx in range(int(x0) + 20, int(x1) - 10, 35):
        for gz in range(int(z0) + 20, int(z1) - 10, 35):
            k += 1
            feature("tree", "pohon-%s-%d" % (b["id"], k), position=[float(gx), 0.0, float(gz)],
                    species=("rainTree", "angsana")[k % 2])

city = {"name": "Jakarta", "nodes": [{"id": n, "position": p} for n, p in nodes.items()], "roads": roads,
        "blocks": blocks, "features": features}
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "maps", "jakarta.json")
with open(out, "w") as f:
    json.dump(city, f, indent=1)
    f.write("\n")
print("wrote %s: %d nodes, %d roads, %d blocks, %d features" % (out, len(nodes), len(roads), len(blocks), len(features)))
