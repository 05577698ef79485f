#!/usr/bin/env python3
"""Writes the seed corpus of the reply-frame fuzz target (fuzz/corpus/fuzz_reply_frame/).

The target reads its input from both ends: the head is the byte stream the
peer sends, the tail (read from the last byte backwards) says whether arrivals
are held, how many piece sizes follow and the sizes themselves.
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


def write(target, seeds):
    folder = HERE / "corpus" / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    write("fuzz_reply_frame", reply_frame_seeds())
