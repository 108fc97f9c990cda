// A stand-in for oxlib's time buffers, installed for one test: the same buffer and slot
// rules, with answers a test can make fail.
#pragma once

#include "classes/hexbytes.h"
#include "classes/timebuffers.h"

#include <QDateTime>
#include <QMap>

#include <array>
#include <cstdint>

namespace karvo::test {

class FakeBuffers : public TimeBuffers {
public:
    FakeBuffers() { previous_ = TimeBuffers::setCurrent(this); }
    ~FakeBuffers() override { TimeBuffers::setCurrent(previous_); }

    // Counts 100-nanosecond ticks since 1 January 1601 UTC, as a Windows FILETIME does.
    std::uint64_t filetime = 0;
    // Field order is year, month, day of week, day, hour, minute, second, millisecond.
    std::array<std::uint16_t, 8> systime{};
    // Callers number the slots from 1 to 3, so slot n is at index n - 1.
    std::array<std::uint64_t, 3> fileSlots{};
    QMap<QString, std::array<std::uint64_t, 3>> files;  // what getFileTime finds
    bool failBufferGet = false;
    // Counts failed calls as well; systemtimeBufferGet is the one operation that does not add to
    // it.
    int calls = 0;

    QString filetimeBufferGet() override
    {
        ++calls;
        return failBufferGet ? QStringLiteral("ERROR") : littleEndianHex(filetime, 8);
    }
    bool filetimeBufferSet(const QString &hex) override
    {
        ++calls;
        if (hex.isEmpty() || hex.size() > 16)
            return false;
        // A short text is filled with zeros on the right. The bytes run from low to high, so the
        // missing ones are the high bytes: "01" sets the value 1.
        const auto v = readLittleEndianHex(hex.leftJustified(16, QLatin1Char('0')), 8);
        if (!v)
            return false;
        filetime = *v;
        return true;
    }
    QString systemtimeBufferGet() override
    {
        QString out;
        for (auto f : systime)
            out += littleEndianHex(f, 2);
        return out;
    }
    bool systemtimeBufferSet(const QString &hex) override
    {
        ++calls;
        if (hex.isEmpty() || hex.size() > 32)
            return false;
        const QString full = hex.leftJustified(32, QLatin1Char('0'));
        // Each field is stored as soon as it is read, so a bad group of digits returns false with
        // the fields before it already replaced.
        for (int i = 0; i < 8; ++i) {
            const auto v = readLittleEndianHex(full.mid(4 * i, 4), 2);
            if (!v)
                return false;
            systime[i] = static_cast<std::uint16_t>(*v);
        }
        return true;
    }
    QString filetimeToSystemtime() override
    {
        ++calls;
        // A value with the top bit set has no system time, which also keeps the signed arithmetic
        // below in range.
        if (filetime >> 63)
            return QStringLiteral("ERROR01");
        // 10000 ticks make a millisecond, and 11644473600000 is the number of milliseconds from
        // 1601 to 1970. Zero ticks thus become 1 January 1601; parts below a millisecond are
        // dropped.
        const qint64 ms = static_cast<qint64>(filetime / 10000) - Q_INT64_C(11644473600000);
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
        // Qt numbers Monday to Sunday as 1 to 7, so the remainder by 7 turns Sunday into 0 and
        // leaves the other days alone. The result is only returned; the systime buffer stays
        // unchanged.
        const std::uint16_t f[8] = {
            static_cast<std::uint16_t>(t.date().year()), static_cast<std::uint16_t>(t.date().month()),
            static_cast<std::uint16_t>(t.date().dayOfWeek() % 7), static_cast<std::uint16_t>(t.date().day()),
            static_cast<std::uint16_t>(t.time().hour()), static_cast<std::uint16_t>(t.time().minute()),
            static_cast<std::uint16_t>(t.time().second()), static_cast<std::uint16_t>(t.time().msec())};
        QString out;
        for (auto v : f)
            out += littleEndianHex(v, 2);
        return out;
    }
    bool systemTimeToFiletime() override
    {
        ++calls;
        // The day of week at index 2 is skipped, because the date alone decides it.
        const QDate d(systime[0], systime[1], systime[3]);
        const QTime tm(systime[4], systime[5], systime[6], systime[7]);
        // A year before 1601 would give a negative count, which would wrap to a huge value in the
        // unsigned buffer.
        if (!d.isValid() || !tm.isValid() || systime[0] < 1601)
            return false;
        const qint64 ms = QDateTime(d, tm, Qt::UTC).toMSecsSinceEpoch() + Q_INT64_C(11644473600000);
        filetime = static_cast<std::uint64_t>(ms) * 10000;
        return true;
    }
    // Copies from a slot into the buffer; bufferToFiletime goes the other way. A slot number
    // outside 1 to 3 changes nothing.
    bool filetimeToBuffer(int slot) override
    {
        ++calls;
        if (slot < 1 || slot > 3)
            return false;
        filetime = fileSlots[slot - 1];
        return true;
    }
    bool bufferToFiletime(int slot) override
    {
        ++calls;
        if (slot < 1 || slot > 3)
            return false;
        fileSlots[slot - 1] = filetime;
        return true;
    }
    bool getFileTime(const QString &fileName) override
    {
        ++calls;
        const auto it = files.constFind(fileName);
        // For an unknown file the slots keep their earlier values, which lets a test see whether a
        // caller still reads them after the failure.
        if (it == files.constEnd())
            return false;
        fileSlots = *it;
        return true;
    }

    // FILETIME ticks of a UTC moment.
    static std::uint64_t ticksOf(const QDateTime &utc)
    {
        return static_cast<std::uint64_t>(utc.toMSecsSinceEpoch() + Q_INT64_C(11644473600000)) * 10000;
    }

private:
    TimeBuffers *previous_ = nullptr;
};

} // namespace karvo::test
