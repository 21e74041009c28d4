#include "common/ediv.h"

#include "common/session/developer_aids.h"

EDiv& EDiv::instance()
{
    static EDiv object;
    return object;
}

EDiv::EDiv() = default;

bool EDiv::ISDesign() const { return DeveloperAids::installed(); }
