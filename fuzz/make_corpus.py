#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

The reply-frame target reads its input from both ends: the head is the byte
stream the peer sends, the tail (read from the last byte backwards) says
whether arrivals are held, how many piece sizes follow and the sizes
themselves. The file targets take a whole file; their seeds are files as the
program writes them, and a few as other tools or damage leave them.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def crc_table():
    table = []
    for i in range(256):
        c = i
        for _ in range(8):
            c = (c >> 1) ^ 0x8C if c & 1 else c >> 1
        table.append(c)
    return table


TABLE = crc_table()


def crc8(data):
    r = 0xAA
    for b in data:
        r = TABLE[r ^ b]
    return r


def frame(code, word, data=b"", data_crc=None, header_crc_fix=0, length=None):
    n = len(data) if length is None else length
    head = bytes([0x55, code, word & 0xFF, word >> 8, n & 0xFF, n >> 8,
                  crc8(data) if data_crc is None else data_crc])
    return head + bytes([crc8(head) ^ header_crc_fix]) + data


def words(values):
    return b"".join(bytes([v & 0xFF, v >> 8]) for v in values)


def tail(sizes, hold=False):
    consumed = [1 if hold else 0, len(sizes) - 1]
    for s in sizes:
        consumed += [(s - 1) >> 8, (s - 1) & 0xFF]
    return bytes(reversed(consumed))


def reply_frame_seeds():
    live = frame(0x08, 0, words([1000 + 37 * i for i in range(20)]))
    ident = frame(0x07, 0, b"COLOR SENSOR SIM V1.0 SN 000001\0")
    return {
        "live_whole": live + tail([2112]),
        "live_in_three": live + tail([3, 10, 2112]),
        "live_byte_by_byte": live + tail([1]),
        "identification": ident + tail([8, 2112]),
        "status_unknown_order": frame(0x00, 1) + tail([2112]),
        "status_control_unit": frame(0x00, 2, words([5, 6])) + tail([2112]),
        "plausibility_count": frame(0x01, 3) + tail([2112]),
        "bad_header_crc": frame(0x08, 0, words(range(20)), header_crc_fix=0x5A) + tail([2112]),
        "bad_data_crc": frame(0x08, 0, words(range(20)), data_crc=0x00) + tail([2112]),
        "oversize_length": frame(0x08, 0, length=2041) + bytes(64) + tail([2112]),
        "garbage_first": bytes(range(16)) + live + tail([16, 2112]),
        "two_replies": live + ident + tail([48, 2112]),
        "late_bytes_then_reply": live[:30] + live + tail([30, 2112]),
        "hardware_block": frame(0xC2, 0, words(range(256))) + tail([100, 2112]),
        "largest_reply": frame(0x6E, 0, words(range(1020))) + tail([1000, 1000, 2112]),
        "stream_held": live * 50 + tail([2112], hold=True),
        "stream_dropped": live * 50 + tail([2112]),
    }


def ini(sections):
    """Sections as (name, [(key, value)]); str values are quoted, int values bare."""
    out = []
    for name, items in sections:
        out.append("[%s]\r\n" % name)
        for key, value in items:
            text = '"%s"' % value if isinstance(value, str) else str(value)
            out.append("%s = %s\r\n" % (key, text))
        out.append("\r\n")
    return "".join(out).encode("latin-1")


def header(file_type):
    return ("GENERAL INFO", [("FILE TYPE:", file_type), ("SCOPE VERSION:", "COLMIRA3-Rarev V4.2")])


PARAMETERS = [("POWER", 500), ("POWER MODE", 0), ("AVERAGE", 1), ("EVALUATION MODE", 1),
              ("HOLD FAIL", 10), ("INTLIM", 0), ("MAX VEC NO", 5), ("DIGITAL OUTMODE", 0),
              ("TRIGGER", 0), ("EXTERN TEACH", 0), ("CALCULATION MODE", 0), ("DYNWIN LO", 3200),
              ("DYNWIN HI", 3300), ("COLOR GROUP", 0), ("LED MODE", 0), ("GAIN", 5),
              ("INTEGRAL", 1)]


def teach_vectors(cells):
    return [("TEACH VECTOR %d" % r,
             [("CELL %d" % c, cells(r, c)) for c in range(5)] + [("GROUP ", r % 5), ("HOLD ", 10)])
            for r in range(31)]


def parameter_file_seeds():
    taught = teach_vectors(lambda r, c: [1357, 1428, 150, 2973, 300][c] + 40 * r if r < 6 else 1)
    extreme = [(k, v) for k, v in PARAMETERS]
    extreme[0] = ("POWER", 99999)
    extreme[10] = ("CALCULATION MODE", 3)
    extreme[9] = ("EXTERN TEACH", 3)
    extreme[14] = ("LED MODE", 3)
    extreme[8] = ("TRIGGER", 6)
    return {
        "taught_rows.ini": ini([header("Parameter File"), ("PARAMETER", PARAMETERS)] + taught),
        "extreme_values.ini": ini([header("Parameter File"), ("PARAMETER", extreme)]
                                  + teach_vectors(lambda r, c: 65535 if c % 2 else -1)),
        "other_file_type.ini": ini([header("Table Attributes"), ("PARAMETER", PARAMETERS[:5])]),
        "no_header.ini": ini([("PARAMETER", [("power", "12"), ("GAIN", "+7"), ("AVERAGE", "x")])]),
        "truncated.ini": ini([header("Parameter File"), ("PARAMETER", PARAMETERS)] + taught)[:700],
    }


def row_attributes(colour, text):
    return [("TABLE ATTR OF TEACH VECTOR %d" % r,
             [("Row color", colour(r)), ("Row specification", text(r))]) for r in range(31)]


def table_attributes_file_seeds():
    return {
        "rows.ini": ini([header("Table Attributes")]
                        + row_attributes(lambda r: 0x10203 * r, lambda r: "Row %d lacquer" % r)),
        "long_row_texts.ini": ini(
            [header("Table Attributes")]
            + row_attributes(lambda r: -r, lambda r: ("\\x%02x\\\"" % r) + "w" * (70 + 5 * r))),
        "missing_rows.ini": ini([header("Table Attributes")]
                                + row_attributes(lambda r: 0xFFFFFF, lambda r: "")[::3]),
    }


def panel_settings_seeds():
    general = ("GENERAL INFO", [("FILE TYPE:", "Panel Settings"),
                                ("SCOPE VERSION:", "COLMIRA3-Rarev V4.2"), ("PANEL ID:", "LINE 4")])
    position = ("PANEL POSITION", [("MAINPANEL FULLSCREEN", 0), ("MAINPANEL LEFT", 10),
                                   ("MAINPANEL TOP", 40), ("MAINPANEL WIDTH", 790),
                                   ("MAINPANEL HEIGHT", 548)])
    directories = ("DIRECTORIES", [("PARAMETER FILE", "/home/user/Parameter.ini"),
                                   ("RECORDER FILE", "/home/user/RecordFile.dat"),
                                   ("HARDWARE INI FILE", "/home/user/HardwareInitialFile.ini"),
                                   ("TABLE ATTRIBUTES FILE", "/home/user/TableAttributes.ini")])
    hosts = ("IP ADDRESSES", [("LIST ITEMS", 3), ("IP ADDR 1", "127.0.0.1"),
                              ("IP ADDR 2", "sensor-4.plant"), ("IP ADDR 3", "10.0.0.7")])
    link = ("COMMUNICATION SETTINGS", [("COMPROTOCOL", 1), ("COMPORT", 2), ("BAUDRATE", 4),
                                       ("IP ADRESS", "127.0.0.1"), ("PORT NUMBER", "10001")])
    devices = ("SERIAL DEVICES", [("COM1", "/dev/ttyUSB0"), ("COM2", "/dev/null")])
    rows = row_attributes(lambda r: 0xFF0000 >> r, lambda r: "row %d" % r)
    huge = ("PANEL POSITION", [("MAINPANEL FULLSCREEN", 0), ("MAINPANEL LEFT", -2147483648),
                               ("MAINPANEL TOP", 99999999), ("MAINPANEL WIDTH", 2147483647),
                               ("MAINPANEL HEIGHT", -5)])
    many = ("IP ADDRESSES", [("LIST ITEMS", 1000000)]
            + [("IP ADDR %d" % i, "h" * 300) for i in range(1, 12)])
    return {
        "settings.cfg": ini([general, position, directories, hosts, link, devices] + rows),
        "odd_values.cfg": ini([general, huge, many, ("COMMUNICATION SETTINGS",
                               [("COMPROTOCOL", 9), ("COMPORT", -1), ("BAUDRATE", 77),
                                ("PORT NUMBER", "not a port")])]),
        "demo.cfg": ini([general, ("IP ADDRESSES", [("LIST ITEMS", 1), ("IP ADDR 1", "127.0.0.1")]),
                         link]),
    }


def ini_seeds():
    long_path = "/home/user/" + "a long directory name/" * 6 + "Parameter.ini"
    return {
        "parameter_file.ini": ini([header("Parameter File"), ("PARAMETER", PARAMETERS[:6])]
                                  + teach_vectors(lambda r, c: r * 5 + c)[:2]),
        "continuation_lines.ini": (
            b"[DIRECTORIES]\r\n"
            + b"".join(b'PARAMETER FILE Line%04d = "%s"\r\n' % (i + 1, long_path[80 * i:80 * i + 80].encode())
                       for i in range((len(long_path) + 79) // 80))
            + b"RECORDER FILE = \"/tmp/RecordFile.dat\"\r\n\r\n"),
        "escapes_and_8bit.ini": (b"\xef\xbb\xbf; a comment\n[GENERAL INFO]\nPANEL ID: = \"Linie 4 \xc3\xa4\\t\\x01\\\"\"\n"
                                 b"[Attributs]\rRow specification = \"couleur \xe9\"\r  GROUP  = 7\r"),
        # Lines that the writer once handed back in a form read otherwise.
        "long_value_then_line_3.ini": b'[S]\r\nK = "' + b"a" * 85 + b'"\r\nK Line0003 = "x"\r\n',
        "key_ending_like_a_first_line.ini": b"[S]\r\nX Line0001 Line0001 = v\r\n",
        "bare_piece_then_quoted_blank.ini": b'[S]\r\nK Line0001 = abc\r\nK Line0002 = "def "\r\n',
        "bare_piece_that_looks_quoted.ini": b'[S]\r\nK Line0001 = "abc\r\nK Line0002 = "def""\r\n',
        "pieces_that_look_like_a_section.ini": b'[S]\r\n[a Line0001 = x\r\n[a Line0002 = "y]"\r\n',
        "odd_lines.ini": (b"key before any section = 1\r\n[ SPACED ]\r\n = no key\r\nno value =\r\n"
                          b"[unclosed\r\nA Line0002 = \"piece without a first\"\r\n"
                          b"A Line0001 = \"first\"\r\nA Line0002 = \"second\"\r\n\"quoted = \"half\r\n"),
    }


def write(target, seeds):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    write("fuzz_reply_frame", reply_frame_seeds())
    write("fuzz_parameter_file", parameter_file_seeds())
    write("fuzz_table_attributes_file", table_attributes_file_seeds())
    write("fuzz_panel_settings", panel_settings_seeds())
    write("fuzz_ini", ini_seeds())
