#include "common/widgets/ediv_widgets.h"
#include "common/widgets/form_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A money control as the input controls offer it to these routines.
class MoneyBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Decimais MEMBER decimais)
    Q_PROPERTY(int Comprimento MEMBER comprimento)
    Q_PROPERTY(QString Valor MEMBER valor)
public:
    using QLineEdit::QLineEdit;
    int decimais = 0;
    int comprimento = 0;
    QString valor;
};

template <typename W>
W* add(QWidget* parent, const char* name, const char* tag = "")
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setProperty("Tag", QString::fromUtf8(tag));
    return w;
}

// The control's own switch, whatever its containers say.
bool ownEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

TEST(FormHelpers, ControlEnterFiltersKeysAndMovesTheFocus)
{
    QWidget form;
    auto* first = add<QLineEdit>(&form, "txtPrimeiro", "1");
    auto* second = add<QLineEdit>(&form, "txtSegundo", "2");
    QWidget::setTabOrder(first, second);
    form.show();
    QApplication::setActiveWindow(&form);
    first->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());

    qint16 key = 39;
    EDivWidgets::ControlEnter(key, QStringLiteral("3"));
    EXPECT_EQ(key, 96);
    EXPECT_TRUE(first->hasFocus());

    for (qint16 accent : {126, 180, 96, 94, 168}) {
        key = accent;
        EDivWidgets::ControlEnter(key, QString());
        EXPECT_EQ(key, 0) << accent;
    }
    key = 13;
    EDivWidgets::ControlEnter(key, QStringLiteral("abc"));
    EXPECT_EQ(key, 13);
    EXPECT_TRUE(first->hasFocus());

    key = 13;
    EDivWidgets::ControlEnter(key, QStringLiteral("3"));
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(second->hasFocus());

    key = 27;
    EDivWidgets::ControlEnter(key, QStringLiteral("0"));
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(first->hasFocus());

    key = 65;
    EDivWidgets::ControlEnter(key, QStringLiteral("1"));
    EXPECT_EQ(key, 65);
}

TEST(FormHelpers, WindowWideEditSwitchFollowsTheNames)
{
    QWidget form;
    auto* txtEmpty = add<QLineEdit>(&form, "txtNome");
    auto* txtTag2 = add<QLineEdit>(&form, "txtCodigo", "2");
    auto* upper = add<QLineEdit>(&form, "TXTMaiusculas");
    auto* list = add<QTreeWidget>(&form, "lvwLista");
    auto* deci = add<QLineEdit>(&form, "deciTaxa");
    auto* tabs = add<QTabWidget>(&form, "SSTabPaginas");
    auto* cancel = add<QPushButton>(&form, "cmdCancelar", "5");
    auto* check = add<QCheckBox>(&form, "chkActivo");
    auto* money = add<MoneyBox>(&form, "evalValor", "1");
    auto* other = add<QLabel>(&form, "imgLogo");

    SetFormControlsEnabled(&form, false);
    EXPECT_FALSE(ownEnabled(txtEmpty));
    EXPECT_TRUE(ownEnabled(txtTag2));
    EXPECT_TRUE(ownEnabled(upper));
    EXPECT_TRUE(ownEnabled(list));
    EXPECT_FALSE(ownEnabled(deci));
    EXPECT_FALSE(ownEnabled(tabs));
    EXPECT_TRUE(ownEnabled(cancel));
    EXPECT_FALSE(ownEnabled(check));
    EXPECT_FALSE(ownEnabled(money));
    EXPECT_TRUE(ownEnabled(other));

    SetFormControlsEnabled(&form, true);
    EXPECT_TRUE(ownEnabled(txtEmpty));
    EXPECT_FALSE(ownEnabled(deci));  // the decimal control stays off
    EXPECT_TRUE(ownEnabled(tabs));
    SetFormControlsEnabled(nullptr, true);
}

TEST(FormHelpers, EnableFrameWorksInsideOneContainer)
{
    QWidget form;
    auto* frame = add<QGroupBox>(&form, "fraDados");
    auto* inside = add<QLineEdit>(frame, "txtDentro");
    auto* kept = add<QLineEdit>(frame, "txtFixo", "0");
    auto* close = add<QPushButton>(frame, "cmdFechar");
    auto* nested = add<QGroupBox>(frame, "fraInterior");
    auto* deep = add<QCheckBox>(nested, "chkFundo");
    auto* outside = add<QLineEdit>(&form, "txtFora");

    EDivWidgets::EnableFrame(&form, frame, false, false);
    EXPECT_FALSE(ownEnabled(inside));
    EXPECT_TRUE(ownEnabled(kept));
    EXPECT_TRUE(ownEnabled(close));
    EXPECT_TRUE(ownEnabled(nested));
    EXPECT_TRUE(ownEnabled(deep));
    EXPECT_TRUE(ownEnabled(outside));

    EDivWidgets::EnableFrame(&form, frame, false, true);
    EXPECT_TRUE(ownEnabled(nested));  // containers themselves are never switched
    EXPECT_FALSE(ownEnabled(deep));

    // Controls on a tab page belong to the tab control.
    auto* tabs = add<QTabWidget>(&form, "sstabFichas");
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Pagina1"));
    tabs->addTab(page, QStringLiteral("1"));
    auto* onPage = add<QLineEdit>(page, "txtPagina");
    EXPECT_EQ(EDivWidgets::ContainerOf(onPage, &form), tabs);
    EDivWidgets::EnableFrame(&form, tabs, false);
    EXPECT_FALSE(ownEnabled(onPage));

    deep->setEnabled(false);
    nested->setEnabled(false);
    frame->setEnabled(false);
    EDivWidgets::EnableControlContainer(&form, deep);
    EXPECT_TRUE(ownEnabled(deep));
    EXPECT_TRUE(ownEnabled(nested));
    EXPECT_FALSE(ownEnabled(frame));  // the outermost container is left
}

TEST(FormHelpers, InputControlSettingsByName)
{
    QWidget form;
    auto* a = add<MoneyBox>(&form, "evalA");
    auto* b = add<MoneyBox>(&form, "evalB");
    auto* todos = add<MoneyBox>(&form, "todos");
    EXPECT_TRUE(EDivWidgets::SetCasasDecimaisEmValores(&form, 4));
    EXPECT_EQ(a->decimais, 4);
    EXPECT_EQ(b->comprimento, 18);
    EXPECT_EQ(todos->decimais, 0);
    EXPECT_TRUE(EDivWidgets::SetCasasDecimaisEmValores(&form, 2, QStringLiteral("todos"), 10));
    EXPECT_EQ(todos->decimais, 2);
    EXPECT_EQ(todos->comprimento, 10);
    EXPECT_EQ(a->decimais, 4);
    add<QLineEdit>(&form, "evalSemPropriedades");
    EXPECT_FALSE(EDivWidgets::SetCasasDecimaisEmValores(&form, 2));

    b->valor = QStringLiteral("12.50");
    b->setProperty("Tag", QStringLiteral("x"));
    auto* t = add<QLineEdit>(&form, "txtNome");
    t->setText(QStringLiteral("Ana"));
    auto* c = add<QCheckBox>(&form, "chkSim");
    c->setChecked(true);
    auto* o = add<QRadioButton>(&form, "optNao");
    EXPECT_EQ(EDivWidgets::CreateCheckSumForm(&form, QStringLiteral("evalA,todos")), QStringLiteral("12.50Ana1False"));
    EXPECT_EQ(EDivWidgets::CreateCheckSumForm(&form, QStringLiteral("EVAL")), QStringLiteral("Ana1False"));
    EXPECT_EQ(EDivWidgets::CreateCheckSumForm(&form, QStringLiteral("eval,")), QString());
    o->setChecked(true);
    EXPECT_EQ(EDivWidgets::CreateCheckSumForm(&form, QStringLiteral("eval")), QStringLiteral("Ana1True"));
}

TEST(FormHelpers, CentringAndTabIndexes)
{
    QWidget parent;
    parent.setGeometry(100, 100, 400, 200);
    QWidget child;
    child.resize(200, 300);
    EDivWidgets::CenterForm(&child, &parent);
    EXPECT_EQ(child.frameGeometry().top(), parent.frameGeometry().top());
    EXPECT_EQ(child.frameGeometry().left(), parent.frameGeometry().left() + 100);

    QWidget form;
    auto* v1 = add<MoneyBox>(&form, "evalUm");
    auto* v2 = add<MoneyBox>(&form, "evalDois");
    auto* off = add<MoneyBox>(&form, "evalDesligado");
    auto* zero = add<MoneyBox>(&form, "evalZero", "0");
    off->setEnabled(false);
    QWidget::setTabOrder(v1, v2);
    QWidget::setTabOrder(v2, off);
    QWidget::setTabOrder(off, zero);
    EXPECT_EQ(EDivWidgets::TabIndex(v1, &form), 0);
    EXPECT_EQ(EDivWidgets::GetControlDisponivel(&form, 0, 10, 1, QStringLiteral("eval")), v1);
    EXPECT_EQ(EDivWidgets::GetControlDisponivel(&form, 0, 10, 2, QStringLiteral("eval")), v2);
    EXPECT_EQ(EDivWidgets::GetControlDisponivel(&form, 0, 0, 2, QStringLiteral("eval")), nullptr);
    EXPECT_EQ(EDivWidgets::GetControlDisponivel(&form, 0, 10, 3, QStringLiteral("eval")), nullptr);

    EXPECT_FALSE(EDivWidgets::ControlIsArray(v1));
    v1->setProperty("Index", 2);
    EXPECT_TRUE(EDivWidgets::ControlIsArray(v1));
}

TEST(FormHelpers, SelectAndKeyPresses)
{
    QWidget form;
    auto* field = add<QLineEdit>(&form, "txtCampo");
    field->setText(QStringLiteral("abcdef"));
    field->setCursorPosition(0);
    form.show();
    QApplication::setActiveWindow(&form);
    EDivWidgets::Sel(field);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), QStringLiteral("abcdef"));
    field->deselect();
    field->setCursorPosition(0);
    EDivWidgets::MandaTeclas(35);  // End
    EXPECT_EQ(field->cursorPosition(), 6);
}

TEST(FormHelpers, IsFormLoadedFindsOpenWindows)
{
    QWidget window;
    window.setObjectName(QStringLiteral("frmImpMapa"));
    window.show();
    QString name = QStringLiteral("  FrmImpmapa ");
    EXPECT_TRUE(IsFormLoaded(name));
    EXPECT_EQ(name, QStringLiteral("FRMIMPMAPA"));
    QString other = QStringLiteral("frmOutra");
    EXPECT_FALSE(IsFormLoaded(other));
}

}  // namespace

#include "form_helpers_test.moc"
