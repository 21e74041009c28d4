#include "socialbalance/private/cbscalcadapter.h"

#include "common/db/connections.h"
#include "platform/db/connection.h"
#include "reportpages/pagewindow.h"
#include "socialbalance/private/cbs.h"

namespace {

std::optional<Currency> amountOf(const CellValue& v)
{
    switch (v.kind()) {
    case CellValue::Kind::Empty:
        return Currency();
    case CellValue::Kind::Amount:
        return v.toVariant().value<Currency>();
    case CellValue::Kind::Int:
    case CellValue::Kind::Double:
        return Currency::fromDouble(v.toDouble());
    case CellValue::Kind::Text:
        return Currency::fromString(v.toString().trimmed());
    }
    return std::nullopt;
}

}  // namespace

CBSCalcAdapter::CBSCalcAdapter(Run run) : m_run(std::move(run))
{
    if (!m_run)
        m_run = [](CBS& cbs, db::Connection& empresa, db::Connection& config, const QString& ano, qint16 pagina) {
            cbs.Processa(empresa, config, ano, pagina);
        };
}

bool CBSCalcAdapter::fill(PageModel& m, const QString& ano, QString* error)
{
    db::Connection empresa;
    db::Connection config;
    if (!OpenEmpresaConnection(empresa) || !OpenConfigConnection(config)) {
        *error = ConnectionErrorText();
        return false;
    }
    CBS cbs;
    m_run(cbs, empresa, config, ano, qint16(m.page().pag));
    return fillFrom(cbs, m, error);
}

bool CBSCalcAdapter::fillFrom(const CBS& cbs, PageModel& m, QString* error)
{
    if (!cbs.ErrosProcessa().vazio()) {
        *error = cbs.ErrosProcessa().primeiro;
        return false;
    }
    PageModel filled = m;
    for (const CellDef& c : m.page().cells) {
        if (!c.calc)
            continue;
        bool ok = true;
        const CellValue v = cbs.GetValor(c.calc->key, qint16(c.calc->column), c.calc->side, &ok);
        const std::optional<Currency> amount = ok ? amountOf(v) : std::nullopt;
        if (!amount) {
            *error = QStringLiteral("Valor inválido na célula ") + c.key;
            return false;
        }
        filled.setValor(c.key, *amount);
        filled.setLista(c.key, cbs.GetLista(c.calc->key, qint16(c.calc->column), c.calc->side).toString());
    }
    m = filled;
    return true;
}

void RegisterCBSCalcAdapter()
{
    PageWindow::setCalcFactory(QStringLiteral("private"),
                               [](const PageDef&) { return std::make_unique<CBSCalcAdapter>(); });
}
