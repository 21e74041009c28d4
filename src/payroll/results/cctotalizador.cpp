#include "payroll/results/cctotalizador.h"

#include "common/text/text_pieces.h"

std::shared_ptr<CTotalizador> CCTotalizador::add(const QString& Codigo, const QString& Descricao,
                                                 const QString& Afecta, Currency Total1, Currency Total2,
                                                 Currency Total3, Currency Total4, Currency Total5, Currency Total6,
                                                 const QString& sKey)
{
    auto t = std::make_shared<CTotalizador>();
    t->setCodigo(Codigo);
    t->setDescricao(Descricao);
    t->setAfecta(Afecta);
    t->setTotal1(Total1);
    t->setTotal2(Total2);
    t->setTotal3(Total3);
    t->setTotal4(Total4);
    t->setTotal5(Total5);
    t->setTotal6(Total6);
    return append(std::move(t), sKey);
}

qint32 CCTotalizador::Find(const QString& Codigo) const
{
    return findPosition([&](const CTotalizador& t) { return textpieces::trimSpaces(t.Codigo()) == Codigo; });
}

Currency CCTotalizador::TotalVertical(qint16 Coluna) const
{
    using Getter = const Currency& (CTotalizador::*)() const noexcept;
    static constexpr Getter colunas[] = {&CTotalizador::Total1, &CTotalizador::Total2, &CTotalizador::Total3,
                                         &CTotalizador::Total4, &CTotalizador::Total5, &CTotalizador::Total6};
    if (Coluna < 1 || Coluna > 6)
        return Currency();
    const Getter coluna = colunas[Coluna - 1];
    return total([](const CTotalizador&) { return true; }, coluna);
}
