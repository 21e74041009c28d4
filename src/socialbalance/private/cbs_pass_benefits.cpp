#include "socialbalance/private/cbs.h"

// ---- Page form 10: social protection and social support ----

void CBS::ProcessaValores10(const QString&)
{
    const QString nome = QStringLiteral("ProcessaValores10");
    m_custos.reset();
    bool lido = false;
    Guarda(nome, [&] {
        // The links go by code: the lines without one count for nothing here.
        linhasRemuneracao(QString(), true);
        lido = true;
    });
    if (!lido)
        return;
    // A link that cannot be read is no link; the run records the failure.
    QSet<QPair<QString, QString>> ligacoes;
    Guarda(nome, [&] { ligacoes = ligacoesAcumuladores(); });

    const ConfiguraBalancoSocial& cfg = m_config;
    struct Linha {
        const QString* acumulador;
        const char* trabalhadores;  // none for the rows of amounts alone
        const char* valor;
    };
    const Linha linhasQuadro[] = {
        {&cfg.Acum511, "5.1.1-1", "5.1.1-2"}, {&cfg.Acum512, "5.1.2-1", "5.1.2-2"}, {&cfg.Acum513, "5.1.3-1", "5.1.3-2"},
        {&cfg.Acum521, "5.2.1-1", "5.2.1-2"}, {&cfg.Acum522, "5.2.2-1", "5.2.2-2"}, {&cfg.Acum523, "5.2.3-1", "5.2.3-2"},
        {&cfg.Acum531, nullptr, "5.3.1"},     {&cfg.Acum532, nullptr, "5.3.2"},     {&cfg.Acum533, nullptr, "5.3.3"},
        {&cfg.Acum534, nullptr, "5.3.4"},     {&cfg.Acum541, nullptr, "5.4.1"},     {&cfg.Acum542, nullptr, "5.4.2"},
        {&cfg.Acum543, nullptr, "5.4.3"},     {&cfg.Acum544, nullptr, "5.4.4"},     {&cfg.Acum545, nullptr, "5.4.5"},
        {&cfg.Acum546, nullptr, "5.4.6"},     {&cfg.Acum547, nullptr, "5.4.7"},     {&cfg.Acum548, nullptr, "5.4.8"},
        {&cfg.Acum549, nullptr, "5.4.9"},
    };
    // The section has no sex split: everything on the women's side.
    const QVariant semSexo = QStringLiteral("F");

    // The rows of the table each remuneration code is linked to, in the table's order.
    // A company has few codes: they are met again by a walk of those seen,
    // which costs less than hashing the code of every line.
    std::vector<std::pair<QString, QList<std::size_t>>> linhasDoCodigo;
    const auto ligadas = [&](const QString& remuneracao) -> const QList<std::size_t>& {
        for (const auto& [codigo, indices] : linhasDoCodigo)
            if (codigo == remuneracao)
                return indices;
        QList<std::size_t> indices;
        for (std::size_t n = 0; n < std::size(linhasQuadro); ++n)
            if (ligacoes.contains(qMakePair(*linhasQuadro[n].acumulador, remuneracao)))
                indices << n;
        linhasDoCodigo.emplace_back(remuneracao, indices);
        return linhasDoCodigo.back().second;
    };
    // The amount cells, each found once; one that is not there is looked
    // for again, and fails, as before.
    std::array<std::shared_ptr<CBSCampo>, std::size(linhasQuadro)> celulasValor;

    Percurso p;
    p.nome = nome;
    p.testaMeses = false;
    p.classifica = [&](const db::Recordset& emp) {
        const LinhasMes* linhas = linhasRemuneracao(codigoEmpregado(emp), true);
        bool contado[std::size(linhasQuadro)] = {};
        for (qint16 mes = 1; mes <= 12; ++mes) {
            const std::size_t m = std::size_t(mes - 1);
            ProcessadoMes[m] = true;
            ++NumEmpregadosMes[mes - 1];
            if (!linhas)
                continue;
            for (const LinhaRemuneracao& l : (*linhas)[m]) {
                if (!l.temRemuneracao)
                    continue;
                for (const std::size_t i : ligadas(l.remuneracao)) {
                    const Linha& q = linhasQuadro[i];
                    if (q.trabalhadores && !contado[i]) {
                        Guarda(nome, [&] { ContaItem(semSexo, QLatin1String(q.trabalhadores), &emp); });
                        contado[i] = true;
                    }
                    // An amount that the line leaves empty adds nothing; the worker still counts.
                    if (l.valor)
                        Guarda(nome, [&] {
                            std::shared_ptr<CBSCampo>& cel = celulasValor[i];
                            if (!cel)
                                cel = campo(QLatin1String(q.valor), 1);
                            if (cel)
                                somaNaCelula(*cel, semSexo, CellValue(*l.valor), nullptr);
                        });
                }
            }
        }
    };
    PercorreEmpregados(p);
}
