#include "common/lists/coded_lists.h"

#include "common/session/session_values.h"
#include "common/userprompt.h"

QString OpcSimNao;
QString OpcMeses;
QString OpcAnos;
QString OpcSexo;
QString OpcDiasSemana;
QString OpcDiasDescanso;
QString OpcEstadoCivil;
QString OpcUnidadesTempo;
QString OpcTrataRemuneracoes;
QString OpcTrataDescontos;
QString OpcTrataDescontosBase;
QString OpcProveniencia;
QString OpcSujeito;
QString OpcFormulasRecolha;
QString OpcTipoValorFormula;
QString OpcTipoQuantidadeFormula;
QString OpcAfectaRecap;
QString OpcDiasSeguidos;
QString OpcAnoPeriodoFerias;
QString OpcTiposFolha;
QString OpcMeioTransporte;
QString OpcDestinoDeslocacao;
QString OpcTipoSituacao;
QString OpcTipoCarreira;
QString OpcTipoMovIntegracao;
QString OpcCategoriaFormador;
QString OpcPensionista;
QString OpcTitularesRendimento;
QString OpcDeficientesIRS;
QString OpcRemCargoEsc;
QString OpcFormaPagamento;
QString OpcRegiaoIRS;
QString OpcModeloEuro;
QString OpcTamanhoFolha;
QString OpcTipoObjecto;
QString OpcTipoAgenda;
QString OpcSitAgenda;
QString OpcTipoPromocao;
QString OpcClassQualitativa;
QString OpcTipoLouvor;
QString OpcBeneficiarioADSE;
QString OpcLocalAcidente;
QString OpcTipoAcidente;
QString OpcTipoIncapacidade;
QString OpcTipoActMedicina;
QString OpcTipoAccaoFormacao;
QString OpcMotivoSaida;
QString OpcSitAccaoDisciplinar;
QString OpcOcorrenciaAdmissao;
QString OpcTipoPessoalQuadro;
QString OpcTipoContagem;
QString OpcReferenteContagem;
QString OpcBalSocFP2004Q01;
QString OpcBalSocFP2004Q02;
QString OpcBalSocFP2004Q03;
QString OpcBalSocFP2004Q04;
QString OpcBalSocFP2004Q05;
QString OpcBalSocFP2004Q06;
QString OpcBalSocFP2004Q07;
QString OpcBalSocFP2004Q08;
QString OpcBalSocFP2004Q09;
QString OpcBalSocFP2004Q10;
QString OpcBalSocFP2004Q11;
QString OpcBalSocFP2004Q13;
QString OpcBalSocFP2004Q14;
QString OpcBalSocFP2004Q15;
QString OpcBalSocFP2004Q16;
QString OpcBalSocFP2004Q17;
QString OpcBalSocFP2004Q18;
QString OpcBalSocFP2004Q26;
QString OpcBalSocFP2004Q27;
QString OpcBalSocFP2010Q01;
QString OpcBalSocFP2010Q02;
QString OpcBalSocFP2010Q03;
QString OpcBalSocFP2010Q04;
QString OpcBalSocFP2010Q05;
QString OpcBalSocFP2010Q06;
QString OpcBalSocFP2010Q07;
QString OpcBalSocFP2010Q08;
QString OpcBalSocFP2010Q09;
QString OpcBalSocFP2010Q10;
QString OpcBalSocFP2010Q11;
QString OpcBalSocFP2010Q13;
QString OpcBalSocFP2010Q14;
QString OpcBalSocFP2010Q15;
QString OpcBalSocFP2010Q16;
QString OpcBalSocFP2010Q17;
QString OpcBalSocFP2010Q18;
QString OpcBalSocFP2010Q26;
QString OpcBalSocFP2010Q27;

namespace {

QString formulasRecolha()
{
    const SessionValues& s = gSession();
    QString out;
    out += QStringLiteral("R0:(") + s.TipoTempR0 + QStringLiteral(") Valor por Defeito;");
    out += QStringLiteral("RA:(") + s.TipoTempRA + QStringLiteral(") Soma de todas os Items selecionados;");
    out += QStringLiteral("RB:(D) Soma do Valor Unitário dos Ítems Seleccionados;");
    out += QStringLiteral("R3:(D) Nº dias baseado no valor dia;");
    out += QStringLiteral("R4:(H) Nº horas baseado no valor hora;");
    out += QStringLiteral("R5:(M) Nº minutos baseado no valor minuto;");
    out += QStringLiteral("R6:(D) Nº a multiplicar por % do val. dia;");
    out += QStringLiteral("R7:(H) Nº a multiplicar por % do val. hora;");
    out += QStringLiteral("R8:(M) Nº a multiplicar por % do val. minuto;");
    out += QStringLiteral("R9:(") + s.TipoTempR9 + QStringLiteral(") Nº a multiplicar por % dos Items Selecionados;");
    out += QStringLiteral("R11:(") + s.TipoTempR11 + QStringLiteral(") Nº de duodécimos s/ Items selecionados;");
    out += QStringLiteral("R14:(") + s.TipoTempR14 + QStringLiteral(") % s/ % dos Items selecionados;");
    out += QStringLiteral("R16:(D) Nº a multiplicar por valor de (% s/ % do valor dia);");
    out += QStringLiteral("R17:(H) Nº a multiplicar por valor de (% s/ % do valor hora);");
    out += QStringLiteral("R18:(M) Nº a multiplicar por valor de (% s/ % do valor minuto);");
    out += QStringLiteral("R19:(") + s.TipoTempR19 + QStringLiteral(") Nº a multiplicar por ((nº horas mensais * val. hora)/12);");
    out += QStringLiteral("R20:(") + s.TipoTempR20 + QStringLiteral(") % s/ Abono para Falhas;");
    out += QStringLiteral("R1:(") + s.TipoTempR1 + QStringLiteral(") Vencimento Base Func. Pública;");
    out += QStringLiteral("R2:(") + s.TipoTempR2 + QStringLiteral(") % sobre o Valor correspondente a um determinado escalão e índice;");
    out += QStringLiteral("R21:(") + s.TipoTempR21 + QStringLiteral(") Vencimento/NºDiasTrab. a multiplicar por 1.365 (Sub. Férias);");
    out += QStringLiteral("R22:(") + s.TipoTempR22 + QStringLiteral(") Remuneração Complementar;");
    out += QStringLiteral("R23:(D) Remuneração Mínima Garantida;");
    return out;
}

// The description of a code, when the list holds an entry with that code
// (compared without regard to case, the first entry winning).
bool entryOf(const QString& list, const QString& code, QString* description)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = list.indexOf(u';', start);
        if (end < 0)
            return false;
        const QString entry = list.mid(start, end - start);
        const qsizetype colon = entry.indexOf(u':');
        if (colon >= 0 && entry.left(colon).compare(code, Qt::CaseInsensitive) == 0) {
            *description = entry.mid(colon + 1);
            return true;
        }
        start = end + 1;
    }
}

void showReadError(const db::DbError& e)
{
    UserPrompt::current().message(QString::number(e.number) + u'\n' + e.description, QString(),
                                  UserPrompt::Icon::Critical);
}

}  // namespace

void InitListasOpcoes()
{
    OpcSimNao = QStringLiteral("1:Sim;0:Não;");
    OpcMeses = QStringLiteral(
        "1:Janeiro;2:Fevereiro;3:Março;4:Abril;5:Maio;6:Junho;7:Julho;8:Agosto;"
        "9:Setembro;10:Outubro;11:Novembro;12:Dezembro;");
    OpcAnos.clear();
    for (int year = 1990; year <= 2030; ++year)
        OpcAnos += QStringLiteral("%1:%1;").arg(year);
    OpcSexo = QStringLiteral("M:Masculino;F:Feminino;");
    OpcDiasSemana = QStringLiteral("1:Segunda;2:Terça;3:Quarta;4:Quinta;5:Sexta;6:Sábado;7:Domingo;");
    OpcDiasDescanso = QStringLiteral(
        "2:Segunda-Feira;3:Terça-Feira;4:Quarta-Feira;5:Quinta-Feira;6:Sexta-Feira;"
        "7:Sábado;1:Domingo;0:Não Definido;");
    OpcEstadoCivil = QStringLiteral(
        "1:Casado (com Comunhão Geral de Bens);2:Casado (com Comunhão de Adquiridos);"
        "3:Casado (com Separação de Bens);4:Solteiro;5:Viuvo;6:Divorciado;"
        "7:União de Facto;8:Separação de Facto;");
    OpcUnidadesTempo = QStringLiteral("D:Dias;H:Horas;M:Minutos;");
    OpcTrataRemuneracoes = QStringLiteral(
        "00:Vencimento Base;01:Diuturnidades;05:Subsídio de Refeição;"
        "06:Subsídio de Férias;07:Subsídio de Natal;08:Trabalho Extraordinário;"
        "09:Ajudas de Custo;10:Reposições;11:Anulações;12:Subsídio de Fixação;"
        "13:Abono de Família;14:Prestações Complementares;15:Outros Abonos;"
        "16:Transportes;17:Gratificações;18:Despesas de Representação;"
        "19:Abono para Falhas;20:Remuneração Complementar;21:Vencimento do Exercício;"
        "22:Remuneração Compensatória;23:Outras Gratificações;24:Complemento Vencimento;"
        "25:Isenção de Horário;26:Prémio de Produtividade;27:Outros Prémios;"
        "50:Retroactivos Vencimento Base;51:Retroactivos Diuturnidades;"
        "55:Retroactivos Subsídio de Refeição;56:Retroactivos Subsídio de Férias;"
        "57:Retroactivos Subsídio de Natal;58:Retroactivos Trabalho Extraordinário;"
        "59:Retroactivos Ajudas de Custo;60:Retroactivos Reposições;"
        "61:Retroactivos Anulações;62:Retroactivos Subsídio de Fixação;"
        "63:Retroactivos Abono de Família;64:Retroactivos Prestações Complementares;"
        "65:Retroactivos Outros Abonos;66:Retroactivos Transportes;"
        "67:Retroactivos Gratificações;68:Retroactivos Despesas de Representação;"
        "69:Retroactivos Abono para Falhas;70:Retroactivos Remuneração Complementar;"
        "71:Retroactivos Vencimento do Execício;"
        "72:Retroactivos Remuneração Compensatória;73:Retroactivos Outras Gratificações;"
        "74:Retroactivos Complemento Vencimento;75:Retroactivos Isenção de Horário;"
        "76:Retroactivos Prémio de Produtividade;77:Retroactivos Outros Prémios;");
    OpcTrataDescontos = QStringLiteral(
        "00:IRS;01:Caixa de Previdência - Centro P. Pecuniárias;"
        "02:Caixa de Previdência do Ministério Público;03:Imposto de Selo;04:ADSE;05:CGA;"
        "06:MSE;07:Sindicato;08:Seguros Ramo de Vida;09:Fardamento;10:Rendas;11:Diversos;"
        "12:C.P.F.A.E.;13:C.P.A.F.;14:Seguros de Caracter Geral;15:Penhora de Vencimento;"
        "16:Vencimento do Exercício;17:Utilização de Moradias;18:Imposto Profissional;"
        "19:Imposto de Selo (Licenças);20:Imposto de Selo (Transferências);"
        "21:Emolumentos;22:Caixa de Previdência Min. Educação;"
        "23:Instituto do Professorado Of. Port.;"
        "24:D.G. Prot. Soc. aos F. e Ag. Adm. Pb. - ADSE;25:Acertos de I.R.S.;"
        "26:Acertos de Selo;27:Cofre de Previdência do Min. das Finanças;"
        "28:CGA (Especial);29:Seg. Social - Independentes;30:Sobretaxa de IRS;"
        "50:Rectroactivos IRS;"
        "51:Rectroactivos Caixa de Previdência - Centro P. Pecuniárias;"
        "52:Rectroactivos Caixa de Previdência do Ministério Público;"
        "53:Rectroactivos Imposto de Selo;54:Rectroactivos ADSE;55:Rectroactivos CGA;"
        "56:Rectroactivos MSE;57:Rectroactivos Sindicato;"
        "58:Rectroactivos Seguros Ramo de Vida;59:Rectroactivos Fardamento;"
        "60:Rectroactivos Rendas;61:Rectroactivos Diversos;62:Rectroactivos C.P.F.A.E.;"
        "63:Rectroactivos C.P.A.F.;64:Rectroactivos Seguros de Caracter Geral;"
        "65:Rectroactivos Penhora de Vencimento;66:Rectroactivos Vencimento do Exercício;"
        "67:Rectroactivos Utilização de Moradias;68:Rectroactivos Imposto Profissional;"
        "69:Rectroactivos Imposto de Selo (Licenças);"
        "70:Rectroactivos Imposto de Selo (Transferências);71:Rectroactivos Emolumentos;"
        "72:Rectroactivos Caixa de Previdência Min. Educação;"
        "73:Rectroactivos Instituto do Professorado Of. Port.;"
        "74:Rectroactivos D.G. Prot. Soc. aos F. e Ag. Adm. Pb. - ADSE;"
        "75:Rectroactivos Acertos de I.R.S.;76:Rectroactivos Acertos de Selo;"
        "77:Rectroactivos Cofre de Previdência do Min. das Finanças;"
        "78:Rectroactivos CGA (Especial);79:Rectroactivos Seg. Social - Independentes;"
        "80:Retroactivos Sobretaxa de IRS;");
    if (OpcTrataDescontosBase.trimmed().isEmpty())
        OpcTrataDescontosBase = OpcTrataDescontos;
    OpcProveniencia = QStringLiteral(
        "0:Ajudas de Custo;1:Horas Extra;2:Transportes;3:Subsídios de Refeição;"
        "4:Subs. de Refeição (Proc. Auto.);5:Férias;6:Créditos;7:Faltas(Ent. Mov.);"
        "8:Remuneracoes;9:Descontos;10:Faltas(Recolha);11:Vencimento Parcial;"
        "12:Descontos Parciais;13:Remunerações Cadastro;14:Descontos Cadastro;"
        "15:Subsídio Natal - Cadastro;16:Subsídio Férias - Cadastro;17:Acertos IRS;"
        "18:Acertos de Imposto de Selo;19:Rectroactivos;");
    OpcSujeito = QStringLiteral("0:Instituição;1:Empregado;2:Ambos;");
    OpcFormulasRecolha = formulasRecolha();
    OpcTipoValorFormula = QStringLiteral("0:Valor Total;1:Valor Unitário;");
    OpcTipoQuantidadeFormula = QStringLiteral(
        "-1:Sem Efeito;0:Número de Dias Úteis;1:Número de Dias de Trabalho Mensal;"
        "2:Quantidade Indicada;");
    OpcAfectaRecap = QStringLiteral("0:Não Afecta;1:Soma;-1:Subtrai;");
    OpcDiasSeguidos = QStringLiteral("S:Seguidas;I:Interpoladas;");
    OpcAnoPeriodoFerias = QStringLiteral("A:Ano Actual;P:Próximo Ano;");
    OpcTiposFolha = QStringLiteral(
        "1:Folha de Ajudas de Custo;2:Folha de Horas Extra;3:Folha de Ordenados;"
        "4:Folha de Subsídios de Férias;5:Folha de Subsídios de Natal;6:Retroactivos;");
    OpcMeioTransporte = QStringLiteral("0:A Pé;1:Serviço Público;2:Automóvel Aluger;3:Automóvel Próprio;4:Outros;");
    OpcDestinoDeslocacao = QStringLiteral("P:Portugal;E:Estrangeiro;");
    OpcTipoSituacao = QStringLiteral(
        "0:Processamento Autorizado;1:Autorizado só para Recolha;2:Não Autorizado;"
        "3:Autorizado Sem Recolha;");
    OpcTipoCarreira = QStringLiteral("H:Horizontal;V:Vertical;");
    OpcTipoMovIntegracao = QStringLiteral("T:Todos;P:Pessoal;O:Orgãos Sociais;");
    OpcCategoriaFormador = QStringLiteral("1:I.P.;2:I.E.;3:Ext.;");
    OpcPensionista = QStringLiteral(
        "0:Não Pensionista;1:Pensionista;2:Pensionista c/ Tit. Deficientes;"
        "3:Pensionista c/ Tit. Defic. F.Armadas;");
    OpcTitularesRendimento = QStringLiteral(
        "1:Declarante único titular;2:Ambos titulares 1 aufere 95% + que outro;"
        "3:Ambos titulares 0 aufere 95% + que outro;");
    OpcDeficientesIRS = QStringLiteral("1:Não Declarado;2:Declarante;3:Conjuge;4:Ambos;5:Dependentes;");
    OpcRemCargoEsc = QStringLiteral(
        "E:Remuneração base pelos valores do escalão;"
        "C:Remuneração base pelos valores do cargo;");
    OpcFormaPagamento = QStringLiteral("C:Cheque;T:Transferência;D:Dinheiro;O:Cartao;");
    OpcRegiaoIRS = QStringLiteral("A:Açores;C:Continente;O:Madeira;");
    OpcModeloEuro = QStringLiteral("0:Transição Euro - Escudo;1:Euro (2002);");
    OpcTamanhoFolha = QStringLiteral("A3:A3;A4:A4;");
    OpcTipoObjecto = QStringLiteral("0:Linha;1:Caixa;2:Imagem;3:Circunferência;");
    OpcTipoAgenda = QStringLiteral(
        "1:Habilitações Literárias;2:Promoções / Progressões;3:Situação na Instituição;"
        "5:Créditos;6:Fim de Contrato;7:Diuturnidades;0:Outros;");
    OpcSitAgenda = QStringLiteral("0:Agendado;1:Em Curso;2:Concluído;");
    OpcTipoPromocao = QStringLiteral(
        "G:Progressão/Antiguidade;P:Promoção;V:Mudança de Nível;A:Actualização;"
        "D:Admissão;X:Prom. Mérito;R:Reconversão;C:Reclassificação;E:Revalorização;"
        "N:Nomeação Provisória;F:Nomeação Definitiva;M:Nomeação;Z:Regularização;"
        "T:Transição;I:Integração;S:Descongelamento;H:Transferência;"
        "L:Regresso de Licensa;O:Contrato;");
    OpcClassQualitativa = QStringLiteral(
        "0:Não Satisfatório;1:Regular;2:Bom;3:Muito Bom;10:Inadequado;11:Adequado;"
        "13:Relevante;");
    OpcTipoLouvor = QStringLiteral("L:Louvor;C:Castigo;");
    OpcBeneficiarioADSE = QStringLiteral("T:Titular;F:Conjuge/Filho;M:Falecido-F;");
    OpcLocalAcidente = QStringLiteral("0:Local de Trabalho;1:\"in itinere\";");
    OpcTipoAcidente = QStringLiteral("0:Sem Baixa;1:Com Baixa;2:Mortal;");
    OpcTipoIncapacidade = QStringLiteral(
        "0:Incapacidade Permanente Absoluta;1:Incapacidade Permanente Parcial;"
        "2:Incapacidade Permanente Absoluta para o Trabalho Habitual;"
        "3:Incapacidade Temporária Absoluta;4:Incapacidade Temporária Parcial;");
    OpcTipoActMedicina = QStringLiteral(
        "0:Exames de Admissão;1:Exames Periódicos;2:Exames Ocasionais e Complementares;"
        "3:Exames de Cessação de Funções;4:Medicina do Trabalho;"
        "5:Visitas aos Postos de Trabalho;");
    OpcTipoAccaoFormacao = QStringLiteral("0:Interna;1:Externa;");
    OpcMotivoSaida = QStringLiteral(
        "0:Caducidade;1:Mútuo Acordo;2:Denúncia;3:Iniciativa/Rescisão Empregado;"
        "4:Iniciativa da Instituição;5:Despedimento Colectivo;6:Despedimento;"
        "7:Reforma por Invalidez;8:Reforma p/ Velhice;9:Reforma Antecipada;"
        "10:Pré-Reforma;11:Falecimento;12:Sit. Esp. Saída Prol.;");
    OpcSitAccaoDisciplinar = QStringLiteral(
        "0:Não Aplicável;1:Arquivado;2:Repreensão Escrita;3:Multa;4:Suspensão;"
        "5:Inactividade;6:Aposentação Compulsiva;7:Demissão;");
    OpcOcorrenciaAdmissao = QStringLiteral(
        "0:Nomeação;1:Contrato Administrativo de Provimento;"
        "2:Contrato de Trabalho a Termo Certo;3:Prestação de Serviços;"
        "4:Requisição ou Destacamento;5:Regresso de Licença sem Vencimento;"
        "6:Regresso de Licença de Longa Duração;7:Admissão (Outras Situações);8:Saída;");
    OpcTipoPessoalQuadro = QStringLiteral("0:Pessoal dos Quadros;1:Pessoal Além-Quadros;");
    OpcTipoContagem = QStringLiteral("1:Contagem Inicial;2:Adicional;");
    OpcReferenteContagem = QStringLiteral(
        "0:Função Pública;1:Privada;2:Instituição;3:Carreira;4:Categoria;5:Escalão;"
        "6:Índice;7:CGA;");
    OpcBalSocFP2004Q01 = QStringLiteral(
        "1:Nomeação;2:Contrato administrativo provimento;"
        "3:Contrato de trabalho a termo certo;4:Prestação de serviços;5:Outras Situações;");
    OpcBalSocFP2004Q02 = QStringLiteral(
        "1:até 18 anos;2:18 - 24;3:25 - 29;4:30 - 34;5:35 - 39;6:40 - 44;7:45 - 49;"
        "8:50 - 54;9:55 - 59;10:60 - 64;11:65 - 69;12:70 ou mais;");
    OpcBalSocFP2004Q03 = QStringLiteral(
        "1:até 5 anos;2:5 a 9;3:10 a 14;4:15 a 19;5:20 a 24;6:25 a 29;7:30 a 35;"
        "8:36 ou mais;");
    OpcBalSocFP2004Q04 = QStringLiteral("1:de países da União Europeia;2:dos PALOP;3:do Brasil;4:de outros países;");
    OpcBalSocFP2004Q05 = QStringLiteral("1:Total de Deficientes;");
    OpcBalSocFP2004Q06 = QStringLiteral(
        "1:menos de 4 anos de escolaridade;2:4 anos de escolaridade (4ª classe);"
        "3:6 anos de escolaridade (ciclo prep.);4:9 anos de escolaridade (obrigatório);"
        "5:11 anos de escolaridade;6:12 anos de escolaridade;"
        "7:Curso Técnico Profissional;8:Curso Médio ou Superior;9:Bacharelato;"
        "10:Licenciatura;11:Pós-Graduação;12:Mestrado;13:Doutoramento;");
    OpcBalSocFP2004Q07 = QStringLiteral(
        "1:Nomeação;2:Contrato administrativo de provimento;"
        "3:Contrato de Trabalho a termo certo;4:Prestação de serviços;"
        "5:Requisição ou destacamento;6:Regresso de licensa sem vencimento;"
        "7:Regresso de licensa de longa duração;8:Outras Situações;");
    OpcBalSocFP2004Q08 = QStringLiteral("1:do  Quadro;2:de fora do Quadro;");
    OpcBalSocFP2004Q09 = QStringLiteral(
        "1:Falecimento;2:Exoneração;3:Aposentação;4:Limite de Idade;"
        "5:Aposentação Compulsiva;6:Demissão;7:por mútuo acordo;8:por outros motivos;");
    OpcBalSocFP2004Q10 = QStringLiteral(
        "1:Falecimento;2:Aposentação;3:Limite de Idade;4:Aposentação Compulsiva;"
        "5:Demissão;6:por mútuo acordo;7:Denúncia das partes;8:Rescisão pelos agentes;"
        "9:por outros motivos;");
    OpcBalSocFP2004Q11 = QStringLiteral("1:Caducidade;2:Mútuo acordo;3:Denúncia;4:Rescisão pelo contrato;5:Outros;");
    OpcBalSocFP2004Q13 = QStringLiteral(
        "1:Promoção;2:Promoção por mérito excepcional;3:Progressões;4:Reconversões;"
        "5:Reclassificações;");
    OpcBalSocFP2004Q14 = QStringLiteral(
        "1:Rígido;2:Flexível;3:Desfasado;4:Jornada Contínua;5:Turnos;"
        "6:Trabalhador Estudante;7:Assistência a descendentes;8:Tempo parcial;9:Isenção;");
    OpcBalSocFP2004Q15 = QStringLiteral(
        "1:Extraordinário diurno e noturno;2:Extraordinário compensação;"
        "3:Extraordinário acréscimo férias;4:Normal nocturno;"
        "5:Normal em dias de descanso complementar;6:Normal em dias de descanso semanal;"
        "7:Trabalho em dias feriados;");
    OpcBalSocFP2004Q16 = QStringLiteral(
        "1:Casamento;2:Maternidade e paternidade;3:Nascimento;4:Falecimento de familiar;"
        "5:Doença;6:Doença prolongada;7:Assistência a familiares;8:Trabalhador estudade;"
        "9:Por conta do períodode férias;10:Com perda de vencimento;"
        "11:Cumprimento de pena disciplinar;12:Injustificadas;13:Outras;");
    OpcBalSocFP2004Q17 = QStringLiteral("1:Total de dias de ausência;");
    OpcBalSocFP2004Q18 = QStringLiteral("1:por actividade sindical;2:por greve;");
    OpcBalSocFP2004Q26 = QStringLiteral("1:Acções Internas;2:Acções Externas;");
    OpcBalSocFP2004Q27 = QStringLiteral("1:Acções Internas;2:Acções Externas;");
    OpcBalSocFP2010Q01 = QStringLiteral(
        "1:Nomeação;2:Contrato p/ tempo indeterminado;"
        "3:Contrato de trabalho a termo certo / incerto;4:Prestação de serviços;"
        "5:Outras Situações;");
    OpcBalSocFP2010Q02 = OpcBalSocFP2004Q02;
    OpcBalSocFP2010Q03 = OpcBalSocFP2004Q03;
    OpcBalSocFP2010Q06 = OpcBalSocFP2004Q06;
    OpcBalSocFP2010Q14 = OpcBalSocFP2004Q14;
    OpcBalSocFP2010Q15 = OpcBalSocFP2004Q15;
    OpcBalSocFP2010Q16 = OpcBalSocFP2004Q16;
    OpcBalSocFP2010Q26 = OpcBalSocFP2004Q26;
}

bool LoadListaTrataDescontos(db::Connection& config)
{
    db::Recordset rs = config.query(QStringLiteral("SELECT ListaTrataDescontos FROM Configura ORDER BY NumRegisto LIMIT 1"));
    if (!rs.ok()) {
        showReadError(rs.error());
        return false;
    }
    const QString own = rs.eof() ? QString() : rs.field(QStringLiteral("ListaTrataDescontos")).toString();
    if (own.isEmpty())
        return true;
    QString names[32];
    QString list;
    for (int n = 0; n < 32; ++n) {
        const QString code = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!entryOf(own, code, &names[n]) && !entryOf(OpcTrataDescontosBase, code, &names[n]))
            names[n].clear();
        list += code + u':' + names[n] + u';';
    }
    for (int n = 0; n < 32; ++n)
        list += QString::number(50 + n) + QStringLiteral(":Retroactivos ") + names[n] + u';';
    OpcTrataDescontos = list;
    return true;
}

bool LoadTiposTempoRecolha(db::Connection& config)
{
    db::Recordset rs = config.query(QStringLiteral(
        "SELECT TipoTempR0, TipoTempRA, TipoTempR19, TipoTempR20, TipoTempR1, TipoTempR9, TipoTempR11, "
        "TipoTempR14, TipoTempR2, TipoTempR21, TipoTempR22 FROM Configura"));
    if (!rs.ok() || rs.eof())
        return false;
    SessionValues& s = gSession();
    auto text = [&rs](const char* column) { return rs.field(QLatin1String(column)).toString(); };
    s.TipoTempR0 = text("TipoTempR0");
    s.TipoTempRA = text("TipoTempRA");
    s.TipoTempR19 = text("TipoTempR19");
    s.TipoTempR20 = text("TipoTempR20");
    s.TipoTempR1 = text("TipoTempR1");
    s.TipoTempR9 = text("TipoTempR9");
    s.TipoTempR11 = text("TipoTempR11");
    s.TipoTempR14 = text("TipoTempR14");
    s.TipoTempR2 = text("TipoTempR2");
    s.TipoTempR21 = text("TipoTempR21");
    s.TipoTempR22 = text("TipoTempR22");
    return true;
}
