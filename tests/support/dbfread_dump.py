"""Dumps a dBASE table as JSON with the independent dbfread reader, for the tests.

Arguments: the table, and optionally the text encoding (cp1252 unless given; latin-1 shows
every byte as the code point of its number, for bytes that cp1252 leaves undefined).
"""
import json
import sys

from dbfread import DBF, FieldParser


class Parser(FieldParser):
    """dbfread refuses logical fields wider than one byte; other programs write them, and the
    value is the first byte."""

    def parseL(self, field, data):
        return super().parseL(field, data[:1] if field.length > 1 else data)


class Table(DBF):
    """dbfread also refuses such a table outright; every other check of the header stays."""

    def _check_headers(self):
        fields = self.fields
        self.fields = [f for f in fields if f.type != "L" or f.length == 1]
        try:
            super()._check_headers()
        finally:
            self.fields = fields


def main():
    path = sys.argv[1]
    encoding = sys.argv[2] if len(sys.argv) > 2 else "cp1252"
    table = Table(path, encoding=encoding, char_decode_errors="strict",
                  ignore_missing_memofile=False, load=True, parserclass=Parser)
    out = {
        "fields": [{"name": f.name, "type": f.type, "length": f.length,
                    "decimals": f.decimal_count} for f in table.fields],
        "records": [], "deleted": [],
    }
    for rec in table.records:
        out["records"].append({k: (v if isinstance(v, (str, int, float, bool)) or v is None
                                   else str(v)) for k, v in rec.items()})
    for rec in table.deleted:
        out["deleted"].append({k: (v if isinstance(v, (str, int, float, bool)) or v is None
                                   else str(v)) for k, v in rec.items()})
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
