#include "common/session/session_values.h"

SessionValues& gSession()
{
    static SessionValues values;
    return values;
}
