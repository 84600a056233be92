// Any bytes as a vCard file: every record read fits its columns once cut, holds no line
// break, and writing the records and reading them back gives the same records.
#include "fuzzcheck.h"

#include "addressbook/addresstable.h"
#include "addressbook/vcard.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    VCard::Reading reading =
        VCard::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    fuzzCheck(reading.skipped >= 0, QStringLiteral("a negative count of skipped cards"));
    for (AddressRecord &record : reading.records) {
        VCard::fitToColumns(record);
        for (std::size_t i = 0; i < record.size(); ++i) {
            const QString &value = record[i];
            fuzzCheck(value.size() <= AddressTable::Columns[i].limit,
                      QStringLiteral("%1 longer than its column").arg(value));
            fuzzCheck(!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')),
                      QStringLiteral("a line break in %1").arg(value));
            fuzzCheck(value.isEmpty() || !value.back().isHighSurrogate(),
                      QStringLiteral("%1 cut inside a character").arg(value));
        }
    }
    const VCard::Reading again = VCard::read(VCard::write(reading.records));
    fuzzCheck(again.skipped == 0, QStringLiteral("a written card was skipped"));
    fuzzCheck(again.records == reading.records,
              QStringLiteral("records written and read again differ"));
    return 0;
}
