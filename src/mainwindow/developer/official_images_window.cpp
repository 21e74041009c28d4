#include "mainwindow/developer/official_images_window.h"

#include "common/ediv.h"
#include "common/files/cimportexportfilesdb.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "mainwindow/developer/official_images.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"
#include "session/shared/lookups_widgets.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTable = QLatin1String(OfficialImages::kTable);

RowFilter firstRow() { return RowFilter().where(QStringLiteral("NumRegisto"), db::Filter::Op::Greater, 0); }

bool openConfig(db::Connection& c)
{
    if (OpenConfigConnection(c))
        return true;
    UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
    return false;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

AdicionaImagensOficiais::AdicionaImagensOficiais(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AdicionaImagensOficiais"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    chooseImageFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Ficheiro de Imagem"), QDir::homePath(), QStringLiteral("*.*"));
    };
    chooseExportFolder = [this] { return QFileDialog::getExistingDirectory(this, QStringLiteral("Exportar")); };

    auto* top = new QHBoxLayout;
    auto* label1 = new QLabel(QStringLiteral("FieldName :"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("txtField"));
    QPushButton* ver = button(this, QStringLiteral("Command1"), QStringLiteral("Ver"));
    QPushButton* imagem = button(this, QStringLiteral("cmdImagem"), QStringLiteral("Imagem"));
    QPushButton* gravar = button(this, QStringLiteral("cmdGravar"), QStringLiteral("Gravar"));
    QPushButton* fechar = button(this, QStringLiteral("cmdFechar"), QStringLiteral("Fechar"));
    top->addWidget(label1);
    top->addWidget(m_field);
    top->addWidget(ver);
    top->addWidget(imagem);
    top->addWidget(gravar);
    top->addWidget(fechar);

    auto* middle = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    for (const QString& name : OfficialImages::pageImageNames()) {
        auto* l = new QLabel(name, this);
        l->setObjectName(QStringLiteral("Label2"));
        names->addWidget(l);
    }
    names->addStretch();
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setMinimumSize(EDivWidgets::TwipsToPixels(7575), EDivWidgets::TwipsToPixels(5295));
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    middle->addLayout(names);
    middle->addWidget(m_picture, 1);

    auto* templatesGrid = new QGridLayout;
    int row = 0;
    for (const OfficialImages::Template& t : OfficialImages::templates()) {
        auto* l = new QLabel(t.label, this);
        auto* path = new QLineEdit(this);
        path->setObjectName(t.pathBox);
        QPushButton* save = button(this, t.button, QStringLiteral("GravarBalSocFP"));
        templatesGrid->addWidget(l, row, 0);
        templatesGrid->addWidget(path, row, 1);
        templatesGrid->addWidget(save, row, 2);
        m_paths.insert(t.column, path);
        const QString column = t.column;
        connect(save, &QPushButton::clicked, this, [this, column] { saveTemplate(column); });
        ++row;
    }
    QPushButton* exportar = button(this, QStringLiteral("cmdExportar"), QStringLiteral("Exportar"));
    templatesGrid->addWidget(exportar, row, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(templatesGrid);

    connect(ver, &QPushButton::clicked, this, &AdicionaImagensOficiais::command1Ver);
    connect(imagem, &QPushButton::clicked, this, &AdicionaImagensOficiais::cmdImagem);
    connect(gravar, &QPushButton::clicked, this, &AdicionaImagensOficiais::cmdGravar);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(exportar, &QPushButton::clicked, this, &AdicionaImagensOficiais::cmdExportar);
}

void AdicionaImagensOficiais::cmdImagem()
{
    const QString file = chooseImageFile ? chooseImageFile() : QString();
    if (file.isEmpty())
        return;
    m_chosenFile = file;
    QImageReader reader(file);
    const QImage image = reader.read();
    if (!image.isNull())
        m_picture->setPixmap(QPixmap::fromImage(image));
}

void AdicionaImagensOficiais::cmdGravar()
{
    // Without a chosen file the store would overwrite the picture with a
    // single zero byte.
    if (m_chosenFile.isEmpty()) {
        UserPrompt::current().message(QStringLiteral("Escolha primeiro o ficheiro da imagem (Imagem)."), QString(),
                                      UserPrompt::Icon::Warning);
        return;
    }
    db::Connection c;
    if (!openConfig(c))
        return;
    // The store checks the column against the table's own columns.
    gEDiv().AddImagemToTable(m_chosenFile, c, kTable, m_field->text().trimmed(), firstRow());
    c.close();
}

void AdicionaImagensOficiais::command1Ver()
{
    m_picture->clear();
    LoadImagemOficial(m_picture, m_field->text());
}

void AdicionaImagensOficiais::saveTemplate(const QString& column)
{
    const OfficialImages::Template* t = nullptr;
    for (const OfficialImages::Template& candidate : OfficialImages::templates())
        if (candidate.column == column)
            t = &candidate;
    if (!t)
        return;
    db::Connection c;
    if (!openConfig(c))
        return;
    bool found = false;
    const QVariant first = c.scalar(QStringLiteral("SELECT NumRegisto FROM %1 ORDER BY NumRegisto").arg(kTable), {}, &found);
    if (!c.lastError().isError() && (!found || db::Field(first, true).toLongLong() == 0)) {
        c.close();
        UserPrompt::current().message(QStringLiteral("Aínda não existe registo!"), QString(), UserPrompt::Icon::Warning);
        return;
    }
    if (c.lastError().isError()) {
        const db::DbError e = c.lastError();
        c.close();
        UserPrompt::current().message(QString::number(e.number) + QLatin1Char('\r') + e.description, QString(),
                                      UserPrompt::Icon::Critical);
        return;
    }
    cImportExportFilesDB store;
    store.ImportFile(c, kTable, t->column,
                     RowFilter().where(QStringLiteral("NumRegisto"), db::Filter::Op::Equal, db::Field(first, true).toLongLong()),
                     m_paths.value(column)->text());
    c.close();
    UserPrompt::current().message(t->message, QString(), UserPrompt::Icon::Information);
}

void AdicionaImagensOficiais::cmdExportar()
{
    const QString folder = chooseExportFolder ? chooseExportFolder() : QString();
    if (folder.isEmpty())
        return;
    db::Connection c;
    if (!openConfig(c))
        return;
    QString error;
    bool ok = false;
    {
        BusyCursor busy;
        ok = OfficialImages::exportTable(c, folder, &error);
    }
    c.close();
    if (!ok) {
        UserPrompt::current().message(error, QString(), UserPrompt::Icon::Critical);
        return;
    }
    UserPrompt::current().message(QStringLiteral("Exportação Terminada!"), QString(), UserPrompt::Icon::Warning);
}
