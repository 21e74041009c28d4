#include "socialbalance/private/datatexto.h"

#include <gtest/gtest.h>

// The hand-made forms must give what Qt's "yyyy-MM-dd" format gives.
TEST(DataTexto, WritesWhatTheFormatWrites)
{
    const QDate datas[] = {QDate(2025, 1, 2), QDate(1999, 12, 31), QDate(2024, 2, 29), QDate(987, 3, 4),
                           QDate(1, 1, 1),    QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 6, 7),
                           QDate()};
    for (const QDate& d : datas) {
        const QString esperado = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        EXPECT_EQ(textoIso(d), esperado) << qPrintable(esperado);
    }
}

TEST(DataTexto, ReadsWhatTheFormatReads)
{
    const char* const textos[] = {"2025-01-02", "2024-02-29", "2025-02-29", "2025-13-01", "2025-00-10", "0987-03-04",
                                  "0000-01-01", "2025-1-02",  "2025/01/02", "2025-01-02 ", "20250102",  "",
                                  "abcd-ef-gh", "9999-12-31"};
    for (const char* t : textos) {
        const QString texto = QString::fromLatin1(t);
        EXPECT_EQ(dataIso(texto), QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"))) << t;
    }
}
