meta:
  id: zarn_network
  title: Traffic network file (zarn.bin) as zarn-creator writes it
  application: zarn-creator, zarn
  file-extension: bin
  endian: le
  ks-version: '0.9'
doc: |
  The traffic network of a game map: its intersections ("crosses") with their positions,
  how each intersection's four connection points link to other intersections lane by lane,
  and the additional points that lie between them.

  All numbers are little-endian; coordinates, distances and speed factors are IEEE 754
  single-precision floats. Every fill byte is written as 0xCC, except the fill after a line
  state that the wizard left unchosen: that byte keeps what the record's buffer last held
  (0x00 in a record built for the first time).

  Records carry no type tag and no number: a record's place in the file is its only
  identity. A correct file is one network header; for each intersection, in number order,
  its cross header followed by the interactions of its points 1 to 4; the additional-point
  header; its additional points in number order. Its length is therefore
  8 + n * (28 + 4 * 52) + 4 + 24 * m bytes for n intersections and m additional points.

  Point references are 16-bit. A main point (an intersection) is stored as its number.
  The fields that name an additional point store its number + 0x8000, modulo 65536; see
  `ad_point_ref`. The value 0xFFFF means "no point" in both kinds of field.
doc-ref: README.md, section "The network file format"
seq:
  - id: header
    type: network_header
    doc: The first record of the file.
  - id: crosses
    type: cross
    repeat: expr
    repeat-expr: header.intersection_count
    doc: The intersections 0, 1, 2 ..., as many as the header counts.
  - id: ad_points_header
    type: ad_points_header
    doc: Opens the additional-point section.
  - id: ad_points
    type: ad_point
    repeat: expr
    repeat-expr: ad_points_header.count
    doc: The additional points 0, 1, 2 ..., as many as their header counts.
  - id: trailing
    size-eos: true
    doc: |
      Bytes after the last additional point. Empty in a correct file; anything here was
      recorded out of order or by a count that does not match the records.
types:
  network_header:
    doc: 8 bytes.
    seq:
      - id: format_value
        type: s4
        doc: Format of the file; always 2.
      - id: intersection_count
        type: u2
        doc: Number of intersections (cross records) that follow; the typed count modulo 65536.
      - id: reserved
        type: u2
        doc: Always 0.
  cross:
    doc: |
      One intersection: its cross header, then the interactions of its four connection
      points, points 1 to 4 (236 bytes in all).
    seq:
      - id: header
        type: cross_header
        doc: Position, traffic light, speed factor and additional points of the intersection.
      - id: points
        type: point_interaction
        repeat: expr
        repeat-expr: 4
        doc: The connection points 1 to 4, in this order.
  cross_header:
    doc: 28 bytes.
    seq:
      - id: x
        type: f4
        doc: X coordinate.
      - id: y
        type: f4
        doc: Y coordinate.
      - id: z
        type: f4
        doc: Z coordinate (height).
      - id: traffic_light
        type: u1
        valid:
          any-of: [0, 1]
        doc: 1 when the intersection has a traffic light ("Semafor"), else 0.
      - id: fill
        contents: [0xcc, 0xcc, 0xcc]
        doc: |
          Fill, 0xCC 0xCC 0xCC. With the traffic light's 0 or 1 it is what marks a cross
          header: a record without them is something else recorded out of order.
      - id: speed_factor
        type: f4
        doc: Speed factor of the intersection (the wizard proposes 13.3).
      - id: additional_points
        type: ad_point_ref
        repeat: expr
        repeat-expr: 4
        doc: |
          Additional points 1 to 4 of the intersection, each the additional point's number
          + 0x8000, or 0xFFFF when its box was not ticked.
    instances:
      has_traffic_light:
        value: traffic_light == 1
        doc: Whether the intersection has a traffic light.
  point_interaction:
    doc: |
      52 bytes: how one connection point of an intersection links to another
      intersection, and its four lines (lanes). Bytes 8 to 19 are constants, fill bytes
      included; a record whose constants differ is not a point interaction (something else
      recorded out of order).
    seq:
      - id: linked_point
        type: u2
        doc: Number of the intersection this point links to ("№Point"); 65535 for an empty point.
      - id: fill
        size: 2
        doc: Fill, 0xCC 0xCC.
      - id: distance
        type: f4
        doc: Distance to the linked point.
      - id: constant_bits
        type: u4
        valid: 0x404930bb
        doc: Constant float 3.1435993 (bit pattern 0x404930BB); its meaning to the game is not known.
      - id: constant_byte
        type: u1
        valid: 0
        doc: Constant 0.
      - id: constant_fill
        contents: [0xcc]
        doc: Constant fill, 0xCC.
      - id: constant_word
        type: u2
        valid: 100
        doc: Constant 100.
      - id: constant_zero
        type: u2
        valid: 0
        doc: Constant 0.
      - id: constant_fill2
        contents: [0xcc, 0xcc]
        doc: Constant fill, 0xCC 0xCC.
      - id: lines
        type: line_entry
        repeat: expr
        repeat-expr: 4
        doc: Lines 1 to 4 of the point.
    instances:
      is_empty:
        value: linked_point == 0xffff
        doc: Whether the point links nowhere (an empty point).
  line_entry:
    doc: 8 bytes, one lane of a connection point.
    seq:
      - id: constant
        type: u2
        doc: Always 0.
      - id: state
        type: u1
        enum: line_state
        doc: |
          State of the line. A byte outside 0..3 is kept as its number; when the wizard's
          choice was none of the four states this byte and the fill after it keep what the
          record's buffer last held.
      - id: fill
        size: 1
        doc: Fill, 0xCC after a chosen state (0x00 or an older state's 0xCC otherwise).
      - id: distance
        type: f4
        doc: Distance to the line, in metres ("Distance to line(m)").
  ad_points_header:
    doc: 4 bytes.
    seq:
      - id: count
        type: u2
        doc: Number of additional points that follow; the typed count modulo 65536.
      - id: reserved
        type: u2
        doc: Always 0.
  ad_point:
    doc: 24 bytes, one additional point between intersections.
    seq:
      - id: x
        type: f4
        doc: X coordinate.
      - id: y
        type: f4
        doc: Y coordinate.
      - id: z
        type: f4
        doc: Z coordinate (height).
      - id: speed_factor
        type: f4
        doc: Speed factor at the point (the wizard proposes 13.3).
      - id: real_first
        type: u2
        doc: |
          Real position, first point ("GenP1"), stored as typed: a main point, or the other
          additional point's number when this point lies between two additional points.
      - id: real_second
        type: ad_point_ref
        doc: 'Real position, second point ("AddP2"): an additional point, stored + 0x8000.'
      - id: general_first
        type: u2
        doc: General position, first main point ("GenP1"), stored as typed.
      - id: general_second
        type: u2
        doc: General position, second main point ("GenP2"), stored as typed.
  ad_point_ref:
    doc: |
      2 bytes: a reference to an additional point, stored as its number + 0x8000 modulo
      65536 (additional point 3 is 0x8003; 32768 wraps to 0x0000). 0xFFFF means no point,
      so the number 32767 cannot be told from an unticked box.
    seq:
      - id: raw
        type: u2
        doc: The stored value, number + 0x8000 modulo 65536, or 0xFFFF for none.
    instances:
      is_none:
        value: raw == 0xffff
        doc: Whether the field names no point.
      number:
        value: (raw + 0x8000) % 0x10000
        doc: The additional point's number as typed (taken modulo 65536); 32767 when `is_none`.
enums:
  line_state:
    0:
      id: not_active
      doc: Not active
    1:
      id: train
      doc: Train
    2:
      id: active
      doc: Active
    3:
      id: parking
      doc: Parking
