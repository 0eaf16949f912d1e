/*
 * Prices one labour item in a modal dialog. The constructor reads the item, the charges of its
 * input and the table price, and keeps whether the base came from the table. From then on a change
 * of the base or of the check box goes through Calcular(), which shows what SalarioHora() works
 * out from the two controls and the charge total. OK calls SalarioHora() again and writes the
 * result on the item, so the wage saved follows the controls and not the text of the label. Cancel
 * leaves the database untouched.
 */
#include "works/encargos/CalculoMaoDeObra.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// One Brazilian locale shared by the window, whatever the machine's settings: 1234.5 is shown as
// 1.234,50. It is built on the first call and kept.
const QLocale &localDoCalculo()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

}

TEdicaoObraCustoUnitarioEncargosSociais::TEdicaoObraCustoUnitarioEncargosSociais(QWidget *dono, int item) : QDialog(dono), item_(item)
{
    setObjectName(QStringLiteral("EdicaoObraCustoUnitarioEncargosSociais"));
    setWindowTitle(QString::fromUtf8("Cálculo: Mão de Obra"));
    grdEncargos = new QTreeWidget(this);
    grdEncargos->setObjectName(QStringLiteral("grdEncargos"));
    grdEncargos->setRootIsDecorated(false);
    grdEncargos->setHeaderLabels({QString::fromUtf8("Código"), QStringLiteral("S"), QString::fromUtf8("Descrição"), QStringLiteral("(%)")});
    lstGrupos = new QTreeWidget(this);
    lstGrupos->setObjectName(QStringLiteral("lstGrupos"));
    lstGrupos->setRootIsDecorated(false);
    lstGrupos->setHeaderLabels({QStringLiteral("Grupos de encargos"), QStringLiteral(" ( % )     ")});
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    edtValorBase = new QDoubleSpinBox(this);
    edtValorBase->setObjectName(QStringLiteral("edtValorBase"));
    edtValorBase->setLocale(localDoCalculo());
    edtValorBase->setDecimals(2);
    // A spin box stops at 99.99 unless told otherwise, which would cut larger bases; the lower
    // bound keeps negative ones out.
    edtValorBase->setRange(0, 999999999.99);
    edtValorBase->setButtonSymbols(QAbstractSpinBox::NoButtons);
    chkSemEncargos = new QCheckBox(QString::fromUtf8("Não considerar encargos sociais"), this);
    chkSemEncargos->setObjectName(QStringLiteral("chkSemEncargos"));
    lblSalario = new QLabel(this);
    lblSalario->setObjectName(QStringLiteral("lblSalario"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Total (%):"), lblTotal);
    form->addRow(QStringLiteral("Valor base:"), edtValorBase);
    form->addRow(QString(), chkSemEncargos);
    form->addRow(QString::fromUtf8("Salário Hora:"), lblSalario);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Encargos Socias (para horistas)"), this));
    raiz->addWidget(grdEncargos, 2);
    raiz->addWidget(lstGrupos, 1);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObraCustoUnitarioEncargosSociais::btnOkClick"), [this] { btnOkClick(); }));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtValorBase, &QDoubleSpinBox::valueChanged, this, [this] { Calcular(); });
    connect(chkSemEncargos, &QCheckBox::toggled, this, [this] { Calcular(); });
    if (!ModuloDados)
        return;
    db::Dataset i(QStringLiteral("qryItem"));
    i.setConnection(&ModuloDados->Empresa);
    i.setLockType(db::LockType::ReadOnly);
    // The left join keeps an item whose input has no REF row; its table price then comes as null
    // and is read as 0.
    i.setSql(QString::fromUtf8("select i.Material, i.ValorBase, r.VALTABEXT, r.DATALTEXT from [ItensServiçoObra] i "
                               "left join REF r on r.NUMREF = i.Material where i.Identificador = :Item"));
    i.paramByName(QStringLiteral("Item")).setValue(item);
    i.open();
    // Thrown from the constructor, so an item that is gone never gets a window on screen.
    if (i.isEmpty())
        throw EErro(QString::fromUtf8("Item de composição não encontrado"));
    // The charges must be loaded before the base is set below: setting it can fire valueChanged,
    // and Calcular() reads Encargos.total.
    Encargos = LerEncargosDoInsumo(ModuloDados->Empresa, i.field(0).value().toInt());
    // The sums and the group names run in parallel: grupos needs an entry for each position of
    // somas.
    for (size_t k = 0; k < Encargos.somas.size(); ++k) {
        auto *linha = new QTreeWidgetItem(lstGrupos, {Encargos.grupos.at(int(k)), localDoCalculo().toString(Encargos.somas[k], 'f', 2)});
        linha->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    db::Dataset itens(QStringLiteral("qryItensEncargosSociaisObra"));
    itens.setConnection(&ModuloDados->Empresa);
    itens.setLockType(db::LockType::ReadOnly);
    // The items come through the input's EncargoSocialObra, so an input that points to no charge
    // table gives an empty list. They are for display; the wage uses Encargos.total.
    itens.setSql(QString::fromUtf8("select e.[Código], e.Sequencia, e.[Descrição], e.Porcentual from ItensEncargosSociaisObra e "
                                   "join REF r on r.EncargoSocialObra = e.Id_EncargosSociaisObra where r.NUMREF = :Insumo "
                                   "order by e.[Código], e.Sequencia"));
    itens.paramByName(QStringLiteral("Insumo")).setValue(i.field(0).value());
    itens.open();
    for (; !itens.eof(); itens.next()) {
        auto *linha = new QTreeWidgetItem(grdEncargos, {itens.field(0).asString(), itens.field(1).asString(), itens.field(2).asString(),
                                                       localDoCalculo().toString(itens.field(3).value().toDouble(), 'f', 2)});
        linha->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    lblTotal->setText(localDoCalculo().toString(Encargos.total, 'f', 2));
    // Only a null ValorBase means that the item has no base of its own; a stored 0 counts as one.
    // With a table price of 12.50, a null opens the window at 12.50 and a stored 0 opens it at 0.
    baseDaTabela_ = i.field(1).value().isNull();
    valorDeTabela_ = i.field(2).value().toDouble();
    dataDeTabela_ = i.field(3).value();
    edtValorBase->setValue(baseDaTabela_ ? valorDeTabela_ : i.field(1).value().toDouble());
    // Needed even after setValue: a base of 0 equals the spin box's starting value, so no signal
    // comes and the label would stay blank.
    Calcular();
}

double TEdicaoObraCustoUnitarioEncargosSociais::SalarioHora() const
{
    return CalcularSalarioHora(edtValorBase->value(), Encargos.total, chkSemEncargos->isChecked());
}

// Two decimals are for the label only; the value of SalarioHora() is not rounded here and goes to
// the database as returned.
void TEdicaoObraCustoUnitarioEncargosSociais::Calcular() { lblSalario->setText(localDoCalculo().toString(SalarioHora(), 'f', 2)); }

void TEdicaoObraCustoUnitarioEncargosSociais::btnOkClick()
{
    TAmpulheta ampulheta;
    // the table price kept as the base keeps its date; a base typed is today's
    QVariant data;
    // The table's date is kept only when the base came from the table and is still equal to it,
    // within a tolerance for floating point. A table price of 12.50 left alone keeps its date;
    // 12.60 typed over it, or a base the item already had, takes the server's date at midnight.
    if (baseDaTabela_ && std::fabs(edtValorBase->value() - valorDeTabela_) < 0.0000004)
        data = dataDeTabela_;
    else
        data = QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0));
    db::Dataset u(QStringLiteral("qryPrecoDaMaoDeObra"));
    u.setConnection(&ModuloDados->Empresa);
    // A table price without a date arrives here as null, and coalesce then leaves the date the
    // item already has.
    u.setSql(QString::fromUtf8("update [ItensServiçoObra] set Valor = :Valor, ValorBase = :Base, Data = coalesce(:Data, Data) where Identificador = :Item"));
    u.paramByName(QStringLiteral("Valor")).setValue(SalarioHora());
    u.paramByName(QStringLiteral("Base")).setValue(edtValorBase->value());
    u.paramByName(QStringLiteral("Data")).setValue(data);
    u.paramByName(QStringLiteral("Item")).setValue(item_);
    u.execSQL();
    // Reached only when the update raised no error; the result given here is the one the opening
    // function compares to return true.
    done(int(ui::ModalResult::Ok));
}

bool AbrirEdicaoObraCustoUnitarioEncargosSociais(QWidget *dono, int item)
{
    TEdicaoObraCustoUnitarioEncargosSociais janela(dono, item);
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
