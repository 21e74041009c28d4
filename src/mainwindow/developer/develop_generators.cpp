#include "mainwindow/developer/develop_generators.h"

namespace DevelopGenerators {
namespace {

const QString kEol = QStringLiteral("\r\n");
const QChar kQ = QLatin1Char('"');
const QChar kTab = QLatin1Char('\t');

struct Prefix {
    const char* prefix;
    int fieldStart;       // 1-based character where the field name starts
    const char* written;  // loading a record
    const char* read;     // saving a record
    const char* clearing; // after N; nullptr when the kind has none
};

// The prefix is compared without regard to case.
const Prefix* prefixOf(const QString& name)
{
    static const Prefix table[] = {
        {"txt", 4, ".text=", ".text", ".text=\"\""},
        {"lbl", 4, ".caption=", ".caption", ".Caption=\"\""},
        {"eva", 5, ".valor=", ".valor", ".valor=0"},
        {"ein", 5, ".valor=", ".valor", ".valor=0"},
        {"chk", 4, ".value=", ".value", nullptr},
        {"eda", 5, ".conteudoamd=", ".conteudoamd", nullptr},
        {"ese", 5, ".chave=", ".chave", nullptr},
    };
    const QString p = name.left(3);
    for (const Prefix& entry : table)
        if (p.compare(QLatin1String(entry.prefix), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

QString line(const QString& text) { return text + kEol; }

template <typename F>
QString perTicked(const QList<Row>& rows, F f)
{
    QString out;
    for (const Row& r : rows)
        if (r.ticked)
            out += f(r.name);
    return out;
}

// VB's Val of a short text: the leading digits, 0 when there are none.
int leadingNumber(const QString& text)
{
    int value = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

}  // namespace

QString rstToCtrl(const QList<Row>& rows, const QString& recordset)
{
    QString out = line(QStringLiteral("Private Sub RstToCtrl()"));
    QString fields;
    QString save;
    for (const Row& r : rows) {
        const Prefix* p = r.ticked ? prefixOf(r.name) : nullptr;
        if (!p)
            continue;
        const QString f = r.name.mid(p->fieldStart - 1);
        out += line(r.name + QLatin1String(p->written) + recordset + QLatin1Char('(') + kQ + f + kQ + QLatin1Char(')'));
        fields += f + QLatin1Char(',');
        save += line(recordset + QLatin1Char('(') + kQ + f + kQ + QStringLiteral(")=") + r.name + QLatin1String(p->read));
    }
    out += fields + kEol + line(QStringLiteral("End Sub"));
    out += line(QStringLiteral("Private Sub CtrlToRst()")) + save + line(QStringLiteral("End Sub"));
    return out;
}

QString limpaTudo(const QList<Row>& rows)
{
    QString out = line(QStringLiteral("Private Sub LimpaTudo()"));
    for (const Row& r : rows) {
        const Prefix* p = r.ticked ? prefixOf(r.name) : nullptr;
        if (p && p->clearing)
            out += line(r.name + QLatin1String(p->clearing));
    }
    return out + line(QStringLiteral("End Sub"));
}

QString validateCalls(const QList<Row>& rows)
{
    return perTicked(rows, [](const QString& n) { return line(QStringLiteral("Call ") + n + QStringLiteral("_Validate(False)")); });
}

QString requiredChecks(const QList<Row>& rows)
{
    return perTicked(rows, [](const QString& n) {
        return line(QStringLiteral("if trim(") + n + QStringLiteral(".text)=") + kQ + kQ + QStringLiteral(" then "))
            + line(kTab + QStringLiteral("msgbox ") + kQ + QStringLiteral("Tem que preencher o ") + kQ + QStringLiteral(",vbcritical"))
            + line(kTab + n + QStringLiteral(".setfocus")) + line(kTab + QStringLiteral("exit sub")) + line(QStringLiteral("end if"));
    });
}

QString selOnFocus(const QList<Row>& rows)
{
    return perTicked(rows, [](const QString& n) {
        return line(QStringLiteral("Private Sub ") + n + QStringLiteral("_GotFocus()"))
            + line(kTab + QStringLiteral("Call Efun.Sel(") + n + QStringLiteral(".hwnd)")) + line(QStringLiteral("End Sub"));
    });
}

QString balancoSocialFocus(const QList<Row>& rows)
{
    return perTicked(rows, [](const QString& n) {
        return line(QStringLiteral("Private Sub ") + n + QStringLiteral("_GotFocus()"))
            + line(kTab + QStringLiteral("Call EvalGotFocus")) + line(QStringLiteral("End Sub"));
    });
}

QString buttonRights(const QList<Row>& rows)
{
    return perTicked(rows, [](const QString& n) {
        if (!n.startsWith(QLatin1String("cmd")))
            return QString();
        return line(QStringLiteral("Private Sub ") + n + QStringLiteral("_Click()"))
            + line(QStringLiteral("Dim gconnConfig As New ADODB.Connection"))
            + line(QStringLiteral("If Not OpenConfig(gconnConfig, errC, errD) Then"))
            + line(kTab + QStringLiteral("MsgBox errC & vbCr & errD, vbCritical")) + line(kTab + QStringLiteral("exit sub"))
            + line(QStringLiteral("End If"))
            + line(QStringLiteral("If Not eFun.AccCheckAcesso(gconnConfig, gstrUID, gstrCodEmpresa, GetAppExeName, Me.Name, ") + kQ
                   + n + kQ + QStringLiteral(") Then"))
            + line(kTab + QStringLiteral("gconnConfig.Close: Set gconnConfig = Nothing"))
            + line(kTab + QStringLiteral("MsgBox ") + kQ + QStringLiteral("Acesso Negado !") + kQ + QStringLiteral(", vbCritical"))
            + line(kTab + QStringLiteral("Exit Sub")) + line(QStringLiteral("End If")) + line(QString()) + line(QString())
            + line(QStringLiteral("gconnConfig.Close: Set gconnConfig = Nothing")) + line(QStringLiteral("End Sub"));
    });
}

QString nextNumberButton(const QString& selected, Database database, const QString& table, const QString& focusControl,
                         const Notify& notify)
{
    if (!selected.startsWith(QLatin1String("cmd"))) {
        if (notify)
            notify(QStringLiteral("este controlo não é um botão"), true);
        return QString();
    }
    QString out = line(QStringLiteral("Private Sub ") + selected + QStringLiteral("_Click()"));
    if (database == Database::Config) {
        out += line(QStringLiteral("Dim gconnConfig As New ADODB.Connection"))
            + line(QStringLiteral("If Not OpenConfig(gconnConfig, errC, errD) Then"))
            + line(kTab + QStringLiteral("MsgBox errC & vbCr & errD, vbCritical")) + line(kTab + QStringLiteral("exit sub"))
            + line(QStringLiteral("End If"))
            + line(focusControl + QStringLiteral(".text=Ultimo(gconnconfig,") + kQ + table + kQ + QLatin1Char(')'))
            + line(QStringLiteral("gconnConfig.Close: Set gconnConfig = Nothing")) + line(QStringLiteral("DoEvents"));
    } else {
        out += line(QStringLiteral("Dim gconnGeral As New ADODB.Connection"))
            + line(QStringLiteral("If Not OpenGeral(gconnGeral, errC, errD) Then"))
            + line(kTab + QStringLiteral("MsgBox errC & vbCr & errD, vbCritical")) + line(kTab + QStringLiteral("exit sub"))
            + line(QStringLiteral("End If"))
            + line(focusControl + QStringLiteral(".text=Ultimo(gconnGeral,") + kQ + table + kQ + QLatin1Char(')'))
            + line(QStringLiteral("gconnGeral.Close: Set gconnGeral = Nothing")) + line(QStringLiteral("DoEvents"));
    }
    return out + line(focusControl + QStringLiteral(".SetFocus")) + line(QStringLiteral("End Sub"));
}

QString defaults()
{
    QString out;
    for (const char* l : {"Private Sub Form_Load() ", "On Error Resume Next", "if gblnProcessandoAcessos then exit sub",
                          "Call SetIcon(Me)", "Me.Move 0,0", "End Sub", "Private Sub Form_KeyPress(KeyAscii As Integer)",
                          "Call eFun.ControlEnter(KeyAscii, Screen.ActiveControl.Tag)", "End Sub"})
        out += line(QString::fromUtf8(l));
    return out;
}

QString cellFormulas(const QList<Row>& rows, const Notify& notify)
{
    QString out;
    QString sex;  // an invalid letter keeps the last valid row's code
    for (const Row& r : rows) {
        if (!r.ticked)
            continue;
        const QString n = r.name;
        const QString letter = n.mid(10, 1);
        if (letter == QLatin1String("H"))
            sex = QStringLiteral("M");
        else if (letter == QLatin1String("M"))
            sex = QStringLiteral("F");
        else if (notify)
            notify(QStringLiteral("erro  sexo") + QLatin1Char('\r') + n, false);
        const QString column = n.mid(11);
        const QString lineNumber = QString::number(leadingNumber(n.mid(8, 2)));
        const QString kind = n.left(4);
        if (kind == QLatin1String("eint") || kind == QLatin1String("eval"))
            out += line(n + QStringLiteral(".valor=CalculaBalSocFPQ311(gconnGeral,strAno,") + kQ + sex + kQ + QLatin1Char(',') + kQ
                        + column + kQ + QLatin1Char(',') + kQ + lineNumber + kQ + QLatin1Char(')'));
    }
    return out;
}

bool matchesRadical(const QString& name, const QString& radical) { return name.startsWith(radical, Qt::CaseSensitive); }

}  // namespace DevelopGenerators
