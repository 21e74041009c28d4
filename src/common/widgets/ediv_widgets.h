#pragma once

#include <QString>
#include <QVariantList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The utility object's members that work on windows and controls. A control
// is a widget with an object name; its kind is told by the name's prefix
// ("txt", "cmd", "chk", "opt", "lbl", "fra", "sstab", "lvw", "eval", "deci",
// "eint", "edat", "esel", "ecbm", ...). Its Tag, Index and the values of the
// program's own input controls are Qt properties of those names ("Tag",
// "Index", "Decimais", "Comprimento", "Minimo", "Maximo", "Valor",
// "ConteudoAMD", "Chave"). Containers are group boxes, tab widgets and plain
// frames; the widgets Qt puts between a container and its controls do not
// count. A control's TabIndex is its place in the window's focus chain.
// Positions and sizes the callers give in twips are turned into pixels.
namespace EDivWidgets {

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
QString Tag(const QWidget* control);
QWidget* ContainerOf(const QWidget* control, const QWidget* window);
int TabIndex(const QWidget* control, QWidget* window);

// --- form and control helpers ---
// Focus to a text field and all its text selected.
void Sel(QWidget* field);
// The key filter of input fields: an apostrophe becomes a grave accent and
// stops there; accent keys are swallowed (0); with a numeric Tag, Enter moves
// the focus forward and Esc back, and the key becomes 0.
void ControlEnter(qint16& KeyAscii, const QString& Tag);
// Keeps the window above the others at the position saved for it (keys "X"
// and "Y", in twips, of the settings group named after the window).
void FormAlwaysOnTop(QWidget* mForm);
// Enables or disables the controls whose container is fraFrame, except
// Tag "0" and the close and cancel buttons; nested containers only with
// blnRecurseContainers, and never the containers themselves.
void EnableFrame(QWidget* frmForm, QWidget* fraFrame, bool blnValue, bool blnRecurseContainers = true);
// Decimals and length of the money controls ("eval..." or those named
// ctrlName). False when a chosen control lacks either property.
bool SetCasasDecimaisEmValores(QWidget* xForm, qint16 NumCasas, const QString& ctrlName = QStringLiteral("Todos"),
                               qint16 Comprimento = 18);
bool SetCasasDecimaisEmDecimais(QWidget* xForm, qint16 NumCasas, const QString& ctrlName = QStringLiteral("Todos"));
void SetMinMaxEmInteiros(QWidget* xForm, qint16 Minimo, qint16 Maximo, bool SetValCtrlToMin = true,
                         const QString& ctrlName = QStringLiteral("Todos"));
// One press and release of a Windows virtual key at the focused control.
void MandaTeclas(int Key);
// The Windows virtual key of a Qt key; 0 for keys it has none for.
int VirtualKeyOf(int qtKey);
// Centres a window on the screen, or over ParentForm.
void CenterForm(QWidget* FormX, QWidget* ParentForm = nullptr);
// The enabled control with the lowest (Indice 1) or highest (2) TabIndex in
// a range, among those whose name's first three letters occur in
// strCtrlNameIncludeLeft3 and whose Tag is not "0".
QWidget* GetControlDisponivel(QWidget* frmForm, int TabIndexInicial, int TabIndexFinal, int Indice,
                              const QString& strCtrlNameIncludeLeft3);
// Enables xControl and its containers up the chain, but not the outermost.
void EnableControlContainer(QWidget* xForm, QWidget* xControl);
bool ControlIsArray(const QWidget* ctrlControl);
// The values of the window's data controls joined in one text; names that
// begin with one of the comma-separated prefixes are left out.
QString CreateCheckSumForm(QWidget* mForm, const QString& StripExclude);

// --- list views and text boxes ---
// A list view is a QTreeWidget. It "shows check boxes" when its property
// "CheckBoxes" is true and "has small icons" when "SmallIcons" is true.
void RowListview(QTreeWidget* list);
// Columns from triples of caption, width (twips; 0 hides the column) and
// alignment (0 left, 1 right, 2 centred); the rows stay.
void CreateListViewCol(QTreeWidget* lstView, const QVariantList& aData);
// 1 moves the row's contents down, 2 up; the selection follows them.
void MoveListViewItem(QTreeWidget* lvwListView, QTreeWidgetItem* Item, int UpDown);
bool IsTodosChecked(QTreeWidget* lvwListView);
void CheckListView(QTreeWidget* lvwList, bool blnValue);
// Pastes the text at the control's caret through the clipboard.
void InsertTexto(const QString& StrToInsert, QWidget* ctrl);
// Line information of a text box (QTextEdit, QPlainTextEdit or QLineEdit);
// positions and lines count from 1; 0 for an unknown code.
int txtgetLineInfo(QWidget* txtObj, int Info, int lineNumber = 0);
// The text of a line, with its line break when another line follows; 0 is
// the caret's line, and the caller's variable then takes its number.
QString txtGetLineText(QWidget* txtObj, int& lineNumber);

// --- printer and system helpers that need the desktop ---
void Bip(int Frequency, int Duration);
QString BrowseForFolder(QWidget* owner, const QString& strPrompt);

}  // namespace EDivWidgets
