#include "printing_fixture.h"

#include "printing/paper_output.h"
#include "printing/wvsexportpdf_dialog.h"
#include "printing/wvsfind_dialog.h"
#include "printing/wvsprint_export.h"
#include "printing/wvsprint_window.h"
#include "sheet_reading.h"
#include "support/key_typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace printing;
using sheettest::FixedChooser;
using sheettest::readSheet;

namespace {

// Paper that ends up in a PDF file; the print dialog answers from the test.
class RecordingPaper final : public PaperOutput {
public:
    std::unique_ptr<QPrinter> printer(const QString& name) override
    {
        printerName = name;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    }
    bool askOptions(QPrinter& p, QWidget*) override
    {
        ++dialogs;
        if (rangeFrom > 0) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(rangeFrom, rangeTo);
        }
        return accept;
    }
    // Pages of the PDF written, 0 when there is none.
    int pagesPrinted() const
    {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        return int(QString::fromLatin1(f.readAll()).count(page));
    }

    QString pdf;
    QString printerName;
    int dialogs = 0;
    bool accept = true;
    int rangeFrom = 0, rangeTo = 0;
};

class PreviewWindow : public printtest::PrintTest {
protected:
    void SetUp() override
    {
        PrintTest::SetUp();
        PreviewHost::installFactory({});  // the real window
        // The clean export writes into the documents folder of this home.
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral(".config")).toUtf8());
        paper.pdf = dir.filePath(QStringLiteral("papel.pdf"));
        PaperOutput::install(&paper);
        WVSPrint::setSaveChooser(&chooser);
        WVSPrint::setFileOpener([this](const QString& f) { opened << f; });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WVSPrint::setFileOpener({});
        WVSPrint::setSaveChooser(nullptr);
        PaperOutput::install(nullptr);
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        PrintTest::TearDown();
    }

    static WVSPrint* window()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<WVSPrint*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }

    // The three-page listing with its header and common footer, shown
    // without a dialog (not maximised, whole page).
    WVSPrint* showListing(const QString& name = QStringLiteral("Listagem de Remunerações"))
    {
        printtest::connectListingPageEvents(printer);
        started(nullptr, name);
        printtest::printThreePageListing(printer);
        printer.Show(false);
        WVSPrint* w = window();
        if (w) {
            w->resize(900, 700);
            QApplication::processEvents();
        }
        return w;
    }

    WVSPrint* showOnePage()
    {
        started(nullptr, QStringLiteral("Uma página"));
        printer.L(QStringLiteral("Só uma linha"), 30, 10);
        printer.Show(false);
        return window();
    }

    static void activate(WVSPrint* w)
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    }

    static void keyAt(WVSPrint* w, Qt::Key k, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        testsupport::key(k, text, mods, w->cmbZoom());
    }

    static void saveShot(QWidget* w, const QString& name)
    {
        if (!printtest::outputDir().isEmpty())
            w->grab().save(QDir(printtest::outputDir()).filePath(name + QStringLiteral(".png")));
    }

    QTemporaryDir dir;
    QTemporaryDir home;
    RecordingPaper paper;
    FixedChooser chooser;
    QStringList opened;

private:
    QByteArray m_oldHome, m_oldConfig;
};

// --- pages and zoom ---

TEST_F(PreviewWindow, PageLabelAndButtonsFollowThePage)
{
    WVSPrint* one = showOnePage();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->fraButPag()->title(), QStringLiteral("Página 1 de 1"));
    for (QPushButton* b : {one->cmdFirst(), one->cmdPrev(), one->cmdNext(), one->cmdLast()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    one->close();
    QApplication::processEvents();

    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Listagem de Remunerações"));
    EXPECT_EQ(w->VP()->pageCount(), 3);
    saveShot(w, QStringLiteral("wvsprint"));
    struct Step {
        QPushButton* button;
        const char* label;
        bool backwards, forwards;
    };
    const Step steps[] = {
        {w->cmdLast(), "Página 3 de 3", true, false},
        {w->cmdPrev(), "Página 2 de 3", true, true},
        {w->cmdFirst(), "Página 1 de 3", false, true},
        {w->cmdNext(), "Página 2 de 3", true, true},
    };
    for (const Step& s : steps) {
        s.button->click();
        EXPECT_EQ(w->fraButPag()->title(), QString::fromUtf8(s.label));
        EXPECT_EQ(w->cmdFirst()->isEnabled(), s.backwards) << s.label;
        EXPECT_EQ(w->cmdPrev()->isEnabled(), s.backwards) << s.label;
        EXPECT_EQ(w->cmdNext()->isEnabled(), s.forwards) << s.label;
        EXPECT_EQ(w->cmdLast()->isEnabled(), s.forwards) << s.label;
        // A fitted page stays fitted.
        EXPECT_EQ(w->zoomMode(), 3) << s.label;
    }
    w->setZoomFactor(0.6);
    w->cmdLast()->click();
    EXPECT_EQ(w->currentPage(), 3);
    EXPECT_DOUBLE_EQ(w->zoomFactor(), 0.6);
}

TEST_F(PreviewWindow, ZoomListAndPreviewFollowEachOther)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    activate(w);
    EXPECT_EQ(w->cmbZoom()->currentText(), QStringLiteral("Página Inteira"));
    const QStringList entries = {QStringLiteral("Página Inteira"), QStringLiteral("Duas Páginas"),
                                 QStringLiteral("Red. Várias Pags."), QStringLiteral("Tamanho Real!")};
    ASSERT_EQ(w->cmbZoom()->count(), entries.size());
    const int modes[] = {3, 2, 1, 4};
    for (int i = 3; i >= 0; --i) {
        EXPECT_EQ(w->cmbZoom()->itemText(i), entries.at(i));
        w->cmbZoom()->setCurrentIndex(i);
        EXPECT_EQ(w->zoomMode(), modes[i]) << entries.at(i).toStdString();
    }
    w->cmbZoom()->setCurrentIndex(3);
    EXPECT_DOUBLE_EQ(w->zoomFactor(), 1.0);

    // Any other zoom of the preview shows as actual size, and neither
    // following it nor activating the window writes a mode back.
    w->setZoomFactor(0.45);
    EXPECT_EQ(w->zoomMode(), 0);
    EXPECT_EQ(w->cmbZoom()->currentText(), QStringLiteral("Tamanho Real!"));
    activate(w);
    EXPECT_DOUBLE_EQ(w->zoomFactor(), 0.45);
    EXPECT_EQ(w->cmbZoom()->currentText(), QStringLiteral("Tamanho Real!"));
    w->VP()->setViewMode(QPrintPreviewWidget::FacingPagesView);
    EXPECT_EQ(w->cmbZoom()->currentText(), QStringLiteral("Duas Páginas"));
    EXPECT_EQ(w->VP()->viewMode(), QPrintPreviewWidget::FacingPagesView);
}

TEST_F(PreviewWindow, MaximisedWithTheZoomTheCallerAsks)
{
    started(nullptr, QStringLiteral("Lista"));
    printer.L(QStringLiteral("Linha"), 30, 10);
    printer.Show(true, 2);
    WVSPrint* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(w->zoomMode(), 2);
    EXPECT_EQ(w->property("HelpContextID").toInt(), 522);
}

// --- toolbar and keys ---

TEST_F(PreviewWindow, ToolbarHasItsButtonsAtTheEvenPositions)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    const QStringList tips = {QStringLiteral("Sair (Esc.)"),
                              QStringLiteral("Opções de Impressão (Ctrl + S)"),
                              QStringLiteral("Imprimir (Ctrl + I)"),
                              QStringLiteral("Procurar (Ctrl + P)"),
                              QStringLiteral("Exportar para PDF"),
                              QStringLiteral("Exportar para Excel"),
                              QStringLiteral("Exportar para Excel - Remover Cabeçalho / Rodapé")};
    for (int position = 1; position <= 14; ++position) {
        QAction* a = w->toolButton(position);
        ASSERT_NE(a, nullptr) << position;
        EXPECT_EQ(a->isSeparator(), position % 2 == 1) << position;
        if (position % 2 == 0) {
            EXPECT_EQ(a->toolTip(), tips.at(position / 2 - 1)) << position;
        }
    }
}

TEST_F(PreviewWindow, PrintingWithAndWithoutTheDialog)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    keyAt(w, Qt::Key_I, QStringLiteral("\t"), Qt::ControlModifier);
    EXPECT_EQ(paper.dialogs, 0);
    EXPECT_EQ(paper.printerName, QStringLiteral("Escritório"));
    EXPECT_EQ(paper.pagesPrinted(), 3);

    QFile::remove(paper.pdf);
    paper.accept = false;
    keyAt(w, Qt::Key_S, QStringLiteral("\x13"), Qt::ControlModifier);
    EXPECT_EQ(paper.dialogs, 1);
    EXPECT_EQ(paper.pagesPrinted(), 0);

    paper.accept = true;
    paper.rangeFrom = 2;
    paper.rangeTo = 3;
    w->toolButton(4)->trigger();
    EXPECT_EQ(paper.dialogs, 2);
    EXPECT_EQ(paper.pagesPrinted(), 2);
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PreviewWindow, WithoutAPrinterOnlyPrintingRefuses)
{
    printers.any = false;
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    w->toolButton(6)->trigger();
    w->toolButton(4)->trigger();
    EXPECT_EQ(paper.dialogs, 0);
    EXPECT_EQ(paper.pagesPrinted(), 0);
    EXPECT_EQ(prompt.messages(), QStringList(2, QStringLiteral("Não foi possível imprimir o documento.")));
    chooser.answer = dir.filePath(QStringLiteral("sem impressora.xlsx"));
    w->ExportExcel();
    EXPECT_TRUE(QFile::exists(chooser.answer));
}

TEST_F(PreviewWindow, TypedCharactersAreDiscarded)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    activate(w);
    w->cmbZoom()->setFocus();
    for (const QChar c : QStringLiteral("atR")) {
        keyAt(w, testsupport::keyOf(c), QString(c));
        EXPECT_EQ(w->cmbZoom()->currentIndex(), 0) << c.toLatin1();
        EXPECT_EQ(w->zoomMode(), 3);
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(paper.dialogs, 0);
}

TEST_F(PreviewWindow, FindStartsOnTheCurrentPage)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    w->cmdNext()->click();
    QString first, last;
    QTimer::singleShot(0, [&] {
        if (WVSFind::exists()) {
            first = WVSFind::instance().txtPagIni()->text();
            last = WVSFind::instance().txtPagFim()->text();
            // A hit on the last page moves the preview there.
            WVSFind::instance().txtTexto()->setText(QStringLiteral("Empregado número 90 "));
            WVSFind::instance().cmdProcurar()->click();
        }
        WVSFind::unloadInstance();
    });
    // At actual size the hit, low on its page, is scrolled into view.
    w->setZoomMode(4);
    keyAt(w, Qt::Key_P, QStringLiteral("\x10"), Qt::ControlModifier);
    EXPECT_EQ(first, QStringLiteral("2"));
    EXPECT_EQ(last, QStringLiteral("3"));
    EXPECT_EQ(w->fraButPag()->title(), QStringLiteral("Página 3 de 3"));
    auto* view = w->VP()->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    const QList<QGraphicsItem*> pages = view->scene()->items(Qt::AscendingOrder);
    ASSERT_EQ(pages.size(), 3);
    const QRectF third = pages.at(2)->sceneBoundingRect();
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    // The line sits at three quarters of the page's height.
    EXPECT_GT(shown.bottom(), third.top() + 0.74 * third.height());
    EXPECT_LT(shown.top(), third.top() + 0.74 * third.height());
}

TEST_F(PreviewWindow, PdfButtonOpensTheExportOfTheDocument)
{
    WVSPrint* w = showListing(QStringLiteral("Mapa de Férias"));
    ASSERT_NE(w, nullptr);
    QString path;
    QTimer::singleShot(0, [&] {
        if (WVSExportPDF::isLoaded()) {
            path = WVSExportPDF::instance().lblPath()->text();
            WVSExportPDF::instance().reject();
        }
    });
    w->toolButton(10)->trigger();
    EXPECT_TRUE(path.endsWith(QStringLiteral("Mapa de Férias.pdf"))) << path.toStdString();
    EXPECT_TRUE(w->isVisible());
}

// --- spreadsheet exports ---

TEST_F(PreviewWindow, ExportReplacesTheChosenFileAndOffersToOpenIt)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    chooser.answer = dir.filePath(QStringLiteral("remunerações.xlsx"));
    {
        QFile old(chooser.answer);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antigo");
    }
    prompt.answer({2});
    w->toolButton(12)->trigger();
    EXPECT_EQ(chooser.title, QStringLiteral("Indique a Localização do Ficheiro a Exportar:"));
    EXPECT_EQ(chooser.filter, QStringLiteral("Ficheiros Excel (*.xlsx)"));
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Exportação Terminada!\n") + chooser.answer);
    EXPECT_EQ(prompt.shown[1].title, QStringLiteral("Pretende abrir o ficheiro exportado?"));
    EXPECT_EQ(prompt.shown[1].buttons, (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(opened, QStringList{chooser.answer});

    const sheettest::Sheet sheet = readSheet(chooser.answer);
    EXPECT_TRUE(sheet.values.values().contains(QStringLiteral("Empregado número 1 da empresa de demonstração")));
    // The whole listing, its footer too.
    const QStringList texts = sheet.values.values();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Processado por Computador"));
    }));
    // The first line's amount, 37,01, is a number.
    const QString amountCell = sheet.values.key(QStringLiteral("37.01"));
    ASSERT_FALSE(amountCell.isEmpty());
    EXPECT_FALSE(sheet.isText.value(amountCell));

    // "Não": nothing opens.
    prompt.shown.clear();
    prompt.answer({1});
    w->ExportExcel();
    EXPECT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(PreviewWindow, CancelledOrFailedExportKeepsTheOldFile)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    const QString target = dir.filePath(QStringLiteral("antigo.xlsx"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antigo");
    }
    auto oldContent = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    chooser.answer.clear();
    w->ExportExcel();
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_EQ(oldContent(), QByteArray("antigo"));

    // A folder where the file should go: the system refuses the name.
    chooser.answer = dir.filePath(QStringLiteral("pasta.xlsx"));
    QDir(dir.path()).mkdir(QStringLiteral("pasta.xlsx"));
    w->ExportExcel();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("Ocorreu um erro ao tentar converter a listagem!\n")))
        << prompt.shown[0].text.toStdString();
    EXPECT_TRUE(w->isVisible());

    // A damaged capture.
    prompt.shown.clear();
    {
        QFile capture(printer.GetFilenameExportExcel());
        ASSERT_TRUE(capture.open(QIODevice::WriteOnly | QIODevice::Truncate)) << capture.fileName().toStdString();
        capture.write("<ExportExcel><R><PosX>1</Po");
    }
    chooser.answer = target;
    w->toolButton(12)->trigger();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].kind, testsupport::PromptRecorder::Shown::Kind::Message);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("Ocorreu um erro ao tentar converter a listagem!\n1 - ")))
        << prompt.shown[0].text.toStdString();
    EXPECT_EQ(oldContent(), QByteArray("antigo"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PreviewWindow, CleanExportLeavesOutTheCommonHeaderAndFooter)
{
    WVSPrint* w = showListing(QStringLiteral("Mapa: A/B"));
    ASSERT_NE(w, nullptr);
    prompt.answer({2});
    w->toolButton(14)->trigger();
    const QString file = QDir(home.path()).filePath(QStringLiteral("Documents/Mapa  A B.xlsx"));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].title, QStringLiteral("Pretende abrir o ficheiro exportado?"));
    EXPECT_EQ(opened, QStringList{file});

    const QStringList texts = readSheet(file).values.values();
    for (int n : {1, 30, 31, 90})
        EXPECT_TRUE(texts.contains(QStringLiteral("Empregado número %1 da empresa de demonstração").arg(n))) << n;
    EXPECT_TRUE(texts.contains(QStringLiteral("00090")));
    for (const QString& gone : {QStringLiteral("Página: "), QStringLiteral("Data Emissão : "),
                                QStringLiteral("Processado por Computador"), QStringLiteral("Hora : "),
                                QStringLiteral("Listagem de Remunerações"), QStringLiteral("Ano 2010")})
        for (const QString& t : texts)
            EXPECT_FALSE(t.startsWith(gone)) << t.toStdString();
}

TEST_F(PreviewWindow, CleanExportTakesOnlyTheTopAndTheFooterBand)
{
    // What the clean export keeps, by page count: header texts go only when
    // they repeat on every page of several.
    auto item = [](const QString& text, float y, qint32 page) {
        CPrinterEEValues v;
        v.Value = text;
        v.PosX = 10;
        v.PosY = y;
        v.PageNumber = page;
        v.ObjectType = 1;
        return v;
    };
    const QList<double> footer = {283};
    QList<CPrinterEEValues> one = {item(QStringLiteral("Título"), 12, 1), item(QStringLiteral("Linha"), 30, 1),
                                   item(QStringLiteral("Página: 1 / 1"), 289, 1),
                                   item(QStringLiteral("Processado"), 283, 1)};
    QList<CPrinterEEValues> kept = withoutHeaderAndFooter(one, footer);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].Value.toString(), QStringLiteral("Título"));

    // Data that happens to repeat at one place on every page, below the
    // first line of data, is no header.
    QList<CPrinterEEValues> two = {item(QStringLiteral("Título"), 12, 1),   item(QStringLiteral("Título"), 12, 2),
                                   item(QStringLiteral("Igual"), 30, 1),    item(QStringLiteral("Igual"), 31, 2),
                                   item(QStringLiteral("Feminino"), 40, 1), item(QStringLiteral("Feminino"), 40, 2)};
    kept = withoutHeaderAndFooter(two, footer);
    QStringList texts;
    for (const CPrinterEEValues& v : kept)
        texts << v.Value.toString();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Igual"), QStringLiteral("Igual"), QStringLiteral("Feminino"),
                                  QStringLiteral("Feminino")}));
}

// --- closing ---

TEST_F(PreviewWindow, ClosingClosesFindAndClearsTheDocument)
{
    WVSPrint* w = showListing();
    ASSERT_NE(w, nullptr);
    PageDocument& doc = printer.VSPrinter();
    WVSFind::instance().prepare(doc, 1, 3);
    WVSFind::instance().show();
    const QString capture = printer.GetFilenameExportExcel();
    keyAt(w, Qt::Key_Escape, QStringLiteral("\x1b"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(WVSFind::exists());
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_FALSE(QFile::exists(capture));
}

TEST_F(PreviewWindow, ModalPreviewClearsTheModalFlagOnTheWayOut)
{
    bool flagWhileOpen = false;
    bool wasShown = false;
    QTimer::singleShot(0, [&] {
        WVSPrint* w = window();
        wasShown = w != nullptr;
        flagWhileOpen = gSession().PreviewModalOpen;
        if (w)
            w->toolButton(2)->trigger();
    });
    started(nullptr, QStringLiteral("Modal"), qint16(1));
    printer.L(QStringLiteral("Linha"), 30, 10);
    printer.Show(false);
    EXPECT_TRUE(wasShown);
    EXPECT_TRUE(flagWhileOpen);
    EXPECT_FALSE(gSession().PreviewModalOpen);
    EXPECT_EQ(window(), nullptr);
}

}  // namespace
