#pragma once

#include <QString>

// Days from dataIni to dataFim ("yyyy-mm-dd", both included) that are neither
// weekly rest days nor holidays of the place. With an establishment code the
// rest days are Saturday and Sunday and the place is the establishment's
// district and municipality; otherwise the employee's own rest days
// (DescSegunda .. DescDomingo) and the place of the employee's
// establishment. Holidays are the rows of Calendario whose district and
// municipality are empty or the place's, year "0" meaning every year. 0 when
// both codes or a date are empty, when the establishment or its place is
// unknown, and when the company database fails (the error is shown).
qint16 CountDiasUteisMes(const QString& empregado, const QString& dataIni, const QString& dataFim,
                         const QString& estabelecimento);
