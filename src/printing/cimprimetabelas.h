#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace db {
class Connection;
class Recordset;
}

namespace printing {

class cPrinter;

// Prints the rows of one statement as a table listing: on every page the
// company, the title, optional filter lines and the column captions between
// two rules; one line per record; optionally observation lines of further
// fields under it; and the common footer. The user chooses screen or
// printer.
class cImprimeTabelas {
public:
    // Column positions (mm) from the list's first to its last element.
    void AssignColumnXPos(const QList<double>& ACol);
    // Two per column: the format code at 2k, its parameter at 2k+1 (1 amount
    // with that many decimals, 2 regional date, 3 typed date, 4 key list).
    void AssignColumnsFormats(const QVariantList& ACol);
    void AssignColumnsFields(const QStringList& ACol);
    // Triples of caption, width (mm) and alignment (0 and 2 left, 1 right,
    // anything else not printed). A list that is not made of whole triples
    // is refused with a message; the whole triples before the end are kept.
    void AssignColumnDef(const QVariantList& ACol);
    // Groups of caption, value and one unprinted element.
    void SetFiltrosCab(const QStringList& aFiltros);

    QString Empresa() const { return m_empresa; }
    void setEmpresa(const QString& v) { m_empresa = v; }
    QString Titulo() const { return m_titulo; }
    void setTitulo(const QString& v) { m_titulo = v; }
    // The program's statement, with the values bound to its "?" in order.
    QString SQLStatement() const { return m_sql; }
    void setSQLStatement(const QString& sql, const QVariantList& params = {});
    void setPosXObsCap(double mm) { m_posXObsCap = mm; }
    void setPosXObsField(double mm) { m_posXObsField = mm; }
    float LinhaInicialCab() const { return m_linhaInicialCab; }
    void setLinhaInicialCab(double v);
    float LinhaInicialImpressao() const { return m_linhaInicialImpressao; }
    void setLinhaInicialImpressao(double v);
    float EncrementoLinha() const { return m_encrementoLinha; }
    void setEncrementoLinha(double v);
    qint16 ColFilterLeft() const { return m_colFilterLeft; }
    void setColFilterLeft(qint16 v) { m_colFilterLeft = v; }
    qint16 ColFilterRight() const { return m_colFilterRight; }
    void setColFilterRight(qint16 v) { m_colFilterRight = v; }
    // Columns on a record's line; the others are observation columns.
    void setNumColunasHoriz(qint16 n) { m_lastRowColumn = qint16(n - 1); }

    // Runs the listing on an open connection; Discriminada prints the
    // observation lines.
    void ImprimeTabela(db::Connection& connActiva, bool Discriminada = false);

private:
    QString formatted(const db::Recordset& rs, int column) const;
    void printCell(int k, const QString& text, double line);
    double printHeader(qint32 page);
    void pageBreakCheck();

    QString m_empresa;
    QString m_titulo;
    QString m_sql;
    QVariantList m_params;
    QStringList m_captions{QString()};
    QList<double> m_widths;
    QList<qint16> m_alignments{0};
    QList<double> m_positions;
    QVariantList m_formats{QVariant()};
    QStringList m_fields;
    // Per column, for the running listing: its position in the result, its
    // format code and parameter.
    struct ColumnFormat {
        int fieldIndex = -1;
        int code = 0;
        QVariant param;
    };
    QList<ColumnFormat> m_running;
    qint16 m_lastRowColumn = 0;
    double m_posXObsCap = 0;
    double m_posXObsField = 30;
    qint16 m_encrementoLinha = 4;
    qint16 m_linhaInicialCab = 20;
    qint16 m_linhaInicialImpressao = 25;
    qint16 m_colFilterLeft = 0;
    qint16 m_colFilterRight = 0;
    QStringList m_filters{QString()};
    double m_line = 0;
    cPrinter* m_print = nullptr;
};

}  // namespace printing
