#pragma once
// The parts the settlement's and the reversal's selection windows share: the side of the
// accounts, the date group, the list of rows and the money format of both.
#include <QStringList>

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
