#!/usr/bin/env python3
"""Writes the piece templates and their materials into content/.

The pieces are regular enough that one description per kind, crossed with the four colours,
gives every template file; rerun this after changing a piece and commit what it writes.
"""
import json
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parent.parent / "content"
COLOURS = {
    "red": ("r", [1, 0, 0, 1], "circle"),
    "green": ("g", [0, 1, 0, 1], "triangle"),
    "blue": ("b", [0, 0, 1, 1], "square"),
    "yellow": ("y", [1, 0.92156863, 0.015686275, 1], "diamond"),
}
HALF = 0.4  # pieces are 0.8 units wide
# Pieces that rotate buttons turn (relay blocks, portal ends) stand with their own z axis up, as
# a rotate button turns them about it: their root is turned -90 degrees about x, so a world
# direction (x, y, z) is (x, -z, y) in their frame. Per world face: the launch point's position and
# the rotation that points its forward axis out of that face, and the hole mesh's local face.
ROOT_UP = [-90, 0, 0]
FACES = {"+x": ([HALF, 0, 0], [0, 90, 0], "+x"), "-x": ([-HALF, 0, 0], [0, 270, 0], "-x"),
         "+z": ([0, -HALF, 0], [90, 90, 0], "-y"), "-z": ([0, HALF, 0], [270, 90, 0], "+y")}
UP_MARK = [90, 0, 0]  # a flat mark (facing +y) turned to face the piece's own z
# In the first view east is +z and south is +x (see game/level/LevelFile.h).
RELAY_FACES = {"2": ["+x", "+z"], "3": ["+x", "+z", "-x"], "4": ["+x", "+z", "-x", "-z"]}
PORTAL_FACES = {"1": ["+z"], "2": ["+z", "-z"], "2a": ["+z", "+x"], "3": ["+z", "+x", "-x"], "4": ["+x", "+z", "-x", "-z"]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def dim(rgba, share):
    return [round(c * share, 4) for c in rgba[:3]] + [1]


def component(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def mesh(name, material):
    return [component("MeshFilter", mesh=name), component("MeshRenderer", sharedMaterial={"asset": material})]


def sparks(name, colour, active=False):
    return {"name": name, "active": active,
            "components": [component("ParticleSystem", startColor=COLOURS[colour][1])]}


def launch_point(name, face, colour):
    position, rotation, _ = FACES[face]
    return {"name": name, "position": position, "rotation": rotation,
            "components": [component("LineRenderer", color=COLOURS[colour][1], width=0.09,
                                     sharedMaterial={"asset": "materials/beam"}), component("BeamFlow")]}


def mark(colour, height=HALF + 0.01, standing_up=False):
    placed = {"position": [0, 0, height], "rotation": UP_MARK} if standing_up else {"position": [0, height, 0]}
    return {"name": "Mark", **placed, "scale": [0.6, 1, 0.6],
            "components": mesh("mark:" + COLOURS[colour][2], "materials/mark_" + colour)}


def faces_mesh(faces):
    return "holedBox:" + "".join(FACES[face][2] for face in faces)


def materials():
    write(CONTENT / "materials/beam.json", {"texture": "flow"})
    write(CONTENT / "materials/plinth.json", {"colors": {"_Color": [0.16, 0.17, 0.22, 1], "_EdgeEmission": [0.05, 0.06, 0.09]}})
    for colour, (_, rgba, _) in COLOURS.items():
        glow = [round(c * 1.4, 4) for c in rgba[:3]]
        write(CONTENT / f"materials/piece_{colour}.json", {
            "colors": {"_Color": dim(rgba, 0.28), "_EdgeEmission": glow, "_DissolveColor": rgba[:3]},
            "floats": {"_DisintegrateAmount": 0}})
        write(CONTENT / f"materials/mark_{colour}.json", {
            "colors": {"_Color": rgba, "_EmissionColor": dim(rgba, 0.9)[:3], "_EdgeEmission": rgba[:3]}})


def relay(kind, colour):
    letter = COLOURS[colour][0]
    name = f"Block_{kind}_{letter}"
    faces = RELAY_FACES[kind]
    children = [launch_point(f"Launch{i}", face, colour) for i, face in enumerate(faces)]
    children += [sparks(f"Sparks{i}", colour) for i in range(len(faces))]
    children.append(mark(colour, standing_up=True))
    return {"object": {
        "name": name, "tag": "reset", "rotation": ROOT_UP,
        "components": [component("BoxCollider", size=[2 * HALF] * 3)] + mesh(faces_mesh(faces), f"materials/piece_{colour}") + [
            component("RelayBlock", laser_color=colour,
                      startLaserPosition=[{"object": f"{name}/Launch{i}"} for i in range(len(faces))],
                      sparks=[{"object": f"{name}/Sparks{i}"} for i in range(len(faces))])],
        "children": children}}


def portal(kind, colour):
    letter = COLOURS[colour][0]
    name = f"Portal_{kind}_{letter}"
    second = f"{name}_out"
    faces = PORTAL_FACES[kind]
    exit_children = [launch_point(f"Launch{i}", face, colour) for i, face in enumerate(faces)]
    exit_children += [sparks(f"Sparks{i}", colour) for i in range(len(faces))]
    exit_children.append(mark(colour, standing_up=True))
    second_end = {
        "name": second, "tag": "outputPortal", "position": [2, 0, 0],
        "components": [component("BoxCollider", size=[2 * HALF] * 3)] + mesh(faces_mesh(faces), f"materials/piece_{colour}"),
        "children": exit_children}
    ring = {"name": "Ring", "rotation": UP_MARK, "scale": [1.4, 1.4, 1.4],
            "components": mesh("torus", f"materials/mark_{colour}")}
    return {"object": {
        "name": name, "tag": "resetPortal", "rotation": ROOT_UP,
        "components": [component("BoxCollider", size=[2 * HALF] * 3)] + mesh("box", f"materials/piece_{colour}") + [
            component("Portal", laser_color=colour, direction_input_main="up",
                      secondPortal={"object": f"{name}/{second}"},
                      startLaserPosition=[{"object": f"{name}/{second}/Launch{i}"} for i in range(len(faces))],
                      sparks=[{"object": f"{name}/{second}/Sparks{i}"} for i in range(len(faces))])],
        "children": [second_end, ring, mark(colour, HALF + 0.02, standing_up=True)]}}


def emitter(colour):
    letter = COLOURS[colour][0]
    name = f"Start_{letter}"
    return {"object": {
        "name": name,
        "components": [component("BoxCollider", size=[2 * HALF] * 3)] + mesh("pyramid", f"materials/piece_{colour}") + [
            component("LineRenderer", color=COLOURS[colour][1], width=0.1, sharedMaterial={"asset": "materials/beam"}),
            component("BeamFlow"),
            component("Emitter", laser_color=colour, startLaserPosition={"object": f"{name}/Launch"},
                      sparks={"object": f"{name}/Sparks"}),
            component("LevelEntrance")],
        "children": [
            {"name": "Launch", "position": [0, 0, HALF]},
            sparks("Sparks", colour, active=True),
            {"name": "Crystal", "position": [0, 0.62, 0], "scale": [0.3, 0.3, 0.3],
             "components": mesh("box", f"materials/mark_{colour}")},
            mark(colour)]}}


def target(colour):
    letter = COLOURS[colour][0]
    return {"object": {
        "name": f"End_{letter}", "tag": "end",
        "components": [component("BoxCollider", size=[2 * HALF] * 3)] + mesh("cylinder", f"materials/piece_{colour}") + [
            component("Target", hole_color=colour), component("LevelEntrance")],
        "children": [
            {"name": "Indicator", "position": [0, HALF + 0.03, 0], "rotation": [90, 0, 0], "scale": [0.9, 0.9, 0.9],
             "components": [component("SpriteRenderer", sprite="ring", color=[0.5, 0.5, 0.5, 1], additive=True)]},
            mark(colour, HALF + 0.015)]}}


def plinth():
    return {"object": {"name": "Plinth", "scale": [0.96, 1, 0.96],
                       "components": mesh("tile", "materials/plinth") + [component("LevelEntrance")]}}


# Landing places: a trigger volume below the beams (which travel at the pieces' height) and a
# floor detector.
LANDING = [component("BoxCollider", center=[0, 0.15, 0], size=[0.9, 0.3, 0.9], isTrigger=True)]


def particles(name, rgba, active=True):
    return {"name": name, "active": active, "position": [0, 0.05, 0],
            "components": [component("ParticleSystem", startColor=rgba, emissionRate=6, lifetime=0.8, speed=0.4, size=0.04)]}


def floor(required):
    name = "FloorRequired" if required else "Floor"
    components = LANDING + mesh("tile", "materials/floor_required" if required else "materials/floor") + [
        component("FloorDetector", meshing=["tile"]), component("LevelEntrance")]
    children = []
    if required:
        components.append(component("RequiredCell", particles={"object": f"{name}/Particles"},
                                    holo={"object": f"{name}/Holo"}))
        children = [
            {"name": "Outline", "position": [0, 0.02, 0], "rotation": [90, 0, 0], "scale": [0.8, 0.8, 0.8],
             "components": [component("SpriteRenderer", sprite="ring", color=[0.5, 0.5, 0.5, 1], additive=True)]},
            particles("Particles", [0.6, 0.5, 1, 0.8]),
            {"name": "Holo", "position": [0, 0.3, 0], "scale": [0.5, 0.02, 0.5],
             "components": mesh("cylinder", "materials/floor_required")}]
    return {"object": {"name": name, "tag": "floar", "components": components, "children": children}}


def colour_button(colour):
    name = f"Button_{COLOURS[colour][0]}"
    # The replacement templates of the button's colour, one per kind in the catalogue's order.
    replacements = [{"template": f"templates/reset_{kind}_{colour}.json"} for kind in ("2", "3", "4")]
    replacements += [{"template": f"templates/portal_{kind}.json"} for kind in
                     ("1_" + colour, "2_" + colour + "_1", "2_" + colour, "3_" + colour, "4_" + colour)]
    live = mark(colour, 0.03)
    live["name"] = "Live"
    return {"object": {"name": name, "tag": f"change_button_{colour}",
                       "components": LANDING + mesh("tile", f"materials/piece_{colour}") + [
                           component("FloorDetector", meshing=["tile"]),
                           component("ColourButton", liveMarker={"object": f"{name}/Live"}, color_button=colour, replacements=replacements)],
                       "children": [live, particles("Particles", COLOURS[colour][1])]}}


def rotate_button(direction):
    name = f"Rotate_{direction}"
    live = {"name": "Live", "position": [0, 0.04, 0], "scale": [0.35, 1, 0.35],
            "components": mesh("mark:circle", "materials/rotate")}
    back = direction == "back"
    return {"object": {"name": name, "tag": f"rotate_{direction}",
                       "components": LANDING + mesh("tile", "materials/rotate") + [
                           component("FloorDetector", meshing=["tile"]),
                           component("RotateButton", liveMarker={"object": f"{name}/Live"}, vect=[0, 0, 1 if back else -1]),
                           component("LevelEntrance")],
                       "children": [{"name": "Arrow", "position": [0, 0.03, 0], "rotation": [90, 0, 0], "scale": [0.7, 0.7, 0.7],
                                     "components": [component("SpriteRenderer", sprite="ring", color=[0.9, 0.9, 1, 1],
                                                              flipX=back, additive=True)]},
                                    particles("Particles", [1, 0, 0.765, 0.784] if back else [0, 1, 0.765, 0.784]),
                                    live]}}


def main():
    materials()
    write(CONTENT / "materials/floor.json", {"colors": {"_Color": [0.2, 0.22, 0.3, 1], "_EdgeEmission": [0.12, 0.16, 0.3]}})
    write(CONTENT / "materials/floor_required.json", {"colors": {"_Color": [0.25, 0.22, 0.32, 1], "_EdgeEmission": [0.45, 0.35, 0.7]}})
    write(CONTENT / "templates/plinth.json", plinth())
    write(CONTENT / "templates/floor.json", floor(False))
    write(CONTENT / "templates/floor_required.json", floor(True))
    write(CONTENT / "materials/rotate.json", {"colors": {"_Color": [0.22, 0.24, 0.3, 1], "_EdgeEmission": [0.7, 0.75, 0.9]}})
    for direction in ("forward", "back"):
        write(CONTENT / f"templates/rotate_{direction}.json", rotate_button(direction))
    for colour in COLOURS:
        write(CONTENT / f"templates/button_{colour}.json", colour_button(colour))
        for kind in RELAY_FACES:
            write(CONTENT / f"templates/reset_{kind}_{colour}.json", relay(kind, colour))
        for kind in PORTAL_FACES:
            suffix = "2_" + colour + "_1" if kind == "2a" else f"{kind}_{colour}"
            write(CONTENT / f"templates/portal_{suffix}.json", portal(kind, colour))
        write(CONTENT / f"templates/emitter_{colour}.json", emitter(colour))
        write(CONTENT / f"templates/target_{colour}.json", target(colour))


if __name__ == "__main__":
    main()
