// A window with one field of each kind, to try them as a user would. With
// --grab FOLDER it types into them by itself and saves what the screen shows.

#include "common/widgets/widgets_prompt.h"
#include "controls/combomes.h"
#include "controls/decimal.h"
#include "controls/edatas.h"
#include "controls/inteiro.h"
#include "controls/selopta.h"
#include "controls/valor.h"
#include "platform/db/connection.h"
#include "search/cpesqtabelas.h"
#include "support/key_typing.h"
#include "support/scratch_db.h"
#include "support/regional_values.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

namespace {

struct Fields {
    QLineEdit* quadro;
    QLabel* quadroDesc;
    Valor* valor;
    Decimal* decimal;
    Inteiro* inteiro;
    Edatas* data;
    ComboMes* mes;
    SelOpta* lista;
    QLabel* estado;
};

void showState(const Fields& f)
{
    f.estado->setText(QStringLiteral("Valor %1 | Decimal %2 | Inteiro %3 | Data \"%4\" | Mês %5 %6 | Chave \"%7\"")
                          .arg(f.valor->valor().toString(2))
                          .arg(f.decimal->Valor())
                          .arg(f.inteiro->Valor())
                          .arg(f.data->ConteudoAMD())
                          .arg(f.mes->Mes().toInt())
                          .arg(f.mes->DMes().toString())
                          .arg(f.lista->Chave()));
}

void saveScreen(const QString& file)
{
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
}

// Types into every field, saving the screen on the way; a refused date
// shows its message, which is saved and closed.
void tryFields(const Fields& f, const QString& folder)
{
    using testsupport::tab;
    using testsupport::type;
    // Without a window manager nobody activates the window.
    QWidget* window = f.valor->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    saveScreen(QDir(folder).filePath(QStringLiteral("1-aberta.png")));
    f.valor->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    type(QStringLiteral("1234,5"));
    saveScreen(QDir(folder).filePath(QStringLiteral("2-valor-a-editar.png")));
    tab();
    type(QStringLiteral("7,25"));
    tab();
    type(QStringLiteral("2011"));
    tab();
    type(QStringLiteral("15-3"));
    tab();
    saveScreen(QDir(folder).filePath(QStringLiteral("3-preenchida.png")));
    f.data->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTimer::singleShot(300, [folder] {
        saveScreen(QDir(folder).filePath(QStringLiteral("4-data-invalida.png")));
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    type(QStringLiteral("31-02-2010"));
    tab();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    saveScreen(QDir(folder).filePath(QStringLiteral("5-depois-da-mensagem.png")));

    // The code field over Quadros: a code, a browse by description, an unknown code.
    f.quadro->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    f.quadro->selectAll();
    type(QStringLiteral("1"));
    tab();
    saveScreen(QDir(folder).filePath(QStringLiteral("6-quadro-encontrado.png")));
    f.quadro->setFocus(Qt::TabFocusReason);
    f.quadro->selectAll();
    type(QStringLiteral("\\quadro"));
    QTimer::singleShot(600, [folder] {
        saveScreen(QDir(folder).filePath(QStringLiteral("7-pesquisa-de-registos.png")));
        QWidget* browse = QApplication::activeModalWidget();
        if (!browse)
            return;
        if (auto* list = browse->findChild<QTreeWidget*>(QStringLiteral("lvwTabela")))
            list->setCurrentItem(list->topLevelItem(1));
        if (auto* choose = browse->findChild<QPushButton*>(QStringLiteral("cmdSelecionar")))
            choose->click();
    });
    tab();
    saveScreen(QDir(folder).filePath(QStringLiteral("8-quadro-escolhido.png")));
    QApplication::setActiveWindow(window);
    f.quadro->setFocus(Qt::TabFocusReason);
    f.quadro->selectAll();
    type(QStringLiteral("9"));
    QTimer::singleShot(400, [folder] {
        saveScreen(QDir(folder).filePath(QStringLiteral("9-quadro-inexistente.png")));
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    tab();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    saveScreen(QDir(folder).filePath(QStringLiteral("10-depois-da-mensagem.png")));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testsupport::usePortugueseRegionalValues();

    QWidget window;
    window.setObjectName(QStringLiteral("frmCamposTeste"));
    window.setWindowTitle(QStringLiteral("Campos"));
    WidgetsPrompt prompt(&window);
    UserPrompt::install(&prompt);

    auto* form = new QFormLayout(&window);
    // A scratch company with a few staff tables, for the code field.
    testsupport::ScratchServer server(db::Engine::SQLite);
    db::Connection company;
    if (server.ok() && server.createDatabase(QLatin1String(db::kConfigDatabase), db::DatabaseKind::Config)
        && server.createDatabase(QStringLiteral("Tovrana0001"), db::DatabaseKind::Company)
        && server.open(company, QStringLiteral("Tovrana0001")))
        for (const auto& row : {QStringList{"01", "Quadro A"}, QStringList{"02", "Quadro B"},
                                QStringList{"03", "Quadro de Pessoal Técnico"}})
            company.execute(QStringLiteral("INSERT INTO Quadros (Codigo, Descricao) VALUES (?, ?)"),
                            {row.at(0), row.at(1)});

    Fields f{new QLineEdit(&window), new QLabel(&window), new Valor(&window),    new Decimal(&window), new Inteiro(&window), new Edatas(&window),
             new ComboMes(&window), new SelOpta(&window), new QLabel(&window)};
    f.valor->setObjectName(QStringLiteral("evalTotal"));
    f.decimal->setObjectName(QStringLiteral("deciTaxa"));
    f.inteiro->setObjectName(QStringLiteral("eintAno"));
    f.data->setObjectName(QStringLiteral("edatInicio"));
    f.mes->setObjectName(QStringLiteral("ecbmMesIni"));
    f.lista->setObjectName(QStringLiteral("eselTipo"));
    f.inteiro->setMinimo(1990);
    f.inteiro->setMaximo(2100);
    f.inteiro->setValor(2010);
    f.lista->setLista(QStringLiteral("1:Folha de Ordenados;2:Folha de Horas Extra;3:Retroactivos;"));
    f.quadro->setObjectName(QStringLiteral("txtQuadro"));
    f.quadro->setMaximumWidth(80);
    auto* quadroRow = new QHBoxLayout;
    auto* quadroBrowse = new QPushButton(QStringLiteral("..."), &window);
    quadroBrowse->setFocusPolicy(Qt::NoFocus);
    quadroBrowse->setMaximumWidth(30);
    quadroRow->addWidget(f.quadro);
    quadroRow->addWidget(quadroBrowse);
    quadroRow->addWidget(f.quadroDesc, 1);
    form->addRow(QStringLiteral("Quadro:"), quadroRow);
    // The code field's Validate handler: the lookup, and the focus kept on a miss.
    auto lookup = [f, &company](bool forBrowse) {
        static bool running = false;
        if (running)
            return;
        running = true;
        cPesqTabelas pesq;
        pesq.AssignObjects({f.quadro, f.quadroDesc});
        pesq.Pesq(f.quadro->text(), QStringLiteral("Quadros"), company, true, 2, forBrowse);
        if (pesq.ValidateState())
            f.quadro->setFocus(Qt::OtherFocusReason);
        running = false;
    };
    QObject::connect(f.quadro, &QLineEdit::editingFinished, [lookup] { lookup(false); });
    QObject::connect(quadroBrowse, &QPushButton::clicked, [lookup] { lookup(true); });
    form->addRow(QStringLiteral("Valor:"), f.valor);
    form->addRow(QStringLiteral("Decimal:"), f.decimal);
    form->addRow(QStringLiteral("Ano:"), f.inteiro);
    form->addRow(QStringLiteral("Data:"), f.data);
    form->addRow(QStringLiteral("Mês:"), f.mes);
    form->addRow(QStringLiteral("Folha:"), f.lista);
    form->addRow(f.estado);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), &window);
    form->addRow(fechar);
    QObject::connect(fechar, &QPushButton::clicked, &window, &QWidget::close);

    auto refresh = [f] { showState(f); };
    QObject::connect(f.valor, &Valor::evalLostFocus, refresh);
    QObject::connect(f.valor, &Valor::KeyUp, [refresh](int&, int&) { refresh(); });
    QObject::connect(f.decimal, &Decimal::KeyUp, [refresh](int&, int&) { refresh(); });
    QObject::connect(f.inteiro, &Inteiro::Change, refresh);
    QObject::connect(f.data, &Edatas::UpClick, refresh);
    QObject::connect(f.data, &Edatas::DownClick, refresh);
    QObject::connect(f.data, &Edatas::KeyPress, [refresh](int&) { refresh(); });
    QObject::connect(f.mes, &ComboMes::SelClick, refresh);
    QObject::connect(f.lista, &SelOpta::SelClick, refresh);
    QObject::connect(qApp, &QApplication::focusChanged, refresh);
    refresh();

    window.resize(640, 340);
    window.show();

    const QStringList args = app.arguments();
    const qsizetype grab = args.indexOf(QStringLiteral("--grab"));
    if (grab >= 0 && grab + 1 < args.size()) {
        const QString folder = args.at(grab + 1);
        QDir().mkpath(folder);
        QTimer::singleShot(500, [f, folder] {
            tryFields(f, folder);
            QApplication::quit();
        });
    }
    return app.exec();
}
