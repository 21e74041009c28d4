#include "reportpages/pagemodel.h"

PageModel::PageModel(PageDef page, FamilyProfile profile) : m_page(std::move(page)), m_profile(std::move(profile))
{
    clear();
}

void PageModel::setValor(const QString& key, Currency v)
{
    auto it = m_cells.find(key.toLower());
    if (it != m_cells.end())
        it->valor = v;
}

void PageModel::setTexto(const QString& key, const QString& t)
{
    auto it = m_cells.find(key.toLower());
    if (it != m_cells.end())
        it->texto = t;
}

void PageModel::setLista(const QString& key, const QString& l)
{
    auto it = m_cells.find(key.toLower());
    if (it != m_cells.end())
        it->lista = l;
}

void PageModel::clear()
{
    m_cells.clear();
    for (const CellDef& c : m_page.cells)
        m_cells.insert(c.key.toLower(), Cell{});
}

bool PageModel::runTotals()
{
    for (const TotalRule& r : m_page.totals) {
        std::optional<Currency> sum = Currency();
        for (const QString& k : r.add)
            sum = sum ? Currency::checkedAdd(*sum, valor(k)) : sum;
        for (const QString& k : r.subtract)
            sum = sum ? Currency::checkedSub(*sum, valor(k)) : sum;
        if (!sum)
            return false;
        setValor(r.target, *sum);
    }
    return true;
}
