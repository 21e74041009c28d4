#include "common/ediv.h"

EDiv& EDiv::instance()
{
    static EDiv object;
    return object;
}

EDiv::EDiv() = default;
