#include "payroll/engine/cmovrec.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"
#include "payroll/employee/modempregado.h"
#include "payroll/engine/engine_values.h"
#include "payroll/support/createmovrec.h"
#include "platform/db/dialect.h"
#include "session/database/csql.h"
#include "session/shared/month_lock.h"

#include <exception>

using namespace engine;

namespace {

const QString kTitulo = QStringLiteral("ProcessaEmpregadinho");

// Every error message shown while a computation runs is an error of that
// computation, also one a routine showed before giving its neutral result.
class RegistoErros final : public UserPrompt {
public:
    explicit RegistoErros(QString& ultimo) : m_anterior(UserPrompt::current()), m_ultimo(ultimo)
    {
        UserPrompt::install(this);
    }
    ~RegistoErros() override { UserPrompt::install(&m_anterior); }
    RegistoErros(const RegistoErros&) = delete;
    RegistoErros& operator=(const RegistoErros&) = delete;

    void message(const QString& text, const QString& title, Icon icon) override
    {
        if (icon == Icon::Critical) {
            ++erros;
            m_ultimo = title.isEmpty() ? text : title + QStringLiteral(": ") + text;
        }
        m_anterior.message(text, title, icon);
    }
    int question(const QString& text, const QStringList& buttons, const QString& title, int defaultButton,
                 Icon icon) override
    {
        return m_anterior.question(text, buttons, title, defaultButton, icon);
    }
    void setBusy(bool busy) override { m_anterior.setBusy(busy); }
    void progress(const QString& text, int value, int maximum) override { m_anterior.progress(text, value, maximum); }

    int erros = 0;

private:
    UserPrompt& m_anterior;
    QString& m_ultimo;
};

QVariant data(const QString& texto) { return QDate::fromString(texto.trimmed(), Qt::ISODate); }

}  // namespace

void CMovRec::Retro_SetParsSTIRS(Currency ValSalMin, Currency LimInfRend, qint16 ParteAbateContaSind,
                                 Currency PerGlobal, qint16 ForcaPerGlobal, qint16 IncideTaxa, qint16 Tabela)
{
    STIRS_RetroDefinidos = true;
    m_STIRS_ValSalMin = ValSalMin;
    m_STIRS_LimInfRend = LimInfRend;
    m_STIRS_ParteAbateContaSind = ParteAbateContaSind;
    STIRS_PerGlobal = PerGlobal;
    STIRS_ForcaPerGlobal = ForcaPerGlobal;
    m_STIRS_IncideTx = IncideTaxa;
    STIRS_Tabela = Tabela;
}

void CMovRec::SetProcessamentosIRS(const QString& procIRS, const QString& procIRSTodosMenos)
{
    ProcIRS = procIRS;
    ProcIRSTodosMenos = procIRSTodosMenos;
}

bool CMovRec::SeleccionaProcessamentos(QString& processamentos, bool ControlaJaProcessados)
{
    db::Connection* c = LigacaoMovimentos();
    if (!c)
        return false;
    const db::Dialect& d = c->dialect();
    const QVariant ini = data(DataIni);
    const QVariant fim = data(DataFim);
    // Without both dates no movement lies in the period.
    const bool datas = ini.toDate().isValid() && fim.toDate().isValid();
    const QString base = QStringLiteral(" FROM ") + TabelaMovRec + QStringLiteral(" M WHERE ")
                         + d.textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
                         + QStringLiteral(" AND M.DataMov >= ? AND M.DataMov <= ?");

    QStringList distintos;
    for (const QString& p : codigosDaLista(processamentos))
        if (!distintos.contains(p))
            distintos << p;
    db::Filter lista(db::Filter::Join::Any);
    for (const QString& p : distintos)
        lista.where(QStringLiteral("M.Processamento"), db::Filter::Op::Equal, p);
    QStringList encontrados;
    if (datas) {
        QVariantList params{CodigoEmpregado, ini, fim};
        QString sql = QStringLiteral("SELECT DISTINCT M.Processamento") + base + lista.sql(d, &params);
        if (ControlaJaProcessados)
            sql += QStringLiteral(" AND COALESCE(M.Processamento_Numero, 0) = 0");
        sql += QStringLiteral(" ORDER BY M.Processamento");
        db::Recordset rs = c->query(sql, params);
        if (!rs.ok()) {
            UserPrompt::current().message(rs.error().text(), kTitulo, UserPrompt::Icon::Critical);
            return false;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QString p = texto(rs, "Processamento").trimmed();
            if (!p.isEmpty())
                encontrados << p;
        }
    }
    processamentos.clear();
    for (const QString& p : encontrados)
        processamentos += p + QLatin1Char(';');
    if (processamentos.isEmpty())
        return false;

    // The other processings of the month: those not computed now in which
    // the employee has movements.
    QStringList outros;
    for (const QString& p : codigosDaLista(ProcIRSTodosMenos))
        if (!contemCodigo(encontrados, p) && !outros.contains(p))
            outros << p;
    ProcIRSTodosMenos.clear();
    if (outros.isEmpty())
        return true;
    db::Filter filtroOutros(db::Filter::Join::Any);
    for (const QString& p : outros)
        filtroOutros.where(QStringLiteral("M.Processamento"), db::Filter::Op::Equal, p);
    QVariantList params{CodigoEmpregado, ini, fim};
    const QString sql = QStringLiteral("SELECT DISTINCT M.Processamento") + base + filtroOutros.sql(d, &params)
                        + QStringLiteral(" ORDER BY M.Processamento");
    db::Recordset rs = c->query(sql, params);
    if (!rs.ok()) {
        UserPrompt::current().message(rs.error().text(), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    QStringList comMovimentos;
    for (; !rs.eof(); rs.moveNext())
        comMovimentos << texto(rs, "Processamento").trimmed();
    for (const QString& p : outros)
        if (contemCodigo(comMovimentos, p))
            ProcIRSTodosMenos += p + QLatin1Char(';');
    return true;
}

bool CMovRec::ApagaMovimentoAuxiliar()
{
    if (NumRegistoAuxiliar <= 0)
        return true;
    db::Connection* c = LigacaoEmpresa();
    if (!c)
        return false;
    const QString movRec = EmCopias() ? QStringLiteral("tmp_MovRec") : QStringLiteral("MovRec");
    const QString descontos = EmCopias() ? QStringLiteral("tmp_MovRec_Descontos") : QStringLiteral("MovRec_Descontos");
    MovimentosAlterados();
    db::Transaction tx(*c);
    // Its deduction lines, if the creation gave it any, go with it.
    const bool ok = tx.active()
                    && c->execute(QStringLiteral("DELETE FROM ") + descontos
                                      + QStringLiteral(" WHERE NumeroMov = ? AND NOT EXISTS (SELECT 1 FROM ") + movRec
                                      + QStringLiteral(" O WHERE O.NumeroMov = ? AND O.NumRegisto <> ?)"),
                                  {NumeroMovAuxiliar, NumeroMovAuxiliar, NumRegistoAuxiliar})
                    && c->execute(QStringLiteral("DELETE FROM ") + movRec + QStringLiteral(" WHERE NumRegisto = ?"),
                                  {NumRegistoAuxiliar})
                    && tx.commit();
    if (!ok) {
        UserPrompt::current().message(c->lastError().text(), kTitulo, UserPrompt::Icon::Critical);
        return false;
    }
    NumRegistoAuxiliar = 0;
    NumeroMovAuxiliar = 0;
    return true;
}

bool CMovRec::ProcessaEmpregadinho(const QString& Empregado, qint32 TipoSelect, const QString& DataIniArg,
                                   const QString& DataFimArg, qint16 MesCalculo, const QString& AnoCalculo,
                                   const QList<qint32>& Proveniencias, const db::Filter& AndSQL,
                                   const QString& AnoTabelaIRSArg, bool blnSimulacao, const QString& TabelaMovRecArg,
                                   const QString& TabelaMovRecDescontosArg, qint32 TipodeIRS,
                                   const QString& ProcessamentosIncluir, bool EncavaRectroRamo, bool LoadDoFicheiro,
                                   const QString& ListaFolhas, bool blnCarregaFaltas, bool ControlaJaProcessados,
                                   bool InsertRegistosXX, bool Penhoras, Currency& SalMinSTIRS_EmRetro)
{
    Q_UNUSED(SalMinSTIRS_EmRetro);
    m_UltimoErro.clear();
    FalhasLeitura = 0;
    NumRegistoAuxiliar = 0;
    NumeroMovAuxiliar = 0;
    RegistoErros registo(m_UltimoErro);
    const SessionValues& s = gSession();
    EmProcessamento = true;
    MovimentosAlterados();

    const auto corre = [&]() -> bool {
        EmSetEmpregado = false;
        CarregadoDoHistorico = false;
        if (!DefineTabelasMovimento(TabelaMovRecArg, TabelaMovRecDescontosArg))
            return false;
        db::Connection* c = LigacaoEmpresa();
        if (!c)
            return false;
        db::Connection* config = LigacaoConfig();
        if (!config)
            return false;
        // Missing dates are refused before anything is written.
        if (!LoadDoFicheiro && TipoSelect == 0 && (DataIniArg.trimmed().isEmpty() || DataFimArg.trimmed().isEmpty())) {
            UserPrompt::current().message(QStringLiteral("Tem que Definir as datas de Inicio e Fim!"),
                                          QStringLiteral("SetEmpregado"), UserPrompt::Icon::Critical);
            return false;
        }
        // A locked company is only computed on copies: the passes write.
        // Whether the company may be written does not change within a run.
        if (LigacaoVerificada != c) {
            SoLeitura = IsDBReadOnly(*c, c->databaseName());
            LigacaoVerificada = c;
        }
        if (!EmCopias() && !LoadDoFicheiro && SoLeitura) {
            UserPrompt::current().message(QStringLiteral("A empresa só pode ser consultada: o cálculo tem de correr "
                                                         "sobre cópias dos movimentos."),
                                          kTitulo, UserPrompt::Icon::Critical);
            return false;
        }
        if (!RegularizaIRSLido) {
            bool found = false;
            const QVariant v = config->scalar(
                QStringLiteral("SELECT COALESCE(RegularizaIRS, 0) AS RegularizaIRS FROM Configura ORDER BY NumRegisto")
                    + config->dialect().limit(1),
                {}, &found);
            if (config->lastError()) {
                UserPrompt::current().message(config->lastError().text(), kTitulo, UserPrompt::Icon::Critical);
                return false;
            }
            RegularizaIRS = qint16(db::Field(v, found).toInt());
            RegularizaIRSLido = true;
        }

        if (LoadDoFicheiro) {
            ResetEstado();
            TipoIRS = TipodeIRS;
            ListaProcessamentos = ProcessamentosIncluir;
            Simulacao = blnSimulacao;
            AnoIRSForcado = AnoTabelaIRSArg;
            if (!DefinePeriodo(TipoSelect, DataIniArg, DataFimArg, MesCalculo, AnoCalculo, AndSQL, true))
                return false;
            DefineProveniencias(Proveniencias);
            CodigoEmpregado = Empregado;
            if (!LoadDadosIRSEmpregado(false))
                return false;
            return Load(ListaFolhas, blnCarregaFaltas);
        }

        const QDate ini = QDate::fromString(DataIniArg.trimmed(), Qt::ISODate);
        if (!Penhoras) {
            QString ano, mm;
            if (TipoSelect == 0 && !DataIniArg.trimmed().isEmpty()) {
                ano = ini.isValid() ? QString::number(ini.year()) : DataIniArg.trimmed().left(4);
                mm = ini.isValid() ? gEDiv().Zerar(QString::number(ini.month()), qint16(2))
                                   : DataIniArg.trimmed().mid(5, 2);
                db::DbError e;
                if (!CopyEmpregadoRetencoes(*c, mm, ano, Empregado, TabelaEmpregadoRetencoes, &e)) {
                    UserPrompt::current().message(e.text(), kTitulo, UserPrompt::Icon::Critical);
                    return false;
                }
            } else if (TipoSelect != 0 && !AnoCalculo.trimmed().isEmpty() && MesCalculo != 0) {
                ano = AnoCalculo.trimmed();
                mm = gEDiv().Zerar(QString::number(MesCalculo), qint16(2));
            }
            // The month's upkeep is the same for every employee of a run.
            const QString mes = ano + QLatin1Char('-') + mm + QLatin1Char('-') + QString::number(TipoSelect);
            if (!ano.isEmpty() && !IRSHistMesesFeitos.contains(mes)) {
                RefreshIRSHist(*c, ano, mm, TipoSelect != 0, TabelaIRShist);
                IRSHistMesesFeitos.insert(mes);
            }
            if (!DataIniArg.trimmed().isEmpty()
                && !AplicaCortesRemuneratorios(Empregado, ini.isValid() ? QString::number(ini.year()) : QString(),
                                               qint16(ini.isValid() ? ini.month() : 0), ProcessamentosIncluir,
                                               TipoSelect))
                return false;
        }

        QString processamentos = ProcessamentosIncluir;
        if (!processamentos.trimmed().isEmpty()) {
            CodigoEmpregado = Empregado;
            DataIni = DataIniArg;
            DataFim = DataFimArg;
            if (!SeleccionaProcessamentos(processamentos, ControlaJaProcessados))
                return false;
        }

        for (;;) {
            if (!processamentos.trimmed().isEmpty()
                && !GuardaInstantaneos(Empregado, TipoSelect, DataIniArg, DataFimArg, MesCalculo, AnoCalculo,
                                       Proveniencias, AndSQL, AnoTabelaIRSArg, blnSimulacao, TabelaMovRecArg,
                                       TabelaMovRecDescontosArg, TipodeIRS))
                return false;
            ResetEstado();
            TipoIRS = TipodeIRS;
            ListaProcessamentos = processamentos;
            Simulacao = blnSimulacao;
            AnoIRSForcado = AnoTabelaIRSArg;
            if (!DefinePeriodo(TipoSelect, DataIniArg, DataFimArg, MesCalculo, AnoCalculo, AndSQL))
                return false;
            DefineProveniencias(Proveniencias);
            CodigoEmpregado = Empregado;
            if (LoadDadosIRSEmpregado(true))
                break;
            // One auxiliary line per call: when it did not bring the data
            // (it lies outside the period), the employee is not computed.
            if (NumRegistoAuxiliar > 0)
                return false;

            db::Filter periodo;
            if (TipoSelect == 0) {
                periodo.where(QStringLiteral("DataMov"), db::Filter::Op::GreaterOrEqual, data(DataIniArg));
                periodo.where(QStringLiteral("DataMov"), db::Filter::Op::LessOrEqual, data(DataFimArg));
            } else if (TipoSelect == 1) {
                periodo.where(QStringLiteral("MesCalculo"), db::Filter::Op::Equal, qint32(MesCalculo));
                periodo.where(QStringLiteral("AnoCalculo"), db::Filter::Op::Equal, AnoCalculo.trimmed());
            }
            QVariantList params{Empregado};
            const QString sql = QStringLiteral("SELECT COUNT(M.NumRegisto) AS Contagem FROM ") + TabelaMovRec
                                + QStringLiteral(" M WHERE ")
                                + c->dialect().textEquals(QStringLiteral("M.Empregado"), QStringLiteral("?"))
                                + CondicaoMovimento(periodo, *c, &params)
                                + QStringLiteral(" AND (M.Proveniencia = 7 OR M.Proveniencia = 10)");
            bool found = false;
            const QVariant n = c->scalar(sql, params, &found);
            if (c->lastError()) {
                UserPrompt::current().message(c->lastError().text(), kTitulo, UserPrompt::Icon::Critical);
                return false;
            }
            if (db::Field(n, found).toLongLong() <= 0 || s.gblnFuncPublica || !InsertRegistosXX || blnSimulacao)
                return false;

            CreateMovRecArgs a;
            a.Proveniencia = 13;
            a.Empregado = Empregado;
            a.DataMov = DataIniArg.trimmed();
            a.Processamento = QStringLiteral("XX");
            a.IdRemunDesconto = QStringLiteral("R");
            a.RemunDesconto = QStringLiteral("XXXX");
            a.TrataRemunDesconto = QStringLiteral("00");
            a.Quantidade = Currency::fromRaw(Currency::Scale);
            a.Unidade = QStringLiteral("D");
            a.AnoRefere = s.AnoTrabalho;
            a.MesRefere = qint16(valorNumerico(s.MesTrabalho));
            a.Temporario = EmCopias();
            qint32 numeroMov = 0;
            MovimentosAlterados();
            const qint32 numRegisto = CreateMovRec(*c, a, numeroMov);
            if (numRegisto <= 0) {
                if (m_UltimoErro.isEmpty())
                    m_UltimoErro = QStringLiteral("Não foi possível criar o movimento auxiliar.");
                return false;
            }
            NumRegistoAuxiliar = numRegisto;
            NumeroMovAuxiliar = numeroMov;
        }

        if (!PassosIntermedios(EncavaRectroRamo))
            return false;
        std::shared_ptr<CCDescontosAgrupados> empregado, empresa;
        ConsolidaDescontosAgrupados(empregado, empresa);
        EntregaDescontosAgrupados(*empregado, *empresa);
        RemoveLinhaAuxiliar(EncavaRectroRamo);
        if (!RectroIRSRemuneracoes())
            return false;
        ZeraDescontosSemIncidencia();
        ReagrupaCGA();
        return PassosFinais(blnSimulacao);
    };

    bool resultado = false;
    try {
        resultado = corre();
    } catch (const std::exception& e) {
        UserPrompt::current().message(QString::fromUtf8(e.what()), kTitulo, UserPrompt::Icon::Critical);
        resultado = false;
    } catch (...) {
        UserPrompt::current().message(QStringLiteral("Erro inesperado no cálculo."), kTitulo,
                                      UserPrompt::Icon::Critical);
        resultado = false;
    }
    // The auxiliary line never outlives the call, whatever its end.
    if (!ApagaMovimentoAuxiliar())
        resultado = false;
    EmProcessamento = false;
    MovimentosAlterados();
    if (FalhasLeitura > 0) {
        if (m_UltimoErro.isEmpty())
            m_UltimoErro = QStringLiteral("Falhou a leitura de ") + QString::number(FalhasLeitura)
                           + QStringLiteral(" consulta(s) dos movimentos.");
        resultado = false;
    }
    if (registo.erros > 0)
        resultado = false;
    return resultado;
}

bool CMovRec::PassosIntermedios(bool EncavaRectroRamo)
{
    const QString mes = gEDiv().Zerar(QString::number(MesProc), qint16(2));
    if (!LoadRetencoesFixas(mes, AnoProc))
        return false;
    if (CarregaRemuneracoesEmpregado() < 0)
        return false;
    if (!CheckSubsidiosPeriodo() || !LoadFaltas() || !LoadDescontos())
        return false;
    qint32 numDias = 0;
    GetValorFaltas(QString(), true, -1, true, numDias, false, 1, false, false, false, -1);

    if (!IncidenciasTaxasIRS())
        return false;
    ResetFaltas(false);
    if (!CriaRemAuxSegSocial())
        return false;
    if (!LoadRemuneracoes())
        return false;
    ResetFaltas(false);
    AgrupaDescontos(false, true);
    if (!ListaProcessamentos.trimmed().isEmpty()) {
        bool temRemuneracoesDoCadastro = false;
        if (m_clsRemuneracoes)
            for (const auto& r : *m_clsRemuneracoes)
                temRemuneracoesDoCadastro = temRemuneracoesDoCadastro || r->Proveniencia() == 13;
        AcertaRetencaoIRS();
        DistribuiRetencaoIRS(temRemuneracoesDoCadastro);
        AgrupaDescontos(true, false);
    }
    if (EncavaRectroRamo)
        EncavaRectroactivosnoRamo();
    return true;
}
