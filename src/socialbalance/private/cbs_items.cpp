#include "socialbalance/private/cbs.h"

namespace {

// The questionnaire's lines in their order.
QStringList chavesQuestionario()
{
    QStringList k;
    const auto serie = [&](const QString& prefixo, int de, int ate, const QString& sufixo = QString()) {
        for (int i = de; i <= ate; ++i)
            k << prefixo + QString::number(i) + sufixo;
    };
    const auto umas = [&](std::initializer_list<const char*> chaves) {
        for (const char* c : chaves)
            k << QLatin1String(c);
    };
    // Section 1.
    umas({"1.1"});
    serie(QStringLiteral("1.1."), 1, 4);
    umas({"1.2"});
    serie(QStringLiteral("1.3."), 1, 13);
    serie(QStringLiteral("1.5."), 1, 6);
    serie(QStringLiteral("1.6."), 1, 4);
    umas({"1.7"});
    serie(QStringLiteral("1.8."), 1, 9);
    serie(QStringLiteral("1.9."), 1, 5);
    serie(QStringLiteral("1.10."), 1, 3);
    serie(QStringLiteral("1.11."), 1, 10);
    serie(QStringLiteral("1.12."), 1, 4);
    umas({"1.13"});
    serie(QStringLiteral("1.15."), 1, 4);
    umas({"1.16"});
    serie(QStringLiteral("1.17.2."), 1, 7);
    umas({"1.17.3", "1.17.4"});
    serie(QStringLiteral("1.17.5."), 1, 3);
    umas({"1.18.1", "1.18.2", "1.18.2.1", "1.18.3", "1.18.4", "1.18.5", "1.18.6", "1.18.7", "1.18.7.1", "1.18.7.2"});
    serie(QStringLiteral("1.19."), 1, 5);
    // Section 2.
    umas({"2.1", "2.1.1", "2.1.2", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.9", "2.10"});
    // Section 3.
    serie(QStringLiteral("3.1.1-"), 1, 10);
    serie(QStringLiteral("3.1.2-"), 1, 10);
    serie(QStringLiteral("3.1.3-"), 1, 10);
    umas({"3.1.4", "3.1.4.1", "3.1.4.2"});
    for (int r = 1; r <= 12; ++r)
        serie(QStringLiteral("3.2.%1-").arg(r), 0, 3);
    umas({"3.3.1", "3.3.1.1", "3.3.1.2", "3.3.1.3", "3.3.2", "3.3.3"});
    // Section 4.
    serie(QStringLiteral("4.1-"), 1, 5);
    serie(QStringLiteral("4.1.1-"), 1, 5);
    serie(QStringLiteral("4.1.2-"), 1, 5);
    umas({"4.2.1", "4.2.2", "4.3.1", "4.3.2"});
    // Section 5.
    for (int i = 1; i <= 3; ++i)
        serie(QStringLiteral("5.1.%1-").arg(i), 1, 2);
    for (int i = 1; i <= 3; ++i)
        serie(QStringLiteral("5.2.%1-").arg(i), 1, 2);
    serie(QStringLiteral("5.3."), 1, 4);
    serie(QStringLiteral("5.4."), 1, 9);
    return k;
}

}  // namespace

void CBS::CriaItens()
{
    m_items = std::make_shared<CCBSItems>();
    static const QStringList chaves = chavesQuestionario();
    for (const QString& chave : chaves)
        CriaItem(chave);
    for (int r = 1; r <= 12; ++r) {
        const QString linha = QStringLiteral("3.2.%1-").arg(r);
        for (int t = 0; t <= 3; ++t) {
            const auto item = m_items->Item(qint32(m_items->FindItem(linha + QString::number(t))));
            item->Campos()->Item(1)->setMulheres(t < 3 ? CellValue(QString()) : CellValue(qint32(0)));
        }
    }
}

void CBS::CriaItem(const QString& chave)
{
    auto campos = std::make_shared<CCBSCampos>();
    for (const QString& categoria : m_config.categorias())
        campos->add(CellValue(qint32(0)), CellValue(qint32(0)), CellValue(qint32(0)), categoria, QString());
    m_items->add(std::move(campos), chave, QString());
}

bool CBS::ladoHomens(const QVariant& sexo)
{
    if (!sexo.isValid() || sexo.isNull())
        throw CBSError(QStringLiteral("Sexo nulo"));
    return sexo.toString() == QLatin1String("M");
}

void CBS::acrescentaLista(CBSCampo& c, bool homem, const db::Recordset* emp) const
{
    if (!emp)
        return;
    const QString codigo = codigoEmpregado(*emp) + QLatin1Char(';');
    // Taken out of the cell so that the append grows the one copy in place.
    QString lista = homem ? c.ListaHomens() : c.ListaMulheres();
    if (homem)
        c.setListaHomens(QString());
    else
        c.setListaMulheres(QString());
    lista += codigo;
    if (homem)
        c.setListaHomens(lista);
    else
        c.setListaMulheres(lista);
}

std::shared_ptr<CBSCampo> CBS::campo(const QString& chaveItem, qint16 posicao) const
{
    const qint16 i = m_items->FindItem(chaveItem);
    if (i < 1)
        return nullptr;
    return m_items->Item(i)->Campos()->Item(posicao);
}

std::shared_ptr<CBSCampo> CBS::campoPorChave(const QString& chaveItem, const QString& chaveColuna) const
{
    const qint16 i = m_items->FindItem(chaveItem);
    if (i < 1)
        return nullptr;
    const auto campos = m_items->Item(i)->Campos();
    const qint16 c = campos->FindCampo(chaveColuna);
    return c < 1 ? nullptr : campos->Item(c);
}

void CBS::ContaCampo(const QString& chaveColuna, const QVariant& sexo, const QString& chaveItem, const db::Recordset* emp)
{
    double incremento = 1.0;
    if (chaveItem == QLatin1String("1.2")) {
        if (m_numMeses == 0)
            throw CBSError(QStringLiteral("Divisão por zero: nenhum mês com movimentos"));
        incremento = 1.0 / m_numMeses;
    }
    somaCelula(chaveColuna, sexo, chaveItem, incremento, emp);
}

void CBS::somaCelula(const QString& chaveColuna, const QVariant& sexo, const QString& chaveItem, double valor,
                     const db::Recordset* emp)
{
    const auto cel = campoPorChave(chaveItem, chaveColuna);
    if (!cel)
        return;
    const bool homem = ladoHomens(sexo);
    if (homem)
        cel->setHomens(cel->Homens().plus(CellValue(valor)));
    else
        cel->setMulheres(cel->Mulheres().plus(CellValue(valor)));
    acrescentaLista(*cel, homem, emp);
    cel->setTotal(cel->Total().plus(CellValue(valor)));
}

void CBS::ContaItem(const QVariant& sexo, const QString& chaveItem, const db::Recordset* emp)
{
    SomaValorColuna(sexo, chaveItem, CellValue(1.0), 1, emp);
}

void CBS::SomaValorColuna(const QVariant& sexo, const QString& chaveItem, const CellValue& valor, qint16 coluna,
                          const db::Recordset* emp)
{
    const auto cel = campo(chaveItem, coluna);
    if (cel)
        somaNaCelula(*cel, sexo, valor, emp);
}

void CBS::somaNaCelula(CBSCampo& cel, const QVariant& sexo, const CellValue& valor, const db::Recordset* emp)
{
    const bool homem = ladoHomens(sexo);
    if (homem)
        cel.setHomens(cel.Homens().plus(valor));
    else
        cel.setMulheres(cel.Mulheres().plus(valor));
    acrescentaLista(cel, homem, emp);
    cel.setTotal(cel.Total().plus(valor));
}

void CBS::SomaValorCampo(const QVariant& sexo, const QString& chaveColuna, const QString& chaveItem,
                         const CellValue& valor, qint16 ignorado, const db::Recordset* emp)
{
    Q_UNUSED(ignorado);
    const auto cel = campoPorChave(chaveItem, chaveColuna);
    if (!cel)
        return;
    const bool homem = ladoHomens(sexo);
    acrescentaLista(*cel, homem, emp);
    if (homem)
        cel->setHomens(cel->Homens().plus(valor));
    else
        cel->setMulheres(cel->Mulheres().plus(valor));
}

void CBS::somaMulheres(const QString& chaveItem, const CellValue& valor)
{
    const auto cel = campo(chaveItem, 1);
    if (cel)
        cel->setMulheres(cel->Mulheres().plus(valor));
}
