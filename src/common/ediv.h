#pragma once

#include "common/currency.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// The utility object: one instance for the whole run, reached through
// gEDiv(). It holds no window: members that work on windows and controls live
// in the widgets part (ediv_widgets.h); members that ask the user something go
// through UserPrompt.
//
// Members are grouped by subject; each group is implemented in its own
// ediv_*.cpp file.
class EDiv {
public:
    static EDiv& instance();
    EDiv(const EDiv&) = delete;
    EDiv& operator=(const EDiv&) = delete;

    // === text, array and conversion helpers (ediv_text.cpp) ===
    // === end text, array and conversion helpers ===

    // === database helpers (ediv_db.cpp) ===
    // === end database helpers ===

    // === rounding of amounts (ediv_rounding.cpp) ===
    // === end rounding of amounts ===

    // === number formatting and parsing (ediv_numbers.cpp) ===
    // === end number formatting and parsing ===

    // === access rights (ediv_rights.cpp) ===
    // === end access rights ===

    // === choice dialog (ediv_alert.cpp) ===
    // Asks Titulo with one line per answer; the 1-based position of the
    // answer chosen, 0 when cancelled (and without answers).
    qint16 Alert(const QString& Titulo, const QStringList& Opcoes);
    // === end choice dialog ===

    // === dates and regional settings (ediv_dates.cpp) ===
    // Dates typed or shown in the regional short form (session values
    // FormatoData, SepData) and stored as "yyyy-mm-dd".
    // A typed date as "yyyy-mm-dd"; "" and a message when it is no date.
    QString pData(const QString& strData);
    // A date text in the regional short form; "" for anything not a date.
    QString GData(const QString& strData);
    // Order of the regional date's fields: "DMY", "YMD", ...
    QString CreateStrPos();
    // Reads a date typed in the order of strFormatoO (the regional format
    // when empty; the caller's variable then takes it).
    bool FormataData(const QString& strData, QString& strFormatoO, QString& strDataTrocada, QString& strDataCerta);
    // Moves a date by nDias units of Interval ("yyyy", "q", "m", "y", "d",
    // "w", "ww"). ok is false for a date or count that is not one.
    QString DataAdd(const QString& Interval, const QVariant& nDias, const QString& strData, bool* ok = nullptr);
    QString GetDate();
    qint32 DataToMinutes(const QVariant& mdata, bool* ok = nullptr);
    // Years, months and days from the first date to the second
    // ("yyyy-mm-dd"). False, outputs untouched, when a date is empty or the
    // first is no date.
    bool DivideDiasMesesAnos(const QString& strDataAMD1, const QVariant& strDataAMD2, Currency& Anos, Currency& Meses,
                             Currency& Dias);
    Currency DateDiffAnos(const QString& NaoInteressa, const QString& DataIni, const QString& DataFim,
                          bool* ok = nullptr);
    void GetDataIniFimParaMovsTrimestre(QString& ByRefDataIni, QString& ByRefDataFim, const QString& Ano = QString(),
                                        qint16 Trimestre = 1);
    void GetDataIniFimParaMovsSemestre(QString& ByRefDataIni, QString& ByRefDataFim, const QString& Ano = QString(),
                                       qint16 Semestre = 1);
    // Regional setting by its Windows number (14 decimal mark, 15 thousands
    // separator, 16 grouping, 29 date separator, 30 time separator, 31 short
    // date format), from the override or the locale; "" for other numbers.
    QString Get_locale(qint32 LocalSetting);
    // Overrides a setting for this run only; the desktop's settings stay.
    void Set_locale(qint32 Setting, const QString& Symbol);
    // The day the date routines take as today (the clock unless set).
    QDate Hoje() const;
    void SetHoje(const QDate& day);
    // === end dates and regional settings ===

    // === amounts and dates in words (ediv_words.cpp) ===
    // An amount in Portuguese words with the currency's names; names left
    // empty come from TabelaUnidades for Cambio (CambNac when empty). "" for
    // Null, for what is not a number, for negative amounts and from 10^9 on.
    QString Extenso(const QVariant& Var0, const QString& Cambio = QString(), const QString& Sexo = QStringLiteral("M"),
                    const QString& strUnidadeSing = QString(), const QString& strUnidadePlur = QString(),
                    const QString& strSubMultiploSing = QString(), const QString& strSubMultiploPlur = QString());
    // "25 de Dezembro de 2009" from "2009-12-25"; "" unless ten characters.
    // ok is false when the month is not a number.
    QString DataExtenso(const QString& DataAMD, bool* ok = nullptr);
    QString Meses(qint16 Index, bool Completo = false);
    // Throws std::out_of_range outside 1 to 12.
    QString MesesStr(qint16 Mes);
    QString Dias(qint16 Index, bool Completo = false);
    // === end amounts and dates in words ===

    // === printer and system helpers (ediv_system.cpp) ===
    // Paper code (Windows numbering) and orientation (1 portrait, 2
    // landscape) of a printer; False, 0, 0 when there is no such printer.
    bool GetPrinterSettings(const QString& szPrinterName, qint32 hdc, qint16& PaperSize, qint16& PaperOrientation);
    static constexpr qint32 VERDE_ESCURO() { return 0x008000; }
    static constexpr qint32 MAGNENTA() { return 0xFF00FF; }
    static constexpr qint32 CINZENTO() { return 0xC0C0C0; }
    static constexpr qint32 BRANCO() { return 0xFFFFFF; }
    static constexpr qint32 PRETO() { return 0; }
    static constexpr qint32 AMARELO() { return 0x00FFFF; }
    static constexpr qint32 VERMELHO() { return 0x0000FF; }
    static constexpr qint32 VERDE() { return 0x00FF00; }
    static constexpr qint32 AZUL() { return 0xC00000; }
    // Blocks for NSec whole seconds.
    void Espera(qint16 NSec);
    // The screen's resolution is the desktop's business: does nothing.
    void MudaResolucao(qint32 Comprimento, qint32 Altura);
    // Splits a command text at single blanks.
    void GetArg(const QString& MCommand, QStringList& Argv, qint16& Argc);
    // Prints nVias cheques on device (a printer or a PDF writer), positions
    // in millimetres; False when sData is no date or the device refuses.
    bool ImpCheques(class QPagedPaintDevice& device, double Alt_cm, double Comp_cm, Currency SValor, double xValor,
                    double yValor, const QString& sLocEmi, double xLocEmi, double yLocEmi, const QString& sData,
                    const QString& xData, const QString& yData, double xExtenso, double yExtenso,
                    const QString& sOrdem, double xOrdem, double yOrdem, qint16 nVias);
    QString FillListaPrinterPaperSize();
    bool SetImpressoraDefault(const QString& PrinterName = QString());
    bool ISDesign() const { return false; }
    // Free bytes of the disk holding strDisco: 0 bytes, 1 kilobytes, 2
    // bytes / 1024000; 0 for other units and failures.
    double FreeSpace(const QString& strDisco, qint32 enumUnidades);
    bool GetMachineName(QString& rpsComputerName);
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    QString GetGUID();
    // === end printer and system helpers ===

    // === legacy ciphers (ediv_legacy_ciphers.cpp) ===
    // === end legacy ciphers ===

    // === file-in-table store (ediv_files.cpp) ===
    // === end file-in-table store ===

private:
    EDiv();

    // === private state: dates ===
    QDate m_hoje;
    QList<qint32> m_localeKeys;
    QStringList m_localeValues;
    // === end private state: dates ===

    // === private state: other ===
    // === end private state: other ===
};

inline EDiv& gEDiv() { return EDiv::instance(); }
