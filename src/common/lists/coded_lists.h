#pragma once

#include "platform/db/connection.h"

#include <QString>

// The program's coded option lists ("code:description;" entries), shared by
// the whole program. InitListasOpcoes fills every one of them; afterwards only
// LoadListaTrataDescontos changes one (the deduction names).

// general lists
extern QString OpcSimNao;
extern QString OpcMeses;
extern QString OpcAnos;
extern QString OpcSexo;
extern QString OpcDiasSemana;
extern QString OpcDiasDescanso;
extern QString OpcEstadoCivil;
extern QString OpcUnidadesTempo;

// payroll and processing
extern QString OpcTrataRemuneracoes;
extern QString OpcTrataDescontos;
extern QString OpcTrataDescontosBase;
extern QString OpcProveniencia;
extern QString OpcSujeito;
extern QString OpcFormulasRecolha;
extern QString OpcTipoValorFormula;
extern QString OpcTipoQuantidadeFormula;
extern QString OpcAfectaRecap;
extern QString OpcDiasSeguidos;
extern QString OpcAnoPeriodoFerias;
extern QString OpcTiposFolha;
extern QString OpcMeioTransporte;
extern QString OpcDestinoDeslocacao;
extern QString OpcTipoSituacao;
extern QString OpcTipoCarreira;
extern QString OpcTipoMovIntegracao;
extern QString OpcCategoriaFormador;

// personnel file, tax and documents
extern QString OpcPensionista;
extern QString OpcTitularesRendimento;
extern QString OpcDeficientesIRS;
extern QString OpcRemCargoEsc;
extern QString OpcFormaPagamento;
extern QString OpcRegiaoIRS;
extern QString OpcModeloEuro;
extern QString OpcTamanhoFolha;
extern QString OpcTipoObjecto;
extern QString OpcTipoAgenda;
extern QString OpcSitAgenda;
extern QString OpcTipoPromocao;
extern QString OpcClassQualitativa;
extern QString OpcTipoLouvor;
extern QString OpcBeneficiarioADSE;
extern QString OpcLocalAcidente;
extern QString OpcTipoAcidente;
extern QString OpcTipoIncapacidade;
extern QString OpcTipoActMedicina;
extern QString OpcTipoAccaoFormacao;
extern QString OpcMotivoSaida;
extern QString OpcSitAccaoDisciplinar;
extern QString OpcOcorrenciaAdmissao;
extern QString OpcTipoPessoalQuadro;
extern QString OpcTipoContagem;
extern QString OpcReferenteContagem;

// public-sector social balance rows, 2004
extern QString OpcBalSocFP2004Q01;
extern QString OpcBalSocFP2004Q02;
extern QString OpcBalSocFP2004Q03;
extern QString OpcBalSocFP2004Q04;
extern QString OpcBalSocFP2004Q05;
extern QString OpcBalSocFP2004Q06;
extern QString OpcBalSocFP2004Q07;
extern QString OpcBalSocFP2004Q08;
extern QString OpcBalSocFP2004Q09;
extern QString OpcBalSocFP2004Q10;
extern QString OpcBalSocFP2004Q11;
extern QString OpcBalSocFP2004Q13;
extern QString OpcBalSocFP2004Q14;
extern QString OpcBalSocFP2004Q15;
extern QString OpcBalSocFP2004Q16;
extern QString OpcBalSocFP2004Q17;
extern QString OpcBalSocFP2004Q18;
extern QString OpcBalSocFP2004Q26;
extern QString OpcBalSocFP2004Q27;

// public-sector social balance rows, 2010
extern QString OpcBalSocFP2010Q01;
extern QString OpcBalSocFP2010Q02;
extern QString OpcBalSocFP2010Q03;
extern QString OpcBalSocFP2010Q04;
extern QString OpcBalSocFP2010Q05;
extern QString OpcBalSocFP2010Q06;
extern QString OpcBalSocFP2010Q07;
extern QString OpcBalSocFP2010Q08;
extern QString OpcBalSocFP2010Q09;
extern QString OpcBalSocFP2010Q10;
extern QString OpcBalSocFP2010Q11;
extern QString OpcBalSocFP2010Q13;
extern QString OpcBalSocFP2010Q14;
extern QString OpcBalSocFP2010Q15;
extern QString OpcBalSocFP2010Q16;
extern QString OpcBalSocFP2010Q17;
extern QString OpcBalSocFP2010Q18;
extern QString OpcBalSocFP2010Q26;
extern QString OpcBalSocFP2010Q27;
// Fills every list, replacing what it held. The deduction names return to
// their defaults; their base copy is taken only while it is blank. The
// formula list takes the time types as the session holds them now.
void InitListasOpcoes();

// Rebuilds OpcTrataDescontos from the company's own deduction names
// (Configura.ListaTrataDescontos of the configuration database): codes "00"
// to "31" named by the company's list or else by the base copy, then "50" to
// "81" as "Retroactivos " and the name of the code 50 lower. An empty setting
// leaves the list as it is. When the setting cannot be read, shows the error
// and leaves the list as it is (false).
bool LoadListaTrataDescontos(db::Connection& config);

// Reads the formula time types (TipoTempR0 ... TipoTempR22) of the
// configuration database's Configura into the session values; false, and
// the values untouched, when they cannot be read.
bool LoadTiposTempoRecolha(db::Connection& config);
