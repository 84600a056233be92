// Places an empty address book (the table, no rows) at the path given, unless a file is
// already there. The build runs it beside the executable, since the address book window
// only ever opens an existing file.
#include "addresstable.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: horalune-newdatabase path/to/database.mdb\n";
        return 2;
    }
    if (const std::optional<QString> failure = AddressTable::createIfMissing(arguments.at(1))) {
        QTextStream(stderr) << arguments.at(1) << ": " << *failure << '\n';
        return 1;
    }
    return 0;
}
