#include "dataerror.h"

DataError DataError::noRecordSet()
{
    return {NoRecordSet, QStringLiteral("There is no open record set.")};
}
