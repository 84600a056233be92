// Any bytes as a data file: reading never fails, and writing what was read and reading it
// again gives the same desk, apart from line 11, which is written from the windows open.
#include "fuzzcheck.h"

#include "state/datafile.h"
#include "state/deskstate.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>

namespace {
// Every field as the data file writes it, line 11 left out.
QStringList fields(const DeskState &desk)
{
    QStringList lines = QString::fromUtf8(DataFile::compose(desk)).split(QStringLiteral("\r\n"));
    lines.removeAt(10);
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    DeskState read;
    DataFile::parse(DataFile::asUtf8(bytes), read);

    const QByteArray written = DataFile::compose(read) + "\r\n";
    DeskState reread;
    DataFile::parse(DataFile::asUtf8(written), reread);

    const auto texts = [](const DeskState &d) {
        return QStringList{d.DefinedAlarm.Time,
                           d.DefinedAlarm.Date,
                           d.DefinedAlarm.Message,
                           d.DefinedAlarm.Comment,
                           d.WeeklyAlarm.Time,
                           d.WeeklyAlarm.Weekday,
                           d.WeeklyAlarm.Message,
                           d.WeeklyAlarm.Comment,
                           d.CarriedLine9,
                           d.CarriedLine10,
                           QString::fromUtf8(d.NotesText)};
    };
    fuzzCheck(texts(reread) == texts(read), QStringLiteral("a text field changed on rereading"));
    fuzzCheck(fields(reread) == fields(read), QStringLiteral("a field changed on rereading"));
    fuzzCheck(reread.OpenWindowsFlags == QStringLiteral("00000"),
              QStringLiteral("line 11 is not written from the windows open"));
    return 0;
}
