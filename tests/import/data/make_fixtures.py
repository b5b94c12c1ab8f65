#!/usr/bin/env python3
"""Writes the model fixtures of the import tests (models/ and broken/).

Run from this folder; the files are checked in, so this only needs running
again after a change here. Every number the tests expect follows from what is
written below.
"""
import base64
import json
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
MODELS = HERE / "models"
BROKEN = HERE / "broken"


def png(width, height, rgba_rows):
    """A PNG of 8-bit RGBA pixels; rgba_rows lists the rows top row first."""
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# A 2 x 2 texture: top row red, green; bottom row blue, white.
TEXTURE = png(2, 2, [[255, 0, 0, 255, 0, 255, 0, 255], [0, 0, 255, 255, 255, 255, 255, 255]])


def gltf_quad(texture_uri=None, embed_texture=False):
    """glTF parts of one quad in the z = 0 plane from (0, 0) to (2, 1), with
    normals and texture coordinates: 4 vertices, 2 triangles."""
    positions = struct.pack("<12f", 0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0)
    normals = struct.pack("<12f", *([0, 0, 1] * 4))
    uvs = struct.pack("<8f", 0, 0, 1, 0, 1, 1, 0, 1)
    indices = struct.pack("<6H", 0, 1, 2, 0, 2, 3) + b"\x00\x00"
    blob = positions + normals + uvs + indices
    views = [
        {"buffer": 0, "byteOffset": 0, "byteLength": 48},
        {"buffer": 0, "byteOffset": 48, "byteLength": 48},
        {"buffer": 0, "byteOffset": 96, "byteLength": 32},
        {"buffer": 0, "byteOffset": 128, "byteLength": 12},
    ]
    doc = {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": "quad"}],
        "meshes": [{"name": "quad", "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
            "indices": 3, "material": 0}]}],
        "materials": [{"name": "painted", "pbrMetallicRoughness": {
            "baseColorFactor": [1, 1, 1, 1]}}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3",
             "min": [0, 0, 0], "max": [2, 1, 0]},
            {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
            {"bufferView": 3, "componentType": 5123, "count": 6, "type": "SCALAR"},
        ],
        "bufferViews": views,
    }
    if embed_texture:
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(TEXTURE)})
        doc["images"] = [{"bufferView": 4, "mimeType": "image/png"}]
        blob += TEXTURE
    elif texture_uri:
        doc["images"] = [{"uri": texture_uri}]
    if "images" in doc:
        doc["textures"] = [{"source": 0}]
        doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {"index": 0}
    while len(blob) % 4:
        blob += b"\x00"
    return doc, blob


def glb(doc, blob):
    doc = dict(doc)
    doc["buffers"] = [{"byteLength": len(blob)}]
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    body = (struct.pack("<I", len(text)) + b"JSON" + text +
            struct.pack("<I", len(blob)) + b"BIN\x00" + blob)
    return b"glTF" + struct.pack("<II", 2, 12 + len(body)) + body


def gltf_text(doc, blob):
    doc = dict(doc)
    doc["buffers"] = [{"byteLength": len(blob),
                       "uri": "data:application/octet-stream;base64," +
                              base64.b64encode(blob).decode()}]
    return json.dumps(doc, indent=1).encode()


def binary_stl(triangles, declared=None):
    data = b"binary STL fixture".ljust(80, b" ")
    data += struct.pack("<I", len(triangles) if declared is None else declared)
    for normal, corners in triangles:
        data += struct.pack("<3f", *normal)
        for corner in corners:
            data += struct.pack("<3f", *corner)
        data += b"\x00\x00"
    return data


def face_normal(p0, p1, p2):
    a = [p1[i] - p0[i] for i in range(3)]
    b = [p2[i] - p0[i] for i in range(3)]
    n = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    length = sum(c * c for c in n) ** 0.5
    return tuple(c / length for c in n)


def write(folder, name, data):
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def main():
    MODELS.mkdir(exist_ok=True)
    BROKEN.mkdir(exist_ok=True)

    # Unit cube from (0, 0, 0) to (1, 1, 1): 8 corners, 6 quads, no normals
    # or texture coordinates.
    write(MODELS, "cube_positions_only.obj", """# cube: positions only
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
v 0 0 1
v 1 0 1
v 1 1 1
v 0 1 1
f 1 4 3 2
f 5 6 7 8
f 1 2 6 5
f 2 3 7 6
f 3 4 8 7
f 4 1 5 8
""")
    # One quad from (-1, -2, 0) to (3, 2, 0) with normals and texture
    # coordinates, and a line that is left out.
    write(MODELS, "quad_full.obj", """# quad with normals and texture coordinates
v -1 -2 0
v 3 -2 0
v 3 2 0
v -1 2 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 1
f 1/1/1 2/2/1 3/3/1 4/4/1
l 1 3
""")
    # Tetrahedron with corners on the axes, as text PLY.
    write(MODELS, "tetrahedron.ply", """ply
format ascii 1.0
comment tetrahedron
element vertex 4
property float x
property float y
property float z
element face 4
property list uchar int vertex_indices
end_header
0 0 0
4 0 0
0 5 0
0 0 6
3 0 2 1
3 0 1 3
3 0 3 2
3 1 2 3
""")
    # The same tetrahedron as binary STL: every triangle has its own corners.
    tetra = [(0, 0, 0), (4, 0, 0), (0, 5, 0), (0, 0, 6)]
    faces = [(0, 2, 1), (0, 1, 3), (0, 3, 2), (1, 2, 3)]
    triangles = [(face_normal(*[tetra[i] for i in face]), [tetra[i] for i in face])
                 for face in faces]
    write(MODELS, "tetrahedron.stl", binary_stl(triangles))
    # The textured quad with the texture inside the binary glTF.
    doc, blob = gltf_quad(embed_texture=True)
    write(MODELS, "textured_quad.glb", glb(doc, blob))
    # The quad with the texture in a file beside the model.
    doc, blob = gltf_quad(texture_uri="checker.png")
    write(MODELS, "quad_texture_file.gltf", gltf_text(doc, blob))
    write(MODELS, "checker.png", TEXTURE)
    # Two nodes place the quad: one where it is, one moved by (10, 0, 5) and
    # scaled by 2 under a parent node.
    doc, blob = gltf_quad()
    doc["scenes"] = [{"nodes": [0, 1]}]
    doc["nodes"] = [
        {"mesh": 0, "name": "here"},
        {"name": "parent", "translation": [10, 0, 5], "children": [2]},
        {"mesh": 0, "name": "moved", "scale": [2, 2, 2]},
    ]
    write(MODELS, "two_nodes.gltf", gltf_text(doc, blob))

    # Broken files: each must be refused with a message, never a fault.
    write(BROKEN, "empty.obj", b"")
    write(BROKEN, "huge_counts.off", "OFF\n3535235358 6 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n")
    write(BROKEN, "negative_count.off", "OFF\n-3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n")
    write(BROKEN, "wrong_counts.ply", """ply
format binary_little_endian 1.0
element vertex 2000000000
property float x
property float y
property float z
element face 1
property list uchar int vertex_indices
end_header
""" + "\0" * 40)
    write(BROKEN, "wrong_counts.stl", binary_stl(triangles[:2], declared=100000000))
    doc, blob = gltf_quad()
    doc["accessors"][0]["count"] = 4000000000
    write(BROKEN, "huge_accessor.glb", glb(doc, blob))
    doc, blob = gltf_quad()
    doc["accessors"][1] = {"componentType": 5126, "count": 3000000000, "type": "VEC3"}
    write(BROKEN, "huge_unbacked_accessor.gltf", gltf_text(doc, blob))
    doc, blob = gltf_quad()
    whole = glb(doc, blob)
    write(BROKEN, "truncated.glb", whole[: len(whole) - 40])
    write(BROKEN, "truncated.ply", """ply
format ascii 1.0
element vertex 4
property float x
property float y
property float z
element face 4
property list uchar int vertex_indices
end_header
0 0 0
4 0 0
""")
    write(BROKEN, "nan_position.ply", b"""ply
format binary_little_endian 1.0
element vertex 3
property float x
property float y
property float z
element face 1
property list uchar int vertex_indices
end_header
""" + struct.pack("<9f", 0, 0, 0, float("nan"), 0, 0, 0, 1, 0) + struct.pack("<B3i", 3, 0, 1, 2))
    write(BROKEN, "index_out_of_range.ply", """ply
format ascii 1.0
element vertex 3
property float x
property float y
property float z
element face 1
property list uchar int vertex_indices
end_header
0 0 0
1 0 0
0 1 0
3 0 1 7
""")
    doc, blob = gltf_quad()
    blob = blob[:128] + struct.pack("<6H", 0, 1, 9, 9, 2, 3) + blob[140:]
    write(BROKEN, "index_out_of_range.gltf", gltf_text(doc, blob))
    write(BROKEN, "lines_only.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\nl 2 3\n")
    write(BROKEN, "garbage.glb", b"glTF" + bytes(range(256)) * 4)


if __name__ == "__main__":
    main()
