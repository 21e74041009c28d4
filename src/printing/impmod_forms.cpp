#include "printing/impmod_forms.h"

#include "common/ediv.h"
#include "common/session/installation_settings.h"
#include "common/text/text_pieces.h"
#include "printing/cprinter.h"

namespace printing {

namespace {

void font(cPrinter& p, double size, bool bold = false, bool italic = false, bool underline = false)
{
    p.PFont(QStringLiteral("Times New Roman"), size, bold, italic, underline);
}

// A 12-point label on line, then its 10-point value on a rule one line up.
void labelled(cPrinter& p, const QString& label, qint16 line, qint16 column, qint16 fieldColumn,
              const QString& value, qint16 width)
{
    font(p, 12);
    p.L(label, line, column);
    font(p, 10);
    ImpMod::PrintCampoSublinhado(p, qint16(line - 1), fieldColumn, value, width);
}

// A 12-point label, then a value split where it leaves a hole 6 mm high and
// holeWidth wide at that size (inside a word if need be): the part that fits
// on a rule beside the label, the rest on a full-width rule at restLine.
void labelledTwoLines(cPrinter& p, const QString& label, qint16 line, const QString& value, qint16 holeWidth,
                      qint16 fieldColumn, qint16 fieldWidth, qint16 restLine)
{
    font(p, 12);
    p.L(label, line, 15);
    QString rest;
    const QString first = p.FitMemoToHole(value, 6, holeWidth, rest, false, false, 0);
    font(p, 10);
    ImpMod::PrintCampoSublinhado(p, qint16(line - 1), fieldColumn, first, fieldWidth);
    ImpMod::PrintCampoSublinhado(p, restLine, 15, rest, 160);
}

// The forms' pen and brush: white brush, thin black pen.
void formFill(cPrinter& p) { p.PFill(1, 0, 0xFFFFFF, 0, 0.1); }

// A 4 mm box whose top lies 5 mm above its caption's line.
void checkBox(cPrinter& p, bool value, double captionLine, double column)
{
    p.PrintCheckBox(value, captionLine - 5, column, 4, 4, true, 1, 1, 1);
}

// The year " / " and the two-digit month of a date; empty when it is none.
QString yearMonth(const QString& date)
{
    const QDate d = textpieces::readDateTime(date).date();
    if (!d.isValid())
        return QString();
    return QString::number(d.year()) + QStringLiteral(" / ")
           + gEDiv().Zerar(QString::number(d.month()), qint16(2), QStringLiteral("0"));
}

}  // namespace

namespace ImpMod {

void PrintCampoSublinhado(cPrinter& Printer, qint16 Linha, qint16 Coluna, const QString& Texto, qint16 Largura)
{
    Printer.L(Texto, Linha, Coluna, double(Largura));
    Printer.PLine(Linha, Coluna, Linha, Coluna + Largura, 1);
}

void PrintCaracteresNosQuadrados(cPrinter& Printer, qint16 Linha, qint16 Coluna, const QString& Texto)
{
    for (qsizetype k = 0; k < Texto.size(); ++k)
        Printer.c(QString(Texto.at(k)), Linha, double(Coluna + 4 * k), double(Coluna + 4 * k + 4), {}, true);
}

void PrintFichaEntregaSuporteDigital(cPrinter& Printer, const QString& strAno, const QString& strNomeEmpresa,
                                     const QString& strNPC, const QString& strMorada, const QString& strContacto,
                                     const QString& strTelefone, const QString& strFax, const QString& strEmail,
                                     const QString& strFicheiroEmpresa, const QString& strFicheiroEstab,
                                     qint16 intRegistosEstab, const QString& strFicheiroTrab, qint16 intRegistosTrab,
                                     qint16 intDisquete, qint16 intCDROM, qint16 intTipoDisquete,
                                     qint16 intTipoCDROM, qint16 intDevolucao, const QString& strDataEmissao,
                                     const QString& strNumEmpresa, bool blnRAA)
{
    cPrinter& p = Printer;
    EDiv& e = gEDiv();
    formFill(p);

    font(p, 16, true);
    p.c(blnRAA ? QStringLiteral("OBSERVATÓRIO DO EMPREGO E FORMAÇÃO PROFISSIONAL")
               : QStringLiteral("MINISTÉRIO DA SEGURANÇA SOCIAL E DO TRABALHO"),
        18);
    font(p, 10);
    p.c(QStringLiteral("QUADRO DE PESSOAL / OUTUBRO"), 25);
    font(p, 14, true, false, true);
    p.c(QStringLiteral("Ficha de Entrega de Suporte Digital"), 32);
    font(p, 12, true);
    p.L(QStringLiteral("ANO :"), 38, 150);
    PrintCampoSublinhado(p, 37, 165, strAno, 14);

    p.PBox(38, 10, 170, 40, 1);
    p.c(QStringLiteral("IDENTIFICAÇÃO"), 45);
    font(p, 12);
    if (blnRAA)
        p.L(QStringLiteral("Número: ") + strNumEmpresa, 47, 12);
    labelled(p, QStringLiteral("1. Empresa : "), 53, 12, 35, strNomeEmpresa, 100);
    labelled(p, QStringLiteral("N.P.C. :"), 53, 138, 154, strNPC, 23);
    labelled(p, QStringLiteral("2. Endereço Postal : "), 61, 12, 48, strMorada, 129);
    labelled(p, QStringLiteral("3. Pessoa a contactar : "), 69, 12, 51, strContacto, 53);
    labelled(p, QStringLiteral("Tel. :"), 69, 105, 115, strTelefone, 20);
    labelled(p, QStringLiteral("Fax :"), 69, 140, 149, strFax, 28);
    labelled(p, QStringLiteral("Correio Electrónico :"), 75, 16, 52, strEmail, 125);

    p.PBox(90, 10, 170, 66, 1);
    font(p, 12, true);
    p.c(QStringLiteral("DADOS INFORMÁTICOS"), 97);
    font(p, 12);
    p.L(QStringLiteral("1. Identificação dos Ficheiros :"), 105, 12);
    labelled(p, QStringLiteral("1 - Empresa :"), 111, 22, 60, strFicheiroEmpresa, 50);
    const struct {
        QString label, file;
        qint16 records;
        qint16 line;
    } counted[] = {{QStringLiteral("2 - Estabelecimento :"), strFicheiroEstab, intRegistosEstab, 117},
                   {QStringLiteral("3 - Trabalhadores :"), strFicheiroTrab, intRegistosTrab, 123}};
    for (const auto& f : counted) {
        font(p, 12);
        p.L(f.label, f.line, 22);
        p.L(QStringLiteral("Nº de registos :"), f.line, 125);
        font(p, 10);
        PrintCampoSublinhado(p, qint16(f.line - 1), 60, f.file, 50);
        PrintCampoSublinhado(p, qint16(f.line - 1), 154, QString::number(f.records), 23);
    }

    font(p, 12);
    p.L(QStringLiteral("2. Tipo de Suporte Digital :"), 133, 12);
    font(p, 12, true);
    p.L(QStringLiteral("DISQUETE"), 139, 30);
    checkBox(p, e.IntToBool(intDisquete), 139, 55);
    p.L(QStringLiteral("CD-ROM"), 139, 80);
    checkBox(p, e.IntToBool(intCDROM), 139, 102);
    const bool disquete = intDisquete == 1;
    const bool cdrom = intCDROM == 1;
    font(p, 12);
    p.L(QStringLiteral("3 1/2 DD"), 146, 35);
    checkBox(p, disquete && intTipoDisquete == 1, 146, 55);
    p.L(QStringLiteral("650 MB"), 146, 85);
    checkBox(p, cdrom && intTipoCDROM == 1, 146, 102);
    p.L(QStringLiteral("3 1/2 HD"), 153, 35);
    checkBox(p, disquete && intTipoDisquete == 2, 153, 55);
    p.L(QStringLiteral("700 MB"), 153, 85);
    checkBox(p, cdrom && intTipoCDROM == 2, 153, 102);

    p.PBox(168, 10, 170, 20, 1);
    font(p, 12, true);
    p.L(QStringLiteral("Devolução dos suportes :"), 174, 12);
    font(p, 12);
    p.L(QStringLiteral("Pretende a devolução do(s) suporte(s) ?:"), 180, 12);
    font(p, 11);
    p.L(QStringLiteral("Não , autorizando o DETEFP à sua inutilização"), 180, 100);
    checkBox(p, intDevolucao != 1, 180, 93);
    p.L(QStringLiteral("Sim (Ler instruções do dossier , ponto 4)"), 186, 100);
    checkBox(p, intDevolucao == 1, 186, 93);

    font(p, 11, false, true);
    p.L(QStringLiteral("A Entidade Empregadora"), 201, 25);
    p.L(QStringLiteral("Recepção pelos Serviços"), 201, 119);
    p.L(e.GData(strDataEmissao), 211, 10);
    p.PLine(210, 35, 210, 80, 1);
    p.L(QStringLiteral("___/___/___"), 211, 100);
    p.PLine(210, 125, 210, 170, 1);

    font(p, 10);
    p.M(QStringLiteral("ATENÇÃO : a recepção efectuada pelos Serviços comprovada pela presente ficha, não garante por "
                       "si só, o cumprimento do estabelecido quanto à validade da informação. Leia atentamente o "
                       "Informativo genérico (ponto 1 do Capítulo A) do Dossier de Especificações Técnicas."),
        231, 11, 18.0, 168.0, 11, false, 6.0, true);
    p.PBox(231, 10, 170, 20, 1);
}

void PrintFormularioIRCT(cPrinter& Printer, const QString& strNomeEmpresa, const QString& strNPC,
                         const QString& strMorada, const QString& strResponsavel, const QString& strTelefone,
                         const QString& strFax, const QString& strEmail, const QString& strAssociacao1,
                         const QString& strAssociacao2, const QString& strAssociacao3,
                         const QString& strDesignacaoIRCT, const QString& strOutorgantes1,
                         const QString& strOutorgantes2, const QString& strSindicatos1,
                         const QString& strSindicatos2, const QString& strNumeroBTE, const QString& strDataBTE,
                         const QString& strDataEficacia, const QString& strCAE1, const QString& strCAE2,
                         const QString& strCAE3, const QString& strCAE4, const QString& strConcelho1,
                         const QString& strConcelho2, const QString& strConcelho3)
{
    cPrinter& p = Printer;
    EDiv& e = gEDiv();
    formFill(p);
    const double mx = p.MX();
    // A justified memo in the form's box at (line, column).
    auto note = [&p](const QString& text, double line, double column, OptMm height) {
        p.M(text, line, column, height, 160.0, 11, false, {}, true);
    };

    font(p, 16, true);
    p.c(QStringLiteral("QUADRO DE PESSOAL"), 18);
    font(p, 10);
    p.c(QStringLiteral("CÓDIGO DO INSTRUMENTO DE REGULAMENTAÇÃO COLECTIVA DE TRABALHO (IRCT)"), 25, 0.0, mx);
    p.PBox(30, 10, 170, 7, 1);
    font(p, 12, true, true);
    p.c(QStringLiteral("Atenção: preencha um formulário para cada IRCT aplicável na empresa"), 35, 10.0, 170.0);

    p.PBox(39, 10, 170, 40, 1);
    font(p, 10, true);
    p.L(QStringLiteral("1."), 45, 11);
    font(p, 10, true, false, true);
    p.L(QStringLiteral("IDENTIFICAÇÃO DA EMPRESA"), 45, 15);
    labelled(p, QStringLiteral("Nome "), 53, 15, 27, strNomeEmpresa, 105);
    labelled(p, QStringLiteral("NPC "), 53, 140, 150, strNPC, 25);
    labelledTwoLines(p, QStringLiteral("Morada (para envio de documentação)"), 59, strMorada, 105, 83, 92, 64);
    labelled(p, QStringLiteral("Resposável pelo pedido"), 71, 15, 60, strResponsavel, 115);
    labelled(p, QStringLiteral("Telef."), 77, 15, 27, strTelefone, 30);
    labelled(p, QStringLiteral("Fax"), 77, 62, 70, strFax, 35);
    labelled(p, QStringLiteral("Email"), 77, 110, 122, strEmail, 53);

    p.PBox(82, 10, 170, 30, 1);
    font(p, 10, true);
    p.L(QStringLiteral("2."), 88, 11);
    font(p, 10, true, false, true);
    p.L(QStringLiteral("ASSOCIAÇÕES PATRONAIS"), 88, 15);
    font(p, 10, true);
    p.L(QStringLiteral("em que está inscrito"), 88, 62);
    const QString associacoes[] = {strAssociacao1, strAssociacao2, strAssociacao3};
    const QString letras[] = {QStringLiteral("a) "), QStringLiteral("b) "), QStringLiteral("c) ")};
    for (int k = 0; k < 3; ++k)
        labelled(p, letras[k], qint16(96 + 6 * k), 15, 22, associacoes[k], 153);

    p.PBox(119, 10, 170, 127, 1);
    font(p, 10, true);
    p.L(QStringLiteral("3."), 125, 11);
    font(p, 10, true, false, true);
    p.L(QStringLiteral("INSTRUMENTO RE REGULAMENTAÇÃO COLECTIVA DE TRABALHO"), 125, 15);
    font(p, 10, true);
    p.L(QStringLiteral("*"), 125, 135);
    labelledTwoLines(p, QStringLiteral("Designação do IRCT"), 133, strDesignacaoIRCT, 125, 55, 120, 138);
    labelled(p, QStringLiteral("Assoc.(s)/Empresa"), 147, 15, 50, strOutorgantes1, 125);
    labelled(p, QStringLiteral("(outorgantes)"), 153, 15, 40, strOutorgantes2, 135);
    labelled(p, QStringLiteral("Sindicato(s)"), 161, 15, 40, strSindicatos1, 135);
    labelled(p, QStringLiteral("(outorgantes)"), 167, 15, 40, strSindicatos2, 135);
    p.L(QStringLiteral("Publicação no Boletim do Trab. e Emprego (BTE) ou no \"Jornal Oficial da Região Autónoma\", nº "),
        175, 15);
    PrintCampoSublinhado(p, 174, 151, strNumeroBTE, 10);
    p.L(QStringLiteral("de"), 181, 15);
    PrintCampoSublinhado(p, 180, 20, e.GData(strDataBTE), 22);
    p.L(QStringLiteral("Data de início de eficácia da última tabela salarial "), 187, 15);
    PrintCampoSublinhado(p, 186, 85, yearMonth(strDataEficacia), 15);
    note(QStringLiteral("Atenção : se a empresa exercer actividades económicas cujos códigos CAE (Classificação das "
                        "Actividades Económicas) se iniciem pelos dígitos 156 ou 157 ")
             + QStringLiteral("(Ins. de moagens); 17 (Fáb. têxteis); 20 (Ind. da madeira); 361 (Fáb. de mobiliário) "
                              "e 55 (Alogamento e restauração - excepto CAE 555 ), indique relativamente ")
             + QStringLiteral(" aos trabalhadores abrangidos pelo IRCT acima mencionado os códigos da(s) "
                              "actividade(s) económica(s) dos estabelecimentos onde os trabalhadores se localizam."),
         192, 15, 20.0);
    const QString caes[] = {strCAE1, strCAE2, strCAE3, strCAE4};
    for (int k = 0; k < 4; ++k) {
        p.L(QStringLiteral("Cod. CAE :"), 218, 15 + 40 * k);
        PrintCaracteresNosQuadrados(p, 218, qint16(33 + 40 * k),
                                    e.Zerar(caes[k].trimmed(), qint16(5), QStringLiteral(" ")));
    }
    note(QStringLiteral("No caso do código CAE se 55 (excepto 555), indique também a designação do(s) Concelho(s) "
                        "do(s) estabelecimento(s):"),
         223, 15, {});
    const QString concelhos[] = {strConcelho1, strConcelho2, strConcelho3};
    for (int k = 0; k < 3; ++k)
        PrintCampoSublinhado(p, qint16(233 + 5 * k), 15, concelhos[k], 160);
    note(QStringLiteral("* - Se o IRCT aplicado revestir a natureza de Portaria de Regulamentação de Trabalho não há "
                        "lugar à indicação de partes outorgantes."),
         250, 15, 10.0);
    note(QStringLiteral("- No caso da aplicação de uma Portaria de Extensão (PE) ou Acordo de Adesão (AA) deverá "
                        "indicar o IRCT a partir do qual foi elaborada a referida")
             + QStringLiteral(" Portaria ou Acordo. Indique também, para além dos elementos referidos nesta ficha, a "
                              "data de publicação da PE ou do AA no Boletim do Trabalho e Emprego."),
         260, 15, 20.0);
    p.PLine(280, 10, 280, 180, 1);
    p.c(QStringLiteral("DEPARTAMENTO DE ESTATÍSTICA DO TRABALHO, EMPREGO E FORMAÇÃO PROFISSIONAL DO MTS"), 286, 0.0,
        mx);
    p.c(installation::statisticsDepartmentContact(), 290, 0.0, mx);
}

}  // namespace ImpMod

}  // namespace printing
