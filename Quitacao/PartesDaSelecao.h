#pragma once
// The parts the settlement's and the reversal's selection windows share: the side of the
// accounts, the date group, the list of rows and the money format of both.
#include <QStringList>

#include <optional>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QLocale;
class QRadioButton;
class QTreeWidget;
class QWidget;

// "Contas": payables (checked) or receivables.
QGroupBox *MontarLadoDasContas(QWidget *janela, QRadioButton *&pagar, QRadioButton *&receber);

// The date group: "Hoje" (checked), "Dia:" with its date, "Período:" with its two dates, the
// date boxes masked.
struct TDatasDaSelecao {
    QRadioButton *Hoje = nullptr, *Dia = nullptr, *Periodo = nullptr;
    QLineEdit *DataDia = nullptr, *Inicio = nullptr, *Fim = nullptr;
};
QGroupBox *MontarDatasDaSelecao(QWidget *janela, const QString &titulo, TDatasDaSelecao &datas);

// The list of rows: several marked at once, whole rows, never edited.
QTreeWidget *MontarListaDaSelecao(QWidget *janela, const QStringList &cabecalhos);

const QLocale &LocalDaSelecao();

// The party's number, name (completed from the registry) and CGC/CPF, each row of `f`: what the
// operator types in one finds the active party and fills the other two, or clears them when
// none is found or the box is emptied.
struct TCadastroDaSelecao {
    QLineEdit *Numero = nullptr, *Nome = nullptr, *CGCCPF = nullptr;
};
void MontarCadastroDaSelecao(QWidget *janela, QFormLayout *f, TCadastroDaSelecao &c);

// The document kinds (DOCUMENT), in step with the code box: choosing one fills the code, a code
// typed shows its kind.
QComboBox *MontarTiposDeDocumento(QWidget *janela, QLineEdit *codigo);

// The document number typed in `numero`: none when the box is empty; a text that is no whole
// number is refused.
std::optional<int> NumeroDoDocumentoDaSelecao(const QLineEdit *numero);
