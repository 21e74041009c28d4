#include "payroll/absences/absence_procedures.h"

#include "payroll/absences/movrecfaltas.h"
#include "payroll/absences/parametrosfalta.h"

void RegisterAbsenceProcedures()
{
    RegisterParametrosFaltaProcedure();
    RegisterMovRecFaltasProcedure();
}
