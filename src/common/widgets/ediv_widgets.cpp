#include "common/widgets/ediv_widgets.h"

#include "common/text/text_pieces.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>

namespace EDivWidgets {

namespace {

int screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    return dpi > 0 ? dpi : 96;
}

bool isContainer(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w)
           || w->metaObject() == &QFrame::staticMetaObject;
}

// The window's controls in its own order: named widgets, without Qt's
// inner parts.
QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> out;
    if (!window)
        return out;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_")))
            out << w;
    }
    return out;
}

struct FocusMover : QWidget {
    static bool move(QWidget* w, bool next)
    {
        bool (QWidget::*step)(bool) = &FocusMover::focusNextPrevChild;
        return (w->*step)(next);
    }
};

void sendTab(bool forward)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        FocusMover::move(focus, forward);
}

bool tagIsNumeric(const QString& tag)
{
    bool ok = false;
    tag.trimmed().toDouble(&ok);
    return ok;
}

// Windows virtual keys that are not letters, digits or function keys.
constexpr struct {
    int vk;
    Qt::Key key;
} kOtherKeys[] = {
    {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},      {13, Qt::Key_Return},  {16, Qt::Key_Shift},
    {17, Qt::Key_Control},  {18, Qt::Key_Alt},     {27, Qt::Key_Escape},  {32, Qt::Key_Space},
    {33, Qt::Key_PageUp},   {34, Qt::Key_PageDown}, {35, Qt::Key_End},    {36, Qt::Key_Home},
    {37, Qt::Key_Left},     {38, Qt::Key_Up},      {39, Qt::Key_Right},   {40, Qt::Key_Down},
    {45, Qt::Key_Insert},   {46, Qt::Key_Delete},
};

Qt::Key qtKeyOf(int vk)
{
    if ((vk >= 48 && vk <= 57) || (vk >= 65 && vk <= 90))
        return Qt::Key(vk);
    if (vk >= 112 && vk <= 123)
        return Qt::Key(Qt::Key_F1 + (vk - 112));
    for (const auto& k : kOtherKeys)
        if (k.vk == vk)
            return k.key;
    return Qt::Key_unknown;
}

// Sets both properties; false when the control declares either not.
bool setDeclared(QWidget* control, const char* name, const QVariant& value)
{
    if (control->metaObject()->indexOfProperty(name) < 0)
        return false;
    return control->setProperty(name, value);
}

QRect frameOf(const QWidget* w)
{
    return w->isWindow() ? w->frameGeometry() : w->geometry();
}

}  // namespace

int TwipsToPixels(int twips)
{
    return qRound(double(twips) * screenDpi() / 1440.0);
}

int PixelsToTwips(int pixels)
{
    return qRound(double(pixels) * 1440.0 / screenDpi());
}

QString Tag(const QWidget* control)
{
    return control ? control->property("Tag").toString() : QString();
}

QWidget* ContainerOf(const QWidget* control, const QWidget* window)
{
    if (!control)
        return nullptr;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        if (p == window || isContainer(p))
            return p;
    }
    return nullptr;
}

int TabIndex(const QWidget* control, QWidget* window)
{
    if (!window || !control)
        return -1;
    int index = 0;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w == control)
            return index;
        if (window->isAncestorOf(w))
            ++index;
    }
    return -1;
}

void Sel(QWidget* field)
{
    if (!field)
        return;
    QCoreApplication::processEvents();
    field->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void ControlEnter(qint16& KeyAscii, const QString& Tag)
{
    QCoreApplication::processEvents();
    if (KeyAscii == 39) {
        KeyAscii = 96;
        return;
    }
    for (int accent : {126, 180, 96, 94, 168})
        if (KeyAscii == accent)
            KeyAscii = 0;
    if ((KeyAscii == 13 || KeyAscii == 27) && tagIsNumeric(Tag)) {
        QCoreApplication::processEvents();
        sendTab(KeyAscii == 13);
        KeyAscii = 0;
    }
}

void FormAlwaysOnTop(QWidget* mForm)
{
    if (!mForm)
        return;
    QSettings settings;
    settings.beginGroup(mForm->objectName());
    const int twipsPerPixel = qMax(1, 1440 / screenDpi());
    const int x = int(textpieces::leadingNumber(settings.value(QStringLiteral("X"), QStringLiteral("0")).toString()))
                  / twipsPerPixel;
    const int y = int(textpieces::leadingNumber(settings.value(QStringLiteral("Y"), QStringLiteral("0")).toString()))
                  / twipsPerPixel;
    const bool visible = mForm->isVisible();
    mForm->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    mForm->move(x, y);
    if (visible)
        mForm->show();
}

void EnableFrame(QWidget* frmForm, QWidget* fraFrame, bool blnValue, bool blnRecurseContainers)
{
    if (!frmForm || !fraFrame)
        return;
    for (QWidget* c : controlsOf(frmForm)) {
        if (Tag(c) == QStringLiteral("0"))
            continue;
        if (ContainerOf(c, frmForm) != fraFrame)
            continue;
        if (isContainer(c)) {
            if (blnRecurseContainers)
                EnableFrame(frmForm, c, blnValue, true);
            continue;
        }
        const QString upper = c->objectName().toUpper();
        if (upper != QStringLiteral("CMDFECHAR") && upper != QStringLiteral("CMDCANCELAR"))
            c->setEnabled(blnValue);
    }
}

bool SetCasasDecimaisEmValores(QWidget* xForm, qint16 NumCasas, const QString& ctrlName, qint16 Comprimento)
{
    bool all = true;
    for (QWidget* c : controlsOf(xForm)) {
        const bool chosen = ctrlName == QStringLiteral("Todos") ? c->objectName().startsWith(QStringLiteral("eval"))
                                                                 : c->objectName() == ctrlName;
        if (!chosen)
            continue;
        if (!setDeclared(c, "Decimais", int(NumCasas)) || !setDeclared(c, "Comprimento", int(Comprimento)))
            all = false;
    }
    return all;
}

bool SetCasasDecimaisEmDecimais(QWidget* xForm, qint16 NumCasas, const QString& ctrlName)
{
    bool all = true;
    for (QWidget* c : controlsOf(xForm)) {
        const bool chosen = ctrlName == QStringLiteral("Todos") ? c->objectName().startsWith(QStringLiteral("deci"))
                                                                 : c->objectName() == ctrlName;
        if (!chosen)
            continue;
        if (!setDeclared(c, "Decimais", int(NumCasas)) || !setDeclared(c, "Comprimento", 18))
            all = false;
    }
    return all;
}

void SetMinMaxEmInteiros(QWidget* xForm, qint16 Minimo, qint16 Maximo, bool SetValCtrlToMin, const QString& ctrlName)
{
    for (QWidget* c : controlsOf(xForm)) {
        const bool chosen = ctrlName == QStringLiteral("Todos") ? c->objectName().startsWith(QStringLiteral("eint"))
                                                                 : c->objectName() == ctrlName;
        if (!chosen)
            continue;
        setDeclared(c, "Minimo", int(Minimo));
        setDeclared(c, "Maximo", int(Maximo));
        if (SetValCtrlToMin)
            setDeclared(c, "Valor", int(Minimo));
    }
}

int VirtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Enter)
        return 13;
    if (qtKey == Qt::Key_Backtab)
        return 9;
    for (const auto& k : kOtherKeys)
        if (k.key == qtKey)
            return k.vk;
    return 0;
}

void MandaTeclas(int Key)
{
    QWidget* focus = QApplication::focusWidget();
    const Qt::Key key = qtKeyOf(Key);
    if (!focus || key == Qt::Key_unknown)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &release);
}

void CenterForm(QWidget* FormX, QWidget* ParentForm)
{
    if (!FormX)
        return;
    const QRect own = frameOf(FormX);
    int top, left;
    if (!ParentForm) {
        const QScreen* screen = FormX->screen() ? FormX->screen() : QGuiApplication::primaryScreen();
        const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
        top = s.top() + s.height() / 2 - own.height() / 2;
        left = s.left() + s.width() / 2 - own.width() / 2;
    } else {
        const QRect p = frameOf(ParentForm);
        top = p.height() >= own.height() ? p.height() / 2 - own.height() / 2 + p.top() : p.top();
        left = p.width() >= own.width() ? p.width() / 2 - own.width() / 2 + p.left() : p.left();
    }
    FormX->move(left, top);
}

QWidget* GetControlDisponivel(QWidget* frmForm, int TabIndexInicial, int TabIndexFinal, int Indice,
                              const QString& strCtrlNameIncludeLeft3)
{
    int lowest = 32767, highest = 0;
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    for (QWidget* c : controlsOf(frmForm)) {
        if (!strCtrlNameIncludeLeft3.contains(c->objectName().left(3)))
            continue;
        if (Tag(c) == QStringLiteral("0") || !c->isEnabled())
            continue;
        const int tab = TabIndex(c, frmForm);
        if (tab < TabIndexInicial || tab > TabIndexFinal)
            continue;
        if (tab > highest) {
            highest = tab;
            last = c;
        }
        if (tab < lowest) {
            lowest = tab;
            first = c;
        }
    }
    if (Indice == 1)
        return first;
    if (Indice == 2)
        return last;
    return nullptr;
}

void EnableControlContainer(QWidget* xForm, QWidget* xControl)
{
    if (!xForm || !xControl)
        return;
    QWidget* container = ContainerOf(xControl, xForm);
    if (!container || container == xForm)
        return;
    xControl->setEnabled(true);
    EnableControlContainer(xForm, container);
}

bool ControlIsArray(const QWidget* ctrlControl)
{
    if (!ctrlControl)
        return false;
    bool ok = false;
    ctrlControl->property("Index").toInt(&ok);
    return ok;
}

QString CreateCheckSumForm(QWidget* mForm, const QString& StripExclude)
{
    const QStringList excluded = textpieces::stripString(StripExclude, QStringLiteral(","));
    QString out;
    for (QWidget* c : controlsOf(mForm)) {
        const QString name = c->objectName();
        bool skip = false;
        for (const QString& prefix : excluded)
            if (name.left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
                skip = true;
        if (skip)
            continue;
        auto starts = [&name](const char* prefix) {
            return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
        };
        if (starts("txt")) {
            if (auto* line = qobject_cast<QLineEdit*>(c))
                out += line->text();
            else if (auto* text = qobject_cast<QTextEdit*>(c))
                out += text->toPlainText();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(c))
                out += plain->toPlainText();
            else
                out += c->property("text").toString();
        } else if (starts("eval") || starts("eint")) {
            out += c->property("Valor").toString();
        } else if (starts("opt")) {
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                out += b->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
        } else if (starts("chk")) {
            if (auto* box = qobject_cast<QCheckBox*>(c))
                out += QString::number(box->checkState() == Qt::Checked ? 1
                                       : box->checkState() == Qt::PartiallyChecked ? 2 : 0);
        } else if (starts("edat")) {
            out += c->property("ConteudoAMD").toString();
        } else if (starts("esel")) {
            out += c->property("Chave").toString();
        } else if (starts("pic") || starts("img")) {
            if (auto* label = qobject_cast<QLabel*>(c))
                out += QString::number(label->pixmap().cacheKey());
        }
    }
    return out;
}

void Bip(int Frequency, int Duration)
{
    Q_UNUSED(Frequency);
    Q_UNUSED(Duration);
    QApplication::beep();
}

QString BrowseForFolder(QWidget* owner, const QString& strPrompt)
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString chosen = QFileDialog::getExistingDirectory(owner, strPrompt, start, QFileDialog::ShowDirsOnly);
    return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}

}  // namespace EDivWidgets
