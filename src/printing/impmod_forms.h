#pragma once

#include <QString>

namespace printing {

class cPrinter;

// The staff roster's two paper forms for the labour statistics authority,
// each drawn on the current page of a print job, and their helpers.
namespace ImpMod {

// Texto on a rule Largura mm long, cut to it with "...".
void PrintCampoSublinhado(cPrinter& Printer, qint16 Linha, qint16 Coluna, const QString& Texto, qint16 Largura);
// One character of Texto per 4 mm cell from Coluna.
void PrintCaracteresNosQuadrados(cPrinter& Printer, qint16 Linha, qint16 Coluna, const QString& Texto);

// The delivery form of the roster's electronic files. intDisquete and
// intCDROM are 0 or 1; the kinds 1 (3½ DD, 650 MB) or 2 (3½ HD, 700 MB);
// intDevolucao 1 asks the supports back. blnRAA: the regional model.
void PrintFichaEntregaSuporteDigital(cPrinter& Printer, const QString& strAno, const QString& strNomeEmpresa,
                                     const QString& strNPC, const QString& strMorada, const QString& strContacto,
                                     const QString& strTelefone, const QString& strFax, const QString& strEmail,
                                     const QString& strFicheiroEmpresa, const QString& strFicheiroEstab,
                                     qint16 intRegistosEstab, const QString& strFicheiroTrab, qint16 intRegistosTrab,
                                     qint16 intDisquete, qint16 intCDROM, qint16 intTipoDisquete,
                                     qint16 intTipoCDROM, qint16 intDevolucao, const QString& strDataEmissao,
                                     const QString& strNumEmpresa, bool blnRAA);

// The form of one collective labour agreement (IRCT). Dates are texts as
// stored or typed; one that is no date leaves its field empty.
void PrintFormularioIRCT(cPrinter& Printer, const QString& strNomeEmpresa, const QString& strNPC,
                         const QString& strMorada, const QString& strResponsavel, const QString& strTelefone,
                         const QString& strFax, const QString& strEmail, const QString& strAssociacao1,
                         const QString& strAssociacao2, const QString& strAssociacao3,
                         const QString& strDesignacaoIRCT, const QString& strOutorgantes1,
                         const QString& strOutorgantes2, const QString& strSindicatos1,
                         const QString& strSindicatos2, const QString& strNumeroBTE, const QString& strDataBTE,
                         const QString& strDataEficacia, const QString& strCAE1, const QString& strCAE2,
                         const QString& strCAE3, const QString& strCAE4, const QString& strConcelho1,
                         const QString& strConcelho2, const QString& strConcelho3);

}  // namespace ImpMod

}  // namespace printing
