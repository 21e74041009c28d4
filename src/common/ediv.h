#pragma once

#include "common/numbers/currency.h"
#include "common/db/rowcondition.h"
#include "common/numbers/variant_values.h"
#include "common/session/window_descriptor.h"
#include "platform/db/filter.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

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
    // Left padding to Nchar characters with the first character of Caracter
    // ("0" when empty); a longer text is never cut and raises the caller's
    // Nchar to its length. An empty Caracter variable becomes "0".
    QString Zerar(const QString& Texto, qint16& Nchar, QString& Caracter);
    QString Zerar(const QString& Texto, qint16& Nchar, const QString& Caracter = QString());
    QString Zerar(const QString& Texto, const qint16& Nchar, const QString& Caracter = QString());

    // Every part kept, each trimmed; False only for an empty separator with
    // a non-empty text (the array is then left alone).
    bool StripString(const QString& SString, const QString& sChar, QVariantList& ARR);
    // Untrimmed pieces, empty pieces dropped except a last one; False for a
    // blank text or an empty separator (one empty element).
    bool FastStripString(const QString& StringToStrip, const QString& Character, QVariantList& aReturn);
    QString StripVBCRLFString(const QString& xString, const QString& ReplaceChar = QStringLiteral(" "));
    qint16 ContaCHR(const QString& strString, const QString& strCHR);
    // ordType 1 ascending, anything else descending; equal elements keep order.
    void SortArray(QVariantList& aArray, qint32 ordType);
    QVariant IsNulo(const QVariant& VAR, const QVariant& Default);
    qint16 BoolToInt(bool MValor);
    bool IntToBool(qint16 MValor);
    qint16 FastPSizeofString(const QVariant& FastP, const QString& strString);

    // Coded option lists ("0:SQL Server;1:Windows;"). An entry without a
    // colon anywhere in the list is an invalid list: ok is set false.
    QString eselChave(const QString& Chave, const QString& Lista, bool* ok = nullptr);
    // Rows of (code, description); an empty list leaves the table alone. On
    // an invalid entry the rows before it are kept and the result is False.
    bool eselToArray(const QString& Lista, VariantTable& aArray);
    // === end text, array and conversion helpers ===

    // === database helpers (ediv_db.cpp) ===
    // One field of the first row: empty when there is no row, null when the
    // query or the field name fails (nothing is shown). Pending events run first.
    QVariant GetFieldValue(db::Connection& connTemp, const QString& strSQL, const QString& strField,
                           const QVariantList& params = QVariantList());
    // True only for an open recordset that has no rows.
    bool IsVazio(const db::Recordset& rstRecordset);
    // True when the statement ran; a failure shows nothing.
    bool RunSQL(db::Connection& conn, const QString& strSQL, const QVariantList& params = QVariantList());
    // True when the query gives a row; a failure gives False with the error in
    // conn.lastError().
    bool VerSeExiste(db::Connection& conn, const QString& strSQL, const QVariantList& params = QVariantList());

    // A statement with "?" placeholders and the values to bind, in order.
    struct Statement {
        QString sql;
        QVariantList params;
        bool isValid() const { return !sql.isEmpty(); }
    };
    // True/False values in the caller's list become -1/0. A name that is not
    // an identifier, or a value that is not a number, True/False, text or
    // date, gives an invalid statement; so does an update without a condition.
    Statement InsertSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores);
    Statement InsertSQL(const QString& Tabela, const QStringList& aCampos, const QVariantList& aValores);
    Statement UpdateSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores,
                        const db::Filter& sWhere);
    Statement UpdateSQL(const QString& Tabela, const QStringList& aCampos, const QVariantList& aValores,
                        const db::Filter& sWhere);
    // === end database helpers ===

    // === rounding of amounts (ediv_rounding.cpp) ===
    // Types 0 to 15 as the company's rounding rules name them; a negative
    // type acts as 1, a type above 15 cuts like 5.
    Currency ArredondaVal(Currency curVal, qint32 lngCasasDec, qint32 lngTipo = 1);
    // Floating values; its own types: 1 normal, 2 down, 3 up, 4 none.
    QVariant ArredondaValDecimal(const QVariant& varVal, qint32 lngCasasDec, qint32 lngTipo = 1);
    Currency OldArredondaVal(Currency curVal, qint32 lngCasasDec, qint32 lngTipo = 1);
    // Half away from zero; NumCasas outside 0..4 shows a message and gives 0.
    // A Comp variable of 0 becomes 12.
    Currency Arredonda(Currency Num, qint16 NumCasas, qint16& Comp);
    Currency Arredonda(Currency Num, qint16 NumCasas, const qint16& Comp = 0);
    Currency ArredondaDez(Currency Numero, qint16 UpDown);
    // === end rounding of amounts ===

    // === number formatting and parsing (ediv_numbers.cpp) ===
    // Empty separators take the session's regional ones (then "." and ","),
    // SMil "SSM" means no grouping; the variable forms hand back the
    // separators used. Align and MCompRet are accepted and ignored.
    QString FDNum(Currency Numero, qint16 NumDec, qint16 Align = 0, qint16 MCompRet = 0,
                  const QString& SMil = QString(), const QString& SDec = QString());
    QString FDNum(Currency Numero, qint16 NumDec, qint16 Align, qint16 MCompRet, QString& SMil, QString& SDec);
    // "" for a value that is not a number.
    QString OldFDNum(const QVariant& Numero, qint16 NumDec, qint16 Align = 1, qint16 MCompRet = 3,
                     const QString& SMil = QString(), const QString& SDec = QString());
    QString OldFDNum(const QVariant& Numero, qint16 NumDec, qint16 Align, qint16 MCompRet, QString& SMil,
                     QString& SDec);
    QString NumToVBNum(const QString& strText, qint16 NumCasasDec);
    // Read as far as a number goes ("12a3" gives 12, "" gives 0); ok is false,
    // and the result 0, when the number does not fit the result type.
    Currency StrToCurr(const QString& strValue, const QString& MilSep = QString(), const QString& DecSep = QString(),
                       bool* ok = nullptr);
    Currency StrToCurr(const QString& strValue, QString& MilSep, QString& DecSep, bool* ok = nullptr);
    float StrToSng(const QString& strValue, const QString& MilSep = QString(), const QString& DecSep = QString(),
                   bool* ok = nullptr);
    float StrToSng(const QString& strValue, QString& MilSep, QString& DecSep, bool* ok = nullptr);
    double StrToDbl(const QString& strValue, const QString& MilSep = QString(), const QString& DecSep = QString(),
                    bool* ok = nullptr);
    double StrToDbl(const QString& strValue, QString& MilSep, QString& DecSep, bool* ok = nullptr);
    // ok is false, and the result 0, above 32767.
    qint16 BinToDec(const QString& Binario, bool* ok = nullptr);
    // The variable form leaves a positive Num at 0.
    QString DecToBin(qint16& Num);
    QString DecToBin(const qint16& Num);
    QString InverteBin(const QString& Bin);
    // === end number formatting and parsing ===

    // === access rights (ediv_rights.cpp) ===
    // Registers a window and its command buttons in the rights table; every
    // step runs even when an earlier one failed. An empty CapForm variable
    // receives the window's caption.
    void AccGetBotoes(db::Connection& connActiva, const QString& Empresa, const QString& Uid,
                      const WindowDescriptor& frmForm, QString& CapForm, const QString& strNew = QStringLiteral("1"));
    void AccGetBotoes(db::Connection& connActiva, const QString& Empresa, const QString& Uid,
                      const WindowDescriptor& frmForm, const QString& CapForm = QString(),
                      const QString& strNew = QStringLiteral("1"));
    // No row allows, Value 0 refuses. A database failure refuses, with the
    // error in connActiva.lastError(). The AppName variable receives the
    // application name.
    bool AccCheckAcesso(db::Connection& connActiva, const QString& Uid, const QString& Empresa, QString& AppName,
                        const QString& frmName = QString(), const QString& ctrlName = QString());
    bool AccCheckAcesso(db::Connection& connActiva, const QString& Uid, const QString& Empresa,
                        const QString& AppName = QString(), const QString& frmName = QString(),
                        const QString& ctrlName = QString());
    // Only an administrator of the installation may delete rights; "TODOS"
    // widens the user or the company to all.
    bool AccApagaTodososAcessos(db::Connection& connActiva, const QString& strUtilizador, const QString& Empresa);
    bool AccCreateAPP(db::Connection& connActiva, const QString& Uid, const QString& Empresa);
    // No application row refuses.
    bool AccCheckUtilizApp(db::Connection& connActiva, const QString& Uid, const QString& Empresa);
    void AccCopiaAcessosBase(db::Connection& connActiva, const QString& Uid, const QString& Empresa,
                             bool SoSenaoExiste = true);
    // "" when there is no principal company; ok is false when the call failed.
    QString GetAcessoPrincipal(db::Connection& gconnConfig, bool* ok = nullptr);
    // An empty Empresa means the session company; 0, with ok false, when the
    // call fails.
    qint16 GetAcessoIndependente(db::Connection& gconnConfig, const QString& Empresa = QString(), bool* ok = nullptr);

    // The workstation's regional-settings check that every AccCheckAcesso
    // runs first; the start-up installs it.
    static void SetRegionalSettingsCheck(std::function<void()> check);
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
    // Blocks for NSec whole seconds: every pause of the program goes through
    // here, so tests install a handler that records the pause instead.
    void Espera(qint16 NSec);
    static void SetEsperaHandler(std::function<void(qint16 NSec)> handler);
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
    // True only in a build that carries the developer windows.
    bool ISDesign() const;
    // Free bytes of the disk holding strDisco: 0 bytes, 1 kilobytes, 2
    // bytes / 1024000; 0 for other units and failures.
    double FreeSpace(const QString& strDisco, qint32 enumUnidades);
    bool GetMachineName(QString& rpsComputerName);
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
    QString GetGUID();
    // === end printer and system helpers ===

    // === legacy ciphers (ediv_legacy_ciphers.cpp) ===
    // Keyless scrambler of older stored passwords: each Windows-1252 code has
    // its two halves exchanged and all bits inverted. It is its own inverse,
    // so the two names are one function.
    QString OLD_Encrypt(const QString& Frase) const;
    QString OLD_Decrypt(const QString& Frase) const;
    // Hexadecimal Blowfish text under the installation's legacy key. A text
    // that is blank gives an empty result.
    QString OLD_BlowFishEncrypt(const QString& ToCrypt) const;
    // ok, when given, is false for a text that is not such a value; the result
    // then holds the deciphered but uncut bytes.
    QString OLD_BlowFishDecrypt(const QString& toDecrypt, bool* ok = nullptr) const;
    // === end legacy ciphers ===

    // === file-in-table store (ediv_files.cpp) ===
    // Stores the bytes of a picture file in a binary column of the first row
    // the condition picks (the row must exist); an empty path stores a single
    // zero byte, which clears the picture. Failures are shown to the user.
    void AddImagemToTable(const QString& strImgFilePath, db::Connection& connDb, const QString& strTable,
                          const QString& strField, const RowFilter& sqlWHERE);
    // The bytes of such a column in the first row the condition picks; empty
    // when there is no row or it cannot be read. Shows nothing. The widgets
    // part shows them in a picture control (ediv_widgets_files.h).
    QByteArray GetImagemBytesFromTable(db::Connection& connDb, const QString& strTable, const QString& strField,
                                       const RowFilter& sqlWHERE);
    // One field of the first row of a saved recordset file, found by name
    // without regard to case; an invalid value when there is no row or the
    // row has no such field. A missing or unreadable file gives an invalid
    // value and the reason in error. The file is XML: the first element whose
    // local name is "row" (in any namespace, so also "z:row" of the XML
    // persistence format) is the first row, one attribute per field.
    QVariant GetFileFieldValue(const QString& FileName, const QString& Field, QString* error = nullptr);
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
