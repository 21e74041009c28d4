#include "printing_fixture.h"

#include "printing/impmod_forms.h"

#include <array>

using namespace printing;
using printtest::mm;

namespace {

struct Delivery {
    qint16 disquete = 1, cdrom = 0, tipoDisquete = 2, tipoCdrom = 0, devolucao = 0, registosEstab = 3;
    QString morada = QStringLiteral("Rua das Flores, 12 - 1200-195 Lisboa");
    QString numEmpresa = QStringLiteral("4711");
    bool raa = false;
};

class RosterForms : public printtest::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        started(nullptr, QStringLiteral("Quadro de Pessoal"));
        printer.setPrintPageNumbers(false);
    }
    PageDocument& doc() { return printer.VSPrinter(); }

    void delivery(const Delivery& v)
    {
        ImpMod::PrintFichaEntregaSuporteDigital(
            printer, QStringLiteral("2010"), QStringLiteral("Empresa de Demonstração, Lda"),
            QStringLiteral("501234567"), v.morada, QStringLiteral("Ana Pereira"), QStringLiteral("213 456 789"),
            QStringLiteral("213 456 780"), QStringLiteral("rh@demo.pt"), QStringLiteral("EMP2010.TXT"),
            QStringLiteral("EST2010.TXT"), v.registosEstab, QStringLiteral("TRAB2010.TXT"), 2000, v.disquete,
            v.cdrom, v.tipoDisquete, v.tipoCdrom, v.devolucao, QStringLiteral("2010-11-15"), v.numEmpresa, v.raa);
    }

    void irct(const QString& morada, const QString& cae1, const QString& eficacia)
    {
        ImpMod::PrintFormularioIRCT(
            printer, QStringLiteral("Empresa de Demonstração, Lda"), QStringLiteral("501234567"), morada,
            QStringLiteral("Ana Pereira"), QStringLiteral("213 456 789"), QStringLiteral("213 456 780"),
            QStringLiteral("rh@demo.pt"), QStringLiteral("Associação Comercial de Lisboa"), QString(), QString(),
            QStringLiteral("Contrato colectivo de trabalho entre a Associação dos Industriais de Hotelaria e "
                           "Restauração do Centro e a FESAHT"),
            QStringLiteral("AIHSA"), QString(), QStringLiteral("FESAHT"), QString(), QStringLiteral("23"),
            QStringLiteral("2008-06-22"), eficacia, cae1, QString(), QStringLiteral("55111"), QString(),
            QStringLiteral("Lisboa"), QString(), QString());
    }

    // A text whose lower edge stands on line, its left edge at column.
    const PageItem* textAt(const QString& text, double line, double column)
    {
        for (const PageItem& i : doc().page(1).items)
            if (i.kind == PageItem::Kind::Text && i.text == text && qAbs(mm(i.rect.bottom()) - line) < 0.01
                && qAbs(mm(i.rect.left() - doc().marginLeft) - column) < 0.01)
                return &i;
        return nullptr;
    }
    bool anyText(const std::function<bool(const QString&)>& test)
    {
        for (const PageItem& i : doc().page(1).items)
            if (i.kind == PageItem::Kind::Text && test(i.text))
                return true;
        return false;
    }
    // The cross of the 4 mm box of the caption on captionLine at column.
    bool crossed(double captionLine, double column)
    {
        for (const PageItem& i : doc().page(1).items)
            if (i.kind == PageItem::Kind::Line && qAbs(mm(i.line.x1() - doc().marginLeft) - (column + 1)) < 0.01
                && qAbs(mm(i.line.y1()) - (captionLine - 4)) < 0.01)
                return true;
        return false;
    }
    bool ruleFrom(double line, double from, double to)
    {
        for (const PageItem& i : doc().page(1).items)
            if (i.kind == PageItem::Kind::Line && qAbs(mm(i.line.y1()) - line) < 0.01
                && qAbs(mm(i.line.y2()) - line) < 0.01 && qAbs(mm(i.line.x1() - doc().marginLeft) - from) < 0.01
                && qAbs(mm(i.line.x2() - doc().marginLeft) - to) < 0.01)
                return true;
        return false;
    }
};

TEST_F(RosterForms, DeliveryFormPageMatchesItsReference)
{
    delivery(Delivery());
    printer.Show(false);
    printtest::expectPageMatchesReference(preview().doc, 1, QStringLiteral("delivery_form"));
}

TEST_F(RosterForms, DeliveryFormHeadingAndCompanyNumber)
{
    Delivery national;
    delivery(national);
    EXPECT_NE(textItem(doc(), 1, QStringLiteral("MINISTÉRIO DA SEGURANÇA SOCIAL E DO TRABALHO")), nullptr);
    EXPECT_FALSE(anyText([](const QString& t) { return t.startsWith(QStringLiteral("Número")); }));

    printer.PNP();
    Delivery regional;
    regional.raa = true;
    regional.numEmpresa.clear();
    delivery(regional);
    bool alone = false;
    bool heading = false;
    for (const PageItem& i : doc().page(2).items) {
        alone = alone || (i.text == QStringLiteral("Número: ") && qAbs(mm(i.rect.bottom()) - 47) < 0.01);
        heading = heading || i.text == QStringLiteral("OBSERVATÓRIO DO EMPREGO E FORMAÇÃO PROFISSIONAL");
    }
    EXPECT_TRUE(alone);
    EXPECT_TRUE(heading);
}

TEST_F(RosterForms, DeliveryFormCrossesTheChosenBoxes)
{
    struct Case {
        const char* name;
        qint16 disquete, cdrom, tipoDisquete, tipoCdrom, devolucao;
        // DISQUETE, CD-ROM, 3 1/2 DD, 650 MB, 3 1/2 HD, 700 MB, Não, Sim
        std::array<bool, 8> crosses;
    };
    const Case cases[] = {
        {"diskette 3½ HD, no return", 1, 0, 2, 0, 0, {true, false, false, false, true, false, true, false}},
        {"CD-ROM 650 MB, return asked", 0, 1, 0, 1, 1, {false, true, false, true, false, false, false, true}},
        {"no diskette whatever its kind", 0, 1, 1, 2, 2, {false, true, false, false, false, true, true, false}},
    };
    const std::array<std::pair<double, double>, 8> boxes = {
        {{139, 55}, {139, 102}, {146, 55}, {146, 102}, {153, 55}, {153, 102}, {180, 93}, {186, 93}}};
    for (const Case& c : cases) {
        printer.PNP();
        doc().clear();
        doc().startDoc();
        Delivery v;
        v.disquete = c.disquete;
        v.cdrom = c.cdrom;
        v.tipoDisquete = c.tipoDisquete;
        v.tipoCdrom = c.tipoCdrom;
        v.devolucao = c.devolucao;
        delivery(v);
        for (size_t k = 0; k < boxes.size(); ++k)
            EXPECT_EQ(crossed(boxes[k].first, boxes[k].second), c.crosses[k]) << c.name << " box " << k;
    }
}

TEST_F(RosterForms, DeliveryFormEmptyValuesKeepTheirRules)
{
    Delivery v;
    v.registosEstab = 0;
    v.morada.clear();
    delivery(v);
    EXPECT_NE(textAt(QStringLiteral("0"), 116, 154), nullptr);
    EXPECT_TRUE(ruleFrom(116, 154, 177));
    EXPECT_TRUE(ruleFrom(60, 48, 177));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(RosterForms, IrctFormPageMatchesItsReference)
{
    irct(QStringLiteral("Avenida da República, 25 - 3.º esquerdo - 1050-186 Lisboa"), QStringLiteral("5530"),
         QStringLiteral("2009-03-01"));
    printer.Show(false);
    printtest::expectPageMatchesReference(preview().doc, 1, QStringLiteral("irct_form"));
}

TEST_F(RosterForms, IrctFormCodesInCellsAndPayTableMonth)
{
    irct(QStringLiteral("Rua A, 1"), QStringLiteral("5530"), QStringLiteral("2009-03-15"));
    const char* cells[] = {" ", "5", "5", "3", "0"};
    for (int k = 0; k < 5; ++k) {
        const PageItem* cell = textAt(QString::fromLatin1(cells[k]), 218, 33 + 4 * k);
        ASSERT_NE(cell, nullptr) << k;
        EXPECT_NEAR(mm(cell->rect.width()), 4, 0.01);
    }
    EXPECT_NE(textAt(QStringLiteral("2009 / 03"), 186, 85), nullptr);
    // The form's own texts, as the authority's form has them.
    EXPECT_NE(textItem(doc(), 1, QStringLiteral("INSTRUMENTO RE REGULAMENTAÇÃO COLECTIVA DE TRABALHO")), nullptr);
    EXPECT_NE(textItem(doc(), 1, QStringLiteral("Resposável pelo pedido")), nullptr);
    EXPECT_TRUE(anyText([](const QString& t) { return t.contains(QStringLiteral("(Alogamento e restauração")); }));
    // Empty association and municipality values keep their rules.
    EXPECT_TRUE(ruleFrom(101, 22, 175));
    EXPECT_TRUE(ruleFrom(238, 15, 175));
}

TEST_F(RosterForms, IrctFormLongCodeAddressAndUnreadableDate)
{
    const QString morada = QStringLiteral(
        "Urbanização da Quinta do Moinho de Vento, Lote 27, Rua Professor Doutor Egas Moniz, 2.º direito, "
        "2795-150 Linda-a-Velha");
    irct(morada, QStringLiteral("5530123"), QStringLiteral("sem data"));
    const PageItem* last = textAt(QStringLiteral("3"), 218, 57);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(mm(last->rect.right() - doc().marginLeft), 61, 0.01);
    // The rest of the address continues on line 64, from the next character.
    QString first, rest;
    for (const PageItem& i : doc().page(1).items) {
        if (i.kind != PageItem::Kind::Text)
            continue;
        if (qAbs(mm(i.rect.bottom()) - 58) < 0.01 && qAbs(mm(i.rect.left() - doc().marginLeft) - 83) < 0.01)
            first = i.text;
        if (qAbs(mm(i.rect.bottom()) - 64) < 0.01 && qAbs(mm(i.rect.left() - doc().marginLeft) - 15) < 0.01)
            rest = i.text;
    }
    EXPECT_FALSE(rest.isEmpty());
    EXPECT_TRUE(morada.startsWith(first.endsWith(QLatin1String("...")) ? first.chopped(3) : first));
    EXPECT_TRUE(morada.endsWith(rest));
    // An unreadable date leaves its field empty and the form goes on to its end.
    EXPECT_NE(textAt(QString(), 186, 85), nullptr);
    EXPECT_NE(textItem(doc(), 1,
                       QStringLiteral("DEPARTAMENTO DE ESTATÍSTICA DO TRABALHO, EMPREGO E FORMAÇÃO PROFISSIONAL DO MTS")),
              nullptr);
}

}  // namespace
