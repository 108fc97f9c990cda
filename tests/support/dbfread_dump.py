"""Dumps a dBASE table as JSON with the independent dbfread reader, for the tests."""
import json
import sys

from dbfread import DBF


def main():
    path = sys.argv[1]
    table = DBF(path, encoding="cp1252", char_decode_errors="strict",
                ignore_missing_memofile=False, load=True)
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
