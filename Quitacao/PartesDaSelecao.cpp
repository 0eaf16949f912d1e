#include "Quitacao/PartesDaSelecao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QGroupBox *MontarLadoDasContas(QWidget *janela, QRadioButton *&pagar, QRadioButton *&receber)
{
    auto *lado = new QGroupBox(QStringLiteral("Contas"), janela);
    auto *ladoLayout = new QVBoxLayout(lado);
    pagar = new QRadioButton(QStringLiteral("Contas a &Pagar"), lado);
    pagar->setObjectName(QStringLiteral("rdbContasPagar"));
    pagar->setChecked(true);
    receber = new QRadioButton(QStringLiteral("Contas a &Receber"), lado);
    receber->setObjectName(QStringLiteral("rdbContasReceber"));
    ladoLayout->addWidget(pagar);
    ladoLayout->addWidget(receber);
    return lado;
}

QGroupBox *MontarDatasDaSelecao(QWidget *janela, const QString &titulo, TDatasDaSelecao &d)
{
    auto *grupo = new QGroupBox(titulo, janela);
    auto *grade = new QGridLayout(grupo);
    d.Hoje = new QRadioButton(QStringLiteral("Hoje"), grupo);
    d.Hoje->setObjectName(QStringLiteral("rdbHoje"));
    d.Hoje->setChecked(true);
    d.Dia = new QRadioButton(QStringLiteral("Dia:"), grupo);
    d.Dia->setObjectName(QStringLiteral("rdbEscolherData"));
    d.DataDia = new QLineEdit(grupo);
    d.DataDia->setObjectName(QStringLiteral("edtEscolherData"));
    d.Periodo = new QRadioButton(QStringLiteral("Período:"), grupo);
    d.Periodo->setObjectName(QStringLiteral("rdgPeriodo"));
    d.Inicio = new QLineEdit(grupo);
    d.Inicio->setObjectName(QStringLiteral("edtDataini"));
    d.Fim = new QLineEdit(grupo);
    d.Fim->setObjectName(QStringLiteral("edtDatafim"));
    for (QLineEdit *e : {d.DataDia, d.Inicio, d.Fim})
        e->setInputMask(QStringLiteral("99/99/9999"));
    grade->addWidget(d.Hoje, 0, 0);
    grade->addWidget(d.Dia, 1, 0);
    grade->addWidget(d.DataDia, 1, 1);
    grade->addWidget(d.Periodo, 2, 0);
    grade->addWidget(d.Inicio, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("a"), grupo), 2, 2);
    grade->addWidget(d.Fim, 2, 3);
    return grupo;
}

QTreeWidget *MontarListaDaSelecao(QWidget *janela, const QStringList &cabecalhos)
{
    auto *lista = new QTreeWidget(janela);
    lista->setObjectName(QStringLiteral("lstDocs"));
    lista->setRootIsDecorated(false);
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setHeaderLabels(cabecalhos);
    return lista;
}

const QLocale &LocalDaSelecao()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}
